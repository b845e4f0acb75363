#include "framework/parameters/StringParameter.h"

#include "host/XmlNames.h"

StringParameter::StringParameter(const std::string& name, const std::string& caption,
                                 const std::string& description, const std::string& defaultValue) {
    Set(name, caption, description, defaultValue);
}

void StringParameter::Set(const std::string& name, const std::string& caption, const std::string& description,
                          const std::string& defaultValue) {
    Parameter::Set(name, caption, description);
    default_ = defaultValue;
}

void StringParameter::SetValue(const std::string& text) {
    value_ = text.empty() ? default_ : text;
}

std::string StringParameter::GetType() const {
    return xmldef::string_x;
}

void StringParameter::ReadAndWrite(ptstream& stream) {
    Parameter::ReadAndWrite(stream);
    stream.Transfer(default_, value_);
}
