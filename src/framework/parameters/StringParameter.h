#pragma once

#include "framework/parameters/Parameter.h"

/// A setting of free text.
class StringParameter final : public Persisted<StringParameter, Parameter> {
public:
    static constexpr auto className = "StringParameter";

    StringParameter() = default;
    StringParameter(const std::string& name, const std::string& caption, const std::string& description,
                    const std::string& defaultValue);

    void Set(const std::string& name, const std::string& caption, const std::string& description,
             const std::string& defaultValue);
    void SetDefaultValue(std::string defaultValue) { default_ = std::move(defaultValue); }
    const std::string& GetValue() const { return value_; }

    void SetValue(const std::string& text) override;
    std::string GetDefaultValue() const override { return default_; }
    std::string GetType() const override;
    void ReadAndWrite(ptstream& stream) override;

private:
    std::string default_;
    std::string value_;
};
