/*
 * Compares the system fans with one another instead of with limits of their own. ReadFanSpeeds
 * checks the number of fans and then takes one reading for each, and DoRun fails when the fastest
 * and the slowest lie more than 2000 RPM apart.
 */
#include "ipmi/sensors/IpmiCompositeSystemFanSpeedTest.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Ipmi.h"
#include "host/Translator.h"

#include <algorithm>

namespace {

constexpr std::uint8_t mostFans = 20;
constexpr double widestSpreadRpm = 2000.0;

/// Never empty.
std::vector<double> ReadFanSpeeds() {
    IpmiSensorInfo sensors;
    dbgprintf("Retrieving IPMI sensor information\n");
    sensors.GetSensorInfo();
    const std::uint8_t count = sensors.GetNumberOfSystemFanSensors();
    dbgprintf("Found %d IPMI System Fan sensors\n", count);
    // Rejecting 0 keeps the list non-empty, which std::ranges::minmax in DoRun requires.
    if (count == 0 || count > mostFans) {
        throw QuorError("Composite System Fans Out of Range");
    }

    std::vector<double> speeds;
    for (std::uint8_t fan = 0; fan < count; ++fan) {
        speeds.push_back(sensors.GetSystemFanSensorReading(fan));
        // Fans are numbered from 1 in the debug output but requested from 0.
        dbgprintf("System Fan %d RPM is %.2f\n", fan + 1, speeds.back());
    }
    return speeds;
}

} // namespace

IpmiCompositeSystemFanSpeedTest::IpmiCompositeSystemFanSpeedTest(Device* device)
    : Persisted(cardelxml::ipmiCompositeSystemFanSpeedTest, device) {
    SetCaption(Translate("Composite System Fans Speed Test"));
    SetDescription(Translate("Verifying all System Fan Speeds to vary within bounds"));
    SetFlags({.singleThread = true});
}

bool IpmiCompositeSystemFanSpeedTest::DoRun(const XmlObject& /*request*/) {
    const std::vector<double> speeds = ReadFanSpeeds();
    dbgprintf("Verifying System Fan RPMs to vary within bounds\n");
    const auto [low, high] = std::ranges::minmax(speeds);
    dbgprintf("Low bound is %.2f\n", low);
    dbgprintf("Hi  bound is %.2f\n", high);
    // A spread of exactly 2000 still passes: 3000 and 5000 RPM are accepted, 3000 and 5001 are
    // not. A single fan has a spread of 0.
    if (high - low > widestSpreadRpm) {
        throw QuorError("Composite System Fans Speed Test Error");
    }
    return true;
}
