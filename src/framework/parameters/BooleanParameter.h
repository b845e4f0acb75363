#pragma once

#include "framework/parameters/Parameter.h"

/// A yes/no setting, written "1" or "0".
class BooleanParameter final : public Persisted<BooleanParameter, Parameter> {
public:
    static constexpr auto className = "BooleanParameter";

    BooleanParameter() = default;
    BooleanParameter(const std::string& name, const std::string& caption, const std::string& description,
                     bool defaultValue);

    void Set(const std::string& name, const std::string& caption, const std::string& description,
             bool defaultValue);
    void SetDefaultValue(bool defaultValue) { default_ = defaultValue; }
    bool GetValue() const { return value_; }

    void SetValue(const std::string& text) override;
    std::string GetDefaultValue() const override;
    std::string GetType() const override;
    void ReadAndWrite(ptstream& stream) override;

private:
    bool default_ = false;
    bool value_ = false;
};
