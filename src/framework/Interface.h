#pragma once

#include "framework/Persisted.h"
#include "host/XmlObject.h"

#include <cstdint>
#include <string>

enum class InterfaceRole : std::int32_t { parent = 0, child = 1, sibling = 2 };

/// A named connection of a device to another.
class Interface final : public Persisted<Interface, Persistent> {
public:
    static constexpr auto className = "Interface";

    Interface() = default;
    Interface(std::string name, std::string caption, std::string description, InterfaceRole role);

    XmlObject ToXml() const;
    void ReadAndWrite(ptstream& stream) override;

private:
    std::string name_;
    std::string caption_;
    std::string description_;
    InterfaceRole role_ = InterfaceRole::parent;
};
