#pragma once

#include "host/Persistent.h"
#include "host/Streams.h"

#include <memory>
#include <string>

/// Gives `Derived` the copying operations of Persistent, from its `className` and its copy operations.
template <class Derived, class Base>
class Copyable : public Base {
public:
    using Base::Base;

    std::string GetRealClassName() const override { return Derived::className; }

    std::unique_ptr<Persistent> CreateCopy() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    void CopyFromPointer(const Persistent* source) override {
        const auto* other = dynamic_cast<const Derived*>(source);
        if (other != nullptr && other != this) {
            static_cast<Derived&>(*this) = *other;
        }
    }
};

/// A Copyable that is registered when the library loads, so that a stream can create it by name.
/// A class with stored fields overrides ReadAndWrite: its base's first, then `stream.Transfer(...)`.
template <class Derived, class Base>
class Persisted : public Copyable<Derived, Base> {
public:
    using Copyable<Derived, Base>::Copyable;

    std::string GetRealClassName() const override {
        static_cast<void>(&registrar_); // A template's static member exists only if something names it.
        return Derived::className;
    }

private:
    static inline const ClassRegistrar<Derived> registrar_;
};

/// A copy of a persistent object, with the static type kept.
template <class T>
std::unique_ptr<T> CopyOf(const T& object) {
    return std::unique_ptr<T>(static_cast<T*>(object.CreateCopy().release()));
}
