#pragma once

#include "machine/Buses.h"
#include "support/ComponentFixture.h"

/// A machine with IPMI, and a view of what an answer says.
class IpmiFixture : public ComponentFixture {
public:
    /// Identifies a machine with these elements; `platform` holds more attributes of its platform.
    static XmlObject IdentifyWith(const std::string& elements, const std::string& platform = {}) {
        UseMachine("<platform ipmi='1' " + platform + "/>" + elements);
        return Identify();
    }

    /// The message of a result's error; empty without one.
    static std::string Message(const XmlObject& result) {
        const XmlObject* error = result.FindFirstMatch("error");
        // The framework puts the device's description before the message, and the processor after it.
        std::string text = error != nullptr ? error->GetContent() : "";
        text = text.substr(0, text.rfind(", Ran on CPU"));
        const auto start = text.find(", ");
        return start == std::string::npos ? "" : text.substr(start + 2);
    }

    /// A device's properties as "name=value; name=value; ".
    static std::string Properties(const XmlObject& device) {
        std::string text;
        for (const XmlObject& child : device.GetObjects()) {
            if (child.GetTag() == "property") {
                text += child.GetAttributeValue("name") + "=" + child.GetAttributeValue("value") + "; ";
            }
        }
        return text;
    }

    /// An element that holds these properties.
    static std::string Element(const std::string& tag, const Attributes& properties,
                               const std::string& attributes = {}) {
        std::string text = "<" + tag + " " + attributes + ">";
        for (const auto& [name, value] : properties) {
            text += "<property name='" + name + "' value='" + value + "'/>";
        }
        return text + "</" + tag + ">";
    }

    /// Has the user choose these options, one for each prompt.
    void Answer(std::vector<int> options) {
        user = [options = std::move(options), next = std::size_t{0}](const XmlObject&) mutable {
            return std::to_string(options.at(next++));
        };
    }

    static inline const Attributes oneTry = {{"retries", "0"}};
};
