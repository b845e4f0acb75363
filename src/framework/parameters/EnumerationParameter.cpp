#include "framework/parameters/EnumerationParameter.h"

#include "framework/ComponentErrors.h"
#include "host/Text.h"
#include "host/XmlNames.h"

#include <algorithm>

EnumerationParameter::EnumerationParameter(const std::string& name, const std::string& caption,
                                           const std::string& description, const std::string& defaultValue)
    : value_(defaultValue) {
    Set(name, caption, description, defaultValue);
}

void EnumerationParameter::Set(const std::string& name, const std::string& caption,
                               const std::string& description, const std::string& defaultValue) {
    Parameter::Set(name, caption, description);
    default_ = defaultValue;
    options_.clear();
}

void EnumerationParameter::AddOption(std::string name, std::string caption, std::string description) {
    options_.emplace_back(std::move(name), std::move(caption), std::move(description));
}

void EnumerationParameter::SetValue(const std::string& text) {
    if (!text.empty() && std::ranges::find(options_, text, &EnumOption::GetName) == options_.end()) {
        throw ParameterError(
            strprintf("You entered '%s', please enter a value from the list instead.\n", text.c_str()));
    }
    value_ = text.empty() ? default_ : text;
}

std::string EnumerationParameter::GetType() const {
    return xmldef::enum_x;
}

XmlObject EnumerationParameter::ToXml() const {
    XmlObject element = Parameter::ToXml();
    for (const EnumOption& option : options_) {
        element.AddObject(option.ToXml());
    }
    return element;
}

void EnumerationParameter::ReadAndWrite(ptstream& stream) {
    Parameter::ReadAndWrite(stream);
    stream.Transfer(default_, value_, options_);
}
