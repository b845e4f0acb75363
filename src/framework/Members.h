#pragma once

#include "host/Streams.h"

#include <atomic>

// Member types that let a class keep its compiler-made copy operations.

/// A member that belongs to one object alone: in a copy of its owner it starts afresh.
template <class T>
class ResetOnCopy : public T {
public:
    using T::operator=;

    ResetOnCopy() = default;
    ResetOnCopy(const ResetOnCopy&) : T() {}
    ResetOnCopy& operator=(const ResetOnCopy&) {
        T::operator=(T());
        return *this;
    }
};

/// A value that an overlapping request may read or write; it can be copied and stored.
template <class T>
class Atomic : public std::atomic<T> {
public:
    using std::atomic<T>::operator=;

    Atomic() : std::atomic<T>(T()) {}
    Atomic(const Atomic& other) : std::atomic<T>(other.load()) {}
    Atomic& operator=(const Atomic& other) {
        this->store(other.load());
        return *this;
    }

    void ReadAndWrite(ptstream& stream) {
        T value = this->load();
        stream.Transfer(value);
        this->store(value);
    }
};
