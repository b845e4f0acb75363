#include "power/hotplug/PowerSupplyHotPlugTestIPMI.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "common/Sysconf.h"
#include "host/Debug.h"
#include "host/Ipmi.h"
#include "ipmi/IpmiCommand.h"
#include "power/hotplug/DummyPowerSupplyDeviceIPMI.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::uint8_t presentReading = 1;
constexpr std::uint8_t healthyReading = 0;

void AddNumbers(const std::vector<XmlObject>& sensors, std::vector<std::uint8_t>& numbers) {
    for (const XmlObject& sensor : sensors) {
        const auto number = NumberAttribute(sensor, "sensornumber", 10);
        if (number && std::ranges::find(numbers, LowByte(*number)) == numbers.end()) {
            numbers.push_back(LowByte(*number));
        }
    }
}

void ResetSensors() {
    IPMI_CMD_RESPONSE response;
    krySendRequestIpmi(ipmicmd::warmReset.Request(), response);
    if (response.completionCode != ipmicmd::completed) {
        throw QuorError("Failed to reset IPMI devices");
    }
}

/// After a reset the driver may not open yet, and then the sensor needs a while to have a reading.
std::uint8_t SettledReading(std::uint8_t sensor) {
    constexpr int maxRequests = 10'000;
    constexpr int requestsForDriver = 31;
    constexpr std::uint8_t settled = 0xC0; // Events and scanning enabled, reading available.

    for (int request = 0; request < maxRequests; ++request) {
        IPMI_CMD_RESPONSE response;
        try {
            krySendRequestIpmi(ipmicmd::getSensorReading.Request(std::span(&sensor, 1)), response);
        } catch (const std::runtime_error&) {
            dbgprintf("Can't open IPMI driver so soon after reset. Trying again.\n");
            if (request >= requestsForDriver) {
                throw;
            }
        }
        if (response.data[1] == settled) {
            return response.data[0];
        }
    }
    throw QuorError("IPMI sensor reading did not settle");
}

/// The BMC is reset first, which makes it read its sensors afresh.
bool AllRead(const std::vector<std::uint8_t>& sensors, std::uint8_t reading) {
    ResetSensors();
    return std::ranges::all_of(sensors,
                               [reading](std::uint8_t sensor) { return SettledReading(sensor) == reading; });
}

} // namespace

PowerSupplyHotPlugTestIPMI::PowerSupplyHotPlugTestIPMI(Device* device)
    : Persisted(cardelxml::PowerSupplyHotPlugTestIPMI, device) {}

bool PowerSupplyHotPlugTestIPMI::DoRun(const XmlObject& /*request*/) {
    // Each check waits for the sensors to settle, so there is no pause.
    for (const int slot : SlotsToTest()) {
        Cycle(slot, {.checks = 1, .pauseMs = 0}, {.checks = 10, .pauseMs = 0});
    }
    return true;
}

bool PowerSupplyHotPlugTestIPMI::IsPresent(int /*slot*/) {
    return AllRead(presenceSensors_, presentReading);
}

bool PowerSupplyHotPlugTestIPMI::IsHealthy(int /*slot*/) {
    if (!ReadSensorNumbers()) {
        throw QuorError("Found no IPMI sensor numbers");
    }
    return AllRead(statusSensors_, healthyReading);
}

bool PowerSupplyHotPlugTestIPMI::IsPowerSupplyHotPluggable(int /*supplyCount*/) {
    return DummyPowerSupplyDeviceIPMI::isPowerSupplyHotPluggable();
}

/// The lists only grow: a summary taken while a supply is out may no longer show its sensors.
bool PowerSupplyHotPlugTestIPMI::ReadSensorNumbers() {
    const auto sensors = DummyPowerSupplyDeviceIPMI::FindSensors();
    AddNumbers(sensors.presence, presenceSensors_);
    AddNumbers(sensors.status, statusSensors_);
    return !presenceSensors_.empty() && !statusSensors_.empty();
}
