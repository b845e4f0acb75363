#pragma once

#include "framework/TestComponent.h"

/// The system-management component: it finds the machine's devices and lists the kinds it can test.
class CardelTestComponent final : public Persisted<CardelTestComponent, TestComponent> {
public:
    static constexpr auto className = "CardelTestComponent";

    void Initialize() override;
    void ReadAndWrite(ptstream& stream) override;

    static bool getAcpisupport();

private:
    std::string Catalog() override;
    std::string ID() override;

    void DiscoverDevices();
    void DiscoverFactoryFixtures();
    void IdentifyDevices(XmlObject& answer);
    static bool isDevicePresent(const XmlObject& element);

    void TrustedPlatformDiscovery(const XmlObject& sysconf);

    /// Finds the fans and power supplies of a 100-series server among the BMC's sensors.
    void IpmiSensorDiscovery();
    void ipmiFanDiscovery(const XmlObject& summary);

    void busBarDiscovery(DeviceSet& devices);
    void lcdDiscovery();
    static void varnexledDiscovery() {} ///< No Varnex panel is supported.

    bool busBarPresent_ = false; ///< As the last identification in factory mode found it.
};
