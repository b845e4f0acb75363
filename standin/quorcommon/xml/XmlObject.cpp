#include "host/XmlObject.h"

#include "host/XmlNames.h"
#include "quorcommon/Files.h"

#include <algorithm>
#include <iterator>

XmlObject XmlObject::WithTag(std::string tag) {
    XmlObject element;
    element.tag_ = std::move(tag);
    return element;
}

std::string XmlObject::GetAttributeValue(std::string_view name, std::string_view fallback) const {
    const auto found = std::ranges::find(attributes_, name, &Attribute::first);
    return found != attributes_.end() ? found->second : std::string(fallback);
}

void XmlObject::SetAttribute(std::string_view name, std::string value) {
    if (const auto found = std::ranges::find(attributes_, name, &Attribute::first);
        found != attributes_.end()) {
        found->second = std::move(value);
    } else {
        if (attributes_.empty()) {
            attributes_.reserve(4); // most elements have a few, and each growth moves them all
        }
        attributes_.emplace_back(name, std::move(value));
    }
}

void XmlObject::AddObject(XmlObject child) {
    if (child.tag_.empty()) {
        std::ranges::move(child.children_, std::back_inserter(children_));
    } else {
        if (children_.empty()) {
            children_.reserve(4);
        }
        children_.push_back(std::move(child));
    }
}

void XmlObject::AddProperty(std::string name, std::string caption, std::string value) {
    XmlObject property = WithTag(xmldef::property);
    property.SetAttribute(xmldef::name, std::move(name));
    property.SetAttribute(xmldef::caption, std::move(caption));
    property.SetAttribute(xmldef::value, std::move(value));
    AddObject(std::move(property));
}

std::string XmlObject::GetProperty(std::string_view name) const {
    for (const XmlObject& child : children_) {
        if (child.tag_ == xmldef::property && child.GetAttributeValue(xmldef::name) == name) {
            return child.GetAttributeValue(xmldef::value);
        }
    }
    return {};
}

bool XmlObject::LoadFromFile(const std::string& fileName) {
    const FileContent file = ReadWholeFile(fileName);
    if (file.text) {
        *this = XmlObject(*file.text);
    }
    return file.text.has_value();
}

bool XmlObject::SaveToFile(const std::string& fileName) const {
    const std::string text = GetXmlString();
    return ReplaceFile(fileName, text.empty() ? text : text + '\n');
}
