#pragma once

#include "framework/Persisted.h"
#include "host/XmlObject.h"

#include <string>

/// One of the values that an EnumerationParameter accepts.
class EnumOption final : public Persisted<EnumOption, Persistent> {
public:
    static constexpr auto className = "EnumOption";

    EnumOption() = default;
    EnumOption(std::string name, std::string caption, std::string description);

    const std::string& GetName() const { return name_; }
    XmlObject ToXml() const;
    void ReadAndWrite(ptstream& stream) override;

private:
    std::string name_;
    std::string caption_;
    std::string description_;
};
