#pragma once

#include "framework/Device.h"
#include "framework/tccardel.h"
#include "host/XmlObject.h"

#include <memory>
#include <set>
#include <string>

/// Orders pointers by what they point to.
struct deref_compare {
    using is_transparent = void;
    bool operator()(const auto& left, const auto& right) const { return *left < *right; }
};

using DeviceSet = std::set<std::unique_ptr<Device>, deref_compare>;

/// The root object of the library: it owns the devices, serves the host's commands and sends the events.
class TestComponent : public Persistent {
public:
    virtual void Initialize() {}
    virtual void Uninitialize() {}

    /// Serves one command. A QuorError becomes the answer; any other error reaches the host.
    std::string ExecuteXMLCommand(const std::string& command);

    void SetCallback(EventCallback callback) { callback_ = callback; }

    /// Passes an event to the host and gives its reply.
    std::string SendEventNotification(const std::string& event) const;
    void WriteEventLog(const std::string& caption, const std::string& description) const;

    const std::string& GetComponentName() const { return name_; }
    void SetComponentName(std::string name) { name_ = std::move(name); }

    /// The element that the host gave to Initialize. It may hold secrets, so it is never stored or logged.
    const XmlObject& GetConfiguration() const { return configuration_; }
    void SetConfiguration(XmlObject configuration) { configuration_ = std::move(configuration); }

    bool CatalogInProcess() const { return cataloguing_; }

    DeviceSet::const_iterator BeginDevices() const { return devices_.begin(); }
    DeviceSet::const_iterator EndDevices() const { return devices_.end(); }
    Device* FindDevice(const std::string& name) const;

    /// The first number from 0 that, appended to `base`, names no device of the set.
    static int FirstFreeNumber(const DeviceSet& devices, const std::string& base);
    int FirstFreeNumber(const std::string& base) const { return FirstFreeNumber(devices_, base); }
    void PurgeDevices() { devices_.clear(); }

    /// Identifies every device of the set into `element`.
    static void QueryAll(XmlObject& element, const DeviceSet& devices);

    /// The directory that ORVALIXWRITEDIR named at the first call, or ".".
    static std::string GetDiagsWriteDirectory();

    void ReadAndWrite(ptstream& stream) override;

protected:
    TestComponent() = default;
    TestComponent(const TestComponent& other);
    TestComponent& operator=(const TestComponent& other);

    virtual std::string Catalog() = 0;
    virtual std::string ID() = 0;
    virtual void DiagRunBegin(const XmlObject& /*diagRun*/) {}
    virtual void DiagRunEnd(const XmlObject& /*diagRun*/) {}

    DeviceSet& Devices() { return devices_; }

    /// Sends the "Error" event for an error element.
    void ReportError(const XmlObject& error) const;

private:
    std::string Dispatch(XmlObject& request);
    std::string BuildCatalog();
    std::string Identify();
    std::string RunTestAndMarkFailure(XmlObject& request) const;
    void MarkDiagRun(const XmlObject& request, bool begins);
    std::string RunTest(XmlObject& request) const;
    std::string CancelTest(const XmlObject& request) const;
    std::string RunDiagnosis(XmlObject& request) const;
    void DeviceAction(XmlObject& request) const;
    Device& RequestedDevice(const XmlObject& request) const;

    bool cataloguing_ = false;
    DeviceSet devices_;
    EventCallback callback_ = nullptr;
    std::string name_;
    XmlObject configuration_;
};

/// The one component of the library; null between Uninitialize and Initialize.
extern std::unique_ptr<TestComponent> pTestComponent;

/// Makes the library's concrete component.
std::unique_ptr<TestComponent> CreateTestComponent(const std::string& configuration);

/// An optional attribute of the host's Initialize element.
std::string ComponentSetting(const std::string& name, const std::string& fallback);
