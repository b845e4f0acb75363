#pragma once

#include "host/XmlObject.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace sim {

/// One element of a machine file, being read or written. A model names each of its fields once and gets
/// both directions; an attribute that is absent leaves the field at its default, and whatever the model
/// does not name is refused.
class Fields {
public:
    virtual ~Fields() = default;

    virtual void Text(const char* name, std::string& value) = 0;

    /// "0" or "1".
    void Flag(const char* name, bool& value);

    /// Decimal, or hexadecimal after "0x".
    template <std::integral T>
    void Number(const char* name, T& value) {
        value = static_cast<T>(
            Integer(name, static_cast<long>(value), std::numeric_limits<T>::min(), Highest<T>(), false));
    }

    /// As Number, but written in hexadecimal.
    template <std::unsigned_integral T>
    void Hex(const char* name, T& value) {
        value = static_cast<T>(Integer(name, static_cast<long>(value), 0, Highest<T>(), true));
    }

    /// Pairs of hexadecimal digits, with blanks anywhere between them.
    void Bytes(const char* name, std::vector<std::uint8_t>& value);

    /// As Bytes, for a memory of fixed size: those given replace its first bytes.
    void Memory(const char* name, std::span<std::uint8_t> memory);

    /// The element's children as they stand, which become those of `document`.
    virtual void Children(XmlObject& document) = 0;

    /// Refuses the file, naming this element's place in it.
    [[noreturn]] virtual void Refuse(const std::string& reason) const = 0;

private:
    template <class T>
    static constexpr long Highest() {
        return sizeof(T) < sizeof(long) ? static_cast<long>(std::numeric_limits<T>::max())
                                        : std::numeric_limits<long>::max();
    }

    long Integer(const char* name, long value, long lowest, long highest, bool hexadecimal);
};

} // namespace sim
