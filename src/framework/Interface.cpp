#include "framework/Interface.h"

#include "host/XmlNames.h"

#include <array>

Interface::Interface(std::string name, std::string caption, std::string description, InterfaceRole role)
    : name_(std::move(name)), caption_(std::move(caption)), description_(std::move(description)),
      role_(role) {}

XmlObject Interface::ToXml() const {
    constexpr std::array roleNames = {xmldef::parent, xmldef::child, xmldef::sibling};

    XmlObject element = XmlObject::WithTag(xmldef::interface_x);
    element.SetAttribute(xmldef::name, name_);
    element.SetAttribute(xmldef::caption, caption_);
    element.SetAttribute(xmldef::description, description_);
    if (const auto role = static_cast<std::size_t>(role_); role < roleNames.size()) {
        element.SetAttribute(xmldef::role, roleNames[role]);
    }
    return element;
}

void Interface::ReadAndWrite(ptstream& stream) {
    stream.Transfer(name_, caption_, description_, role_);
}
