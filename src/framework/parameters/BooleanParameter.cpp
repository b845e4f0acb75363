#include "framework/parameters/BooleanParameter.h"

#include "framework/ComponentErrors.h"
#include "host/Text.h"
#include "host/XmlNames.h"

BooleanParameter::BooleanParameter(const std::string& name, const std::string& caption,
                                   const std::string& description, bool defaultValue) {
    Set(name, caption, description, defaultValue);
}

void BooleanParameter::Set(const std::string& name, const std::string& caption,
                           const std::string& description, bool defaultValue) {
    Parameter::Set(name, caption, description);
    default_ = defaultValue;
}

void BooleanParameter::SetValue(const std::string& text) {
    if (!text.empty() && text != "0" && text != "1") {
        throw ParameterError(
            strprintf("You entered %s, please enter either true(1) or false(0).\n", text.c_str()));
    }
    value_ = text.empty() ? default_ : text == "1";
}

std::string BooleanParameter::GetDefaultValue() const {
    return default_ ? "1" : "0";
}

std::string BooleanParameter::GetType() const {
    return xmldef::bool_x;
}

void BooleanParameter::ReadAndWrite(ptstream& stream) {
    Parameter::ReadAndWrite(stream);
    stream.Transfer(default_, value_);
}
