#pragma once

#include "host/Persistent.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

/// A persistence stream of either direction. Whatever is wrong with a file is a QuorError.
class ptstream {
public:
    ptstream(const ptstream&) = delete;
    ptstream& operator=(const ptstream&) = delete;
    virtual ~ptstream();

    virtual bool IsReading() const = 0;

    /// Writes the fields, or reads into them, in order. A field may be:
    ///  - a boolean, an integer, an enumeration or a string;
    ///  - a std::array (the elements) or a std::vector (a 64-bit count, then the elements);
    ///  - an object with a ReadAndWrite, stored in place;
    ///  - a std::unique_ptr to a Persistent, stored with its class name, and never null;
    ///  - a plain pointer: a reference to an object that the stream already holds. A
    ///    reference to anything else, such as a host controller, is stored as null.
    template <class... Fields>
    void Transfer(Fields&... fields) {
        (TransferField(fields), ...);
    }

    /// Refuses the file: for a record whose fields make no sense together.
    [[noreturn]] virtual void Fail(const std::string& reason) const = 0;

protected:
    ptstream() = default;

    virtual void TransferBytes(std::span<std::byte> bytes) = 0;

    /// When reading, refuses a count that the rest of the file is too short for.
    virtual std::size_t TransferCount(std::size_t count) = 0;
    virtual Persistent* TransferReference(Persistent* object) = 0;

    /// Passes the class name of `object`; when reading, gives a new object of the class that was read.
    virtual std::unique_ptr<Persistent> TransferClass(const Persistent* object) = 0;

    /// Passes the record of an object that later references may name.
    virtual void TransferRecord(Persistent& object) = 0;

    void TransferField(bool& value);
    void TransferField(std::string& text);

    template <class T>
    requires std::integral<T> || std::is_enum_v<T>
    void TransferField(T& value) { TransferBytes(std::as_writable_bytes(std::span(&value, 1))); }

    template <class T>
    requires requires(T& object, ptstream& stream) { object.ReadAndWrite(stream); }
    void TransferField(T& object) { object.ReadAndWrite(*this); }

    template <class T, std::size_t size>
    void TransferField(std::array<T, size>& elements) {
        for (T& element : elements) {
            TransferField(element);
        }
    }

    template <class T>
    void TransferField(std::vector<T>& elements) {
        const std::size_t count = TransferCount(elements.size());
        if (IsReading()) {
            elements.clear();
        }
        for (std::size_t i = 0; i < count; ++i) {
            TransferField(IsReading() ? elements.emplace_back() : elements[i]);
        }
    }

    template <std::derived_from<Persistent> T>
    void TransferField(std::unique_ptr<T>& owner) {
        if (std::unique_ptr<Persistent> created = TransferClass(owner.get())) {
            Expect<T>(created.get());
            owner.reset(dynamic_cast<T*>(created.release()));
        }
        TransferRecord(*owner);
    }

    template <class T>
    void TransferField(T*& reference) {
        T* const read = Expect<T>(TransferReference(dynamic_cast<Persistent*>(reference)));
        if (IsReading()) {
            reference = read;
        }
    }

private:
    template <class T>
    T* Expect(Persistent* object) const {
        auto* expected = dynamic_cast<T*>(object);
        if (object != nullptr && expected == nullptr) {
            Fail("an object of class " + object->GetRealClassName() + " is out of place");
        }
        return expected;
    }
};

/// Writes a file. Nothing reaches it before `close`, and a failure leaves the old file whole.
class optstream final : public ptstream {
public:
    explicit optstream(std::string fileName);

    bool IsReading() const override { return false; }
    [[noreturn]] void Fail(const std::string& reason) const override;
    void close();

private:
    void TransferBytes(std::span<std::byte> bytes) override;
    std::size_t TransferCount(std::size_t count) override;
    Persistent* TransferReference(Persistent* object) override;
    std::unique_ptr<Persistent> TransferClass(const Persistent* object) override;
    void TransferRecord(Persistent& object) override;

    std::string fileName_;
    std::string payload_;
    std::uint64_t objectCount_ = 0;
    std::unordered_map<const Persistent*, std::uint64_t> numbers_;
};

/// Reads a file that an optstream wrote.
class iptstream final : public ptstream {
public:
    explicit iptstream(std::string fileName);

    bool IsReading() const override { return true; }
    [[noreturn]] void Fail(const std::string& reason) const override;

    /// Refuses a file that holds more than was read.
    void close();

private:
    void TransferBytes(std::span<std::byte> bytes) override;
    std::size_t TransferCount(std::size_t count) override;
    Persistent* TransferReference(Persistent* object) override;
    std::unique_ptr<Persistent> TransferClass(const Persistent* object) override;
    void TransferRecord(Persistent& object) override;

    std::string fileName_;
    std::string payload_;
    std::size_t position_ = 0;
    std::vector<Persistent*> objects_;
};
