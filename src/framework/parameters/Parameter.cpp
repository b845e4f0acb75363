#include "framework/parameters/Parameter.h"

#include "host/XmlNames.h"

void Parameter::Set(const std::string& name, const std::string& caption, const std::string& description) {
    name_ = name;
    caption_ = caption;
    description_ = description;
}

XmlObject Parameter::ToXml() const {
    XmlObject element = XmlObject::WithTag(xmldef::parameter);
    element.SetAttribute(xmldef::name, name_);
    element.SetAttribute(xmldef::caption, caption_);
    element.SetAttribute(xmldef::description, description_);
    element.SetAttribute(xmldef::type, GetType());
    element.SetAttribute(xmldef::defaultValue, GetDefaultValue());
    return element;
}

void Parameter::ReadAndWrite(ptstream& stream) {
    stream.Transfer(name_, caption_, description_);
}
