#include "framework/parameters/EnumOption.h"

#include "host/XmlNames.h"

EnumOption::EnumOption(std::string name, std::string caption, std::string description)
    : name_(std::move(name)), caption_(std::move(caption)), description_(std::move(description)) {}

XmlObject EnumOption::ToXml() const {
    XmlObject element = XmlObject::WithTag(xmldef::textItem);
    element.SetAttribute(xmldef::name, name_);
    element.SetAttribute(xmldef::caption, caption_);
    element.SetAttribute(xmldef::description, description_);
    return element;
}

void EnumOption::ReadAndWrite(ptstream& stream) {
    stream.Transfer(name_, caption_, description_);
}
