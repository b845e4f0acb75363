#pragma once

#include "framework/Device.h"
#include "framework/Persisted.h"
#include "host/XmlObject.h"

#include <string>

/// An inspection of a device that reports findings, where a test gives a verdict.
class Diagnosis : public Persistent {
public:
    const std::string& GetName() const { return name_; }
    const std::string& GetCaption() const { return caption_; }
    const std::string& DisplayName() const { return caption_.empty() ? name_ : caption_; }
    Device* GetDevice() const { return device_; }
    void SetDevice(Device* device) { device_ = device; }

    /// Gives the result element; whatever DoRun throws becomes its last child and fails it.
    XmlObject Run(XmlObject& request);

    // Each appends one finding to a result. A null device means the diagnosis's own.
    void AddAction(XmlObject& result, const std::string& action, const std::string& caption,
                   const Device* device = nullptr, const Device* subDevice = nullptr) const;
    void AddInfo(XmlObject& result, const std::string& caption, const Device* device = nullptr) const;
    void AddError(XmlObject& result, const std::string& caption, const std::string& message,
                  const Device* device = nullptr);
    static void AddWarning(XmlObject& result, const std::string& caption, const std::string& message);
    static void AddFormattedTextFile(XmlObject& result, const std::string& fileName);

    void ReadAndWrite(ptstream& stream) override;

protected:
    Diagnosis() = default;
    Diagnosis(std::string name, Device* device);

    /// Appends the findings to `result` and sets its state. The device is not initialised for it.
    virtual void DoRun(XmlObject& request, XmlObject& result) = 0;

    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    /// Whether AddError was called since the last ClearErrorFlag.
    bool HasError() const { return hasError_; }
    void ClearErrorFlag() { hasError_ = false; }

private:
    const Device& Subject(const Device* device) const { return device != nullptr ? *device : *device_; }

    std::string name_;
    Device* device_ = nullptr;
    std::string caption_;
    std::string description_;
    bool hasError_ = false;
};
