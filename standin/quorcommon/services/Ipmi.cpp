#include "host/Ipmi.h"

#include "host/Inventory.h"
#include "host/Platform.h"
#include "host/Text.h"
#include "machine/Buses.h"
#include "machine/Machine.h"
#include "quorcommon/SensorReading.h"
#include "quorcommon/bmc/RealBmc.h"

#include <algorithm>

using sim::Machine;

namespace {

// Network function and command of the sensor requests.
constexpr std::uint8_t sensorEvent = 0x04;
constexpr std::uint8_t getSensorThresholds = 0x27;
constexpr std::uint8_t getSensorReading = 0x2D;

constexpr std::uint8_t completed = 0x00;

/// Sends a sensor request; nothing without a driver, or when the BMC refuses it.
std::optional<IPMI_CMD_RESPONSE> AskSensor(std::uint8_t command, std::uint8_t sensorNumber) {
    const IPMI_CMD_REQUEST request = {sensorEvent, command, &sensorNumber, 1};
    IPMI_CMD_RESPONSE response;
    if (!krySendRequestIpmi(request, response) || response.completionCode != completed) {
        return std::nullopt;
    }
    return response;
}

bool ReachBmc(const std::string& access) {
    return Machine::Current().TryAccess(access) && kryIsIpmiAvailable();
}

/// Fills `response` with a real BMC's answer; false when none came.
bool Answer(const std::optional<bmc::Reply>& reply, IPMI_CMD_RESPONSE& response) {
    if (!reply || reply->empty()) {
        return false;
    }
    response = {.completionCode = reply->front()};
    std::copy_n(reply->begin() + 1, std::min(reply->size() - 1, response.data.size()), response.data.begin());
    return true;
}

} // namespace

bool krySendRequestIpmi(const IPMI_CMD_REQUEST& request, IPMI_CMD_RESPONSE& response) {
    constexpr std::uint8_t invalidCommand = 0xC1;

    if (!ReachBmc(strprintf("send IPMI request 0x%02x 0x%02x", request.netFn, request.command))) {
        return false;
    }
    if (const auto bmc = bmc::RealBmc::Named()) {
        return Answer(bmc->Send(request.netFn, request.command, {request.data, request.dataLength}),
                      response);
    }
    response = {.completionCode = invalidCommand};
    const std::uint8_t* data = request.data;
    for (sim::IpmiResponder* responder : Machine::Current().All<sim::IpmiResponder>()) {
        if (const auto bytes =
                responder->Respond(request.netFn, request.command, {data, request.dataLength})) {
            response.completionCode = bytes->at(0);
            std::copy_n(bytes->begin() + 1, std::min(bytes->size() - 1, response.data.size()),
                        response.data.begin());
            break;
        }
    }
    return true;
}

bool IpmiController::SendRequest(const IPMI_CMD_REQUEST& request, IPMI_CMD_RESPONSE& response) {
    return krySendRequestIpmi(request, response);
}

bool IpmiSensorInfo::GetSensorReading(std::uint8_t sensorNumber, std::uint8_t& reading) {
    // A real BMC gives a discrete sensor's states apart from its reading; its records tell which it is.
    if (const auto bmc = bmc::RealBmc::Named()) {
        const auto value = bmc->RawReading(sensorNumber);
        reading = value.value_or(reading);
        return value.has_value();
    }
    const auto response = AskSensor(getSensorReading, sensorNumber);
    if (!response || !HoldsReading(response->data[1])) {
        return false;
    }
    reading = response->data[0];
    return true;
}

bool IpmiSensorInfo::GetSensorThreshold(IPMI_CMD_RESPONSE& response, std::uint8_t sensorNumber) {
    const auto thresholds = AskSensor(getSensorThresholds, sensorNumber);
    if (!thresholds) {
        return false;
    }
    response = *thresholds;
    return true;
}

XmlObject IpmiSensorInfo::GetSensorInfo() {
    // A summary that cannot be read leaves no system fans, and a fan that has no reading is none: either
    // counted at 0 rpm would let the fans' spread pass.
    fanReadings_.clear();
    Machine::Current().Access("read the IPMI sensors");
    XmlObject summary(kryGetIPMISummary());
    for (const XmlObject* fan : summary.FindMatchingObjects("property[@sensortypecode='4']")) {
        if (const std::string reading = fan->GetAttributeValue("reading"); !reading.empty()) {
            fanReadings_.push_back(StringParseUtility::ParseDouble(reading));
        }
    }
    return summary;
}

std::uint8_t IpmiSensorInfo::GetNumberOfSystemFanSensors() const {
    return static_cast<std::uint8_t>(std::min<std::size_t>(fanReadings_.size(), 0xFF));
}

double IpmiSensorInfo::GetSystemFanSensorReading(std::uint8_t index) const {
    return index < fanReadings_.size() ? fanReadings_[index] : 0;
}
