#include "host/Ipmi.h"

#include "host/Inventory.h"
#include "host/Platform.h"
#include "host/Text.h"
#include "machine/Buses.h"
#include "machine/Machine.h"
#include "quorcommon/bmc/RealBmc.h"

#include <algorithm>

using sim::Machine;

namespace {

/// The simulated sensors need no conversion: a raw value is the one in the summary.
std::optional<std::uint8_t> RawValue(std::uint8_t sensorNumber, const char* attribute) {
    const std::string text =
        XmlObject(kryGetIPMISummary())
            .GetXpathValue(strprintf("property[@sensornumber='%u']/@%s", sensorNumber, attribute));
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(std::min(StringParseUtility::ParseDouble(text), 255.0));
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
    if (bmc::RealBmc* bmc = bmc::RealBmc::Named()) {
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
    std::optional<std::uint8_t> value;
    if (ReachBmc("read an IPMI sensor")) {
        bmc::RealBmc* bmc = bmc::RealBmc::Named();
        value = bmc != nullptr ? bmc->RawReading(sensorNumber) : RawValue(sensorNumber, "reading");
    }
    reading = value.value_or(reading);
    return value.has_value();
}

bool IpmiSensorInfo::GetSensorThreshold(IPMI_CMD_RESPONSE& response, std::uint8_t sensorNumber) {
    if (!ReachBmc("read the thresholds of an IPMI sensor")) {
        return false;
    }
    if (bmc::RealBmc* bmc = bmc::RealBmc::Named()) {
        return Answer(bmc->Thresholds(sensorNumber), response);
    }
    const auto lower = RawValue(sensorNumber, "lowerlimit");
    const auto upper = RawValue(sensorNumber, "upperlimit");
    response = {};
    response.data[2] = lower.value_or(0);
    response.data[5] = upper.value_or(0xFF);
    return lower || upper;
}

XmlObject IpmiSensorInfo::GetSensorInfo() {
    Machine::Current().Access("read the IPMI sensors");
    XmlObject summary(kryGetIPMISummary());
    fanReadings_.clear();
    for (const XmlObject* fan : summary.FindMatchingObjects("property[@sensortypecode='4']")) {
        fanReadings_.push_back(StringParseUtility::ParseDouble(fan->GetAttributeValue("reading")));
    }
    return summary;
}

std::uint8_t IpmiSensorInfo::GetNumberOfSystemFanSensors() const {
    return static_cast<std::uint8_t>(std::min<std::size_t>(fanReadings_.size(), 0xFF));
}

double IpmiSensorInfo::GetSystemFanSensorReading(std::uint8_t index) const {
    return index < fanReadings_.size() ? fanReadings_[index] : 0;
}
