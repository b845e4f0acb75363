#pragma once

#include "framework/parameters/EnumOption.h"
#include "framework/parameters/Parameter.h"

#include <vector>

/// A choice among named options.
class EnumerationParameter final : public Persisted<EnumerationParameter, Parameter> {
public:
    static constexpr auto className = "EnumerationParameter";

    EnumerationParameter() = default;
    EnumerationParameter(const std::string& name, const std::string& caption, const std::string& description,
                         const std::string& defaultValue);

    /// Starts the choice anew, without options.
    void Set(const std::string& name, const std::string& caption, const std::string& description,
             const std::string& defaultValue);
    void AddOption(std::string name, std::string caption, std::string description);
    void SetDefaultValue(std::string defaultValue) { default_ = std::move(defaultValue); }
    const std::string& GetValue() const { return value_; }

    void SetValue(const std::string& text) override;
    std::string GetDefaultValue() const override { return default_; }
    std::string GetType() const override;
    XmlObject ToXml() const override;
    void ReadAndWrite(ptstream& stream) override;

private:
    std::string value_;
    std::string default_;
    std::vector<EnumOption> options_;
};
