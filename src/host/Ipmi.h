#pragma once

#include "host/Controllers.h"
#include "host/XmlObject.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct [[gnu::packed]] IPMI_CMD_REQUEST {
    std::uint8_t netFn = 0;
    std::uint8_t command = 0;
    const std::uint8_t* data = nullptr; ///< Owned by the caller.
    std::uint8_t dataLength = 0;
};
static_assert(sizeof(IPMI_CMD_REQUEST) == 11);

struct IPMI_CMD_RESPONSE {
    std::uint8_t completionCode = 0;
    std::array<std::uint8_t, 1028> data{}; ///< In IPMI order: data[0] follows the completion code.
};
static_assert(sizeof(IPMI_CMD_RESPONSE) == 1029);

/// True when a response came back, whatever its completion code; false when no driver is reachable.
bool krySendRequestIpmi(const IPMI_CMD_REQUEST& request, IPMI_CMD_RESPONSE& response);

/// Whether the light of the UID sensor with that record may be tested.
bool kryIsUIDTestableDevice(std::uint16_t recordId);

/// A connection to the BMC.
class IpmiController final : public Controller {
public:
    /// As krySendRequestIpmi.
    bool SendRequest(const IPMI_CMD_REQUEST& request, IPMI_CMD_RESPONSE& response);
};

/// The BMC's sensors.
class IpmiSensorInfo {
public:
    /// True when the raw reading was stored.
    bool GetSensorReading(std::uint8_t sensorNumber, std::uint8_t& reading);

    /// True when `response` holds a Get Sensor Thresholds response: raw values, the lower critical one
    /// in data[2] and the upper critical one in data[5].
    bool GetSensorThreshold(IPMI_CMD_RESPONSE& response, std::uint8_t sensorNumber);

    /// Reads every sensor and gives the summary.
    XmlObject GetSensorInfo();

    // The system fans as the last GetSensorInfo found them, in revolutions per minute.
    std::uint8_t GetNumberOfSystemFanSensors() const;
    double GetSystemFanSensorReading(std::uint8_t index) const;

private:
    std::vector<double> fanReadings_;
};
