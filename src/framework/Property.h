#pragma once

#include <string>
#include <utility>

/// A fact that a device lists in its element.
class Property {
public:
    Property(std::string name, std::string caption, std::string value)
        : name_(std::move(name)), caption_(std::move(caption)), value_(std::move(value)) {}

    const std::string& GetName() const { return name_; }
    const std::string& GetCaption() const { return caption_; }
    const std::string& GetValue() const { return value_; }

private:
    std::string name_;
    std::string caption_;
    std::string value_;
};
