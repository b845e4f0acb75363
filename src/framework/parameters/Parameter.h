#pragma once

#include "framework/Persisted.h"
#include "host/XmlObject.h"

#include <string>

/// A setting of a test. Its value comes from the attribute of the run request that has its name.
class Parameter : public Persistent {
public:
    const std::string& GetName() const { return name_; }
    const std::string& GetCaption() const { return caption_; }
    const std::string& GetDescription() const { return description_; }
    void SetName(std::string name) { name_ = std::move(name); }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    void SetDescription(std::string description) { description_ = std::move(description); }
    void Set(const std::string& name, const std::string& caption, const std::string& description);

    /// Takes the value that a request gives, the default for an empty text; FrontendError refuses it.
    virtual void SetValue(const std::string& text) = 0;
    virtual std::string GetDefaultValue() const = 0;
    virtual std::string GetType() const = 0;
    virtual XmlObject ToXml() const;

    void ReadAndWrite(ptstream& stream) override;

private:
    std::string name_;
    std::string caption_;
    std::string description_;
};
