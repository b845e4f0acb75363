#pragma once

#include "framework/Interface.h"
#include "framework/Members.h"
#include "framework/Persisted.h"
#include "framework/Property.h"
#include "framework/Restore.h"
#include "host/XmlObject.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class Diagnosis;
class Test;

/// A unit of hardware that can be tested. It owns its tests and diagnoses, which DoID attaches.
class Device : public Persistent {
public:
    ~Device() override;

    const std::string& GetName() const { return name_; }
    const std::string& GetCaption() const { return caption_; }
    const std::string& GetDescription() const { return description_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    void SetDescription(std::string description) { description_ = std::move(description); }

    /// True while a test that locks the device runs.
    bool IsBusy() const { return busy_; }
    void SetBusyFlag(bool busy) { busy_ = busy; }

    /// The device's kind, as its element and its errors name it.
    virtual std::string GetClassName() const;

    // These bracket an identification outside the catalogue, and each test run.
    virtual void Initialize() {}
    virtual void Uninitialize() {}

    /// Keeps the device initialised until the guard ends. Uses that overlap share one initialisation.
    [[nodiscard]] Restore Use();

    virtual void DeviceAction(XmlObject& /*request*/) {}

    /// Identifies the device and gives its element; a QuorError on the way becomes a child of it.
    XmlObject ID(bool catalog);

    XmlObject RunTest(XmlObject& request);
    void CancelTest(const XmlObject& request);
    XmlObject RunDiagnosis(XmlObject& request);

    // A test or diagnosis replaces the one of the same name.
    void AddTest(std::unique_ptr<Test> test);
    void AddTestAndId(std::unique_ptr<Test> test, XmlObject& idXml);
    void AddDiagnosis(std::unique_ptr<Diagnosis> diagnosis);
    void AddProperty(Property property);
    void AddInterface(std::string name, std::string caption, std::string description, InterfaceRole role);

    Test* FindTest(const std::string& name) const;
    Diagnosis* FindDiagnosis(const std::string& name) const;

    static void WriteEventLog(const std::string& caption, const std::string& description);

    void ReadAndWrite(ptstream& stream) override;

    /// By name, with numbers in the names compared by value.
    bool operator<(const Device& other) const;

protected:
    Device();

    /// With `unique`, trailing digits are cut from the name and the first free number is appended.
    explicit Device(const std::string& name, bool unique = true);

    Device(const Device& other);
    Device& operator=(const Device& other);

    /// Completes the device's element and attaches the tests and diagnoses that apply. For the catalogue
    /// it attaches every kind of test, and leaves the hardware alone.
    virtual void DoID(XmlObject& idXml, bool catalog) = 0;

private:
    void AddPropertyListToXml(XmlObject& idXml) const;
    void AddInterfaceListToXml(XmlObject& idXml) const;
    const std::string& DisplayName() const { return caption_.empty() ? name_ : caption_; }
    std::string DiscoveryText() const;

    std::string name_;
    Atomic<bool> busy_;
    std::string caption_;
    std::string description_;
    std::vector<std::unique_ptr<Test>> tests_;
    std::vector<Interface> interfaces_;
    std::vector<std::unique_ptr<Diagnosis>> diagnoses_;
    std::vector<Property> properties_;
    std::atomic<int> uses_ = 0;
};
