/*
 * Answers a small set of IPMI commands from fields that the machine file sets. Respond picks the
 * command and checks the request's length, and the helpers build the reply, completion code first.
 * The event log's figures are not stored: they are counted from the machine's SelLog documents at
 * each request, so SelInfo and SelAllocationInfo agree with each other and with the log.
 */
#include "machine/ipmi/Bmc.h"

#include "host/XmlNames.h"
#include "machine/Machine.h"
#include "machine/board/Documents.h"
#include "machine/ipmi/Completion.h"

#include <algorithm>

namespace sim {
namespace {

const ModelKind<Bmc> kind("bmc");

// Network function and command.
constexpr int getDeviceId = 0x0601;
constexpr int getSelfTestResults = 0x0604;
constexpr int getSelInfo = 0x0A40;
constexpr int getSelAllocationInfo = 0x0A41;
constexpr int getLanConfiguration = 0x0C02;

constexpr std::size_t selRecordSize = 16;

/// IPMI sends the low byte first.
void Append(IpmiResponder::Response& response, std::uint64_t number, int bytes) {
    // 0x1234 in two bytes becomes 0x34, 0x12. Bits above the given width are dropped, so callers
    // must pass a width that fits.
    for (int byte = 0; byte < bytes; ++byte) {
        response.push_back(static_cast<std::uint8_t>(number >> 8 * byte));
    }
}

} // namespace

void Bmc::Describe(Fields& fields) {
    fields.Hex("deviceId", deviceId);
    fields.Hex("deviceRevision", deviceRevision);
    fields.Number("firmwareMajor", firmwareMajor);
    fields.Hex("firmwareMinor", firmwareMinor);
    fields.Hex("ipmiVersion", ipmiVersion);
    fields.Hex("deviceSupport", deviceSupport);
    fields.Number("manufacturer", manufacturer);
    fields.Number("product", product);
    fields.Memory("auxiliaryFirmware", auxiliaryFirmware);
    fields.Hex("selfTestCompletion", selfTestCompletion);
    fields.Memory("selfTest", selfTest);
    fields.Number("lanChannel", lanChannel);
    fields.Memory("mac", mac);
    fields.Hex("selVersion", selVersion);
    fields.Hex("selOperations", selOperations);
    fields.Number("selCapacity", selCapacity);
    fields.Number("selUnitSize", selUnitSize);
    fields.Number("selAdded", selAdded);
    fields.Number("selErased", selErased);
}

std::optional<IpmiResponder::Response> Bmc::Respond(std::uint8_t netFn, std::uint8_t command,
                                                    std::span<const std::uint8_t> data) {
    // For commands that take no request data. The reply is already built when this runs, and is
    // discarded if data came with the request.
    const auto withoutData = [&](const Response& response) {
        return data.empty() ? response : Response{completion::invalidLength};
    };
    // Network function 0x06 with command 0x01 makes 0x0601, the form of the constants above.
    switch (netFn << 8 | command) {
    case getDeviceId:
        return withoutData(DeviceId());
    case getSelfTestResults:
        // A completion code other than ok goes out alone, without the two result bytes.
        return withoutData(selfTestCompletion != completion::ok
                               ? Response{selfTestCompletion}
                               : Response{completion::ok, selfTest[0], selfTest[1]});
    case getSelInfo:
        return withoutData(SelInfo());
    case getSelAllocationInfo:
        return withoutData(SelAllocationInfo());
    case getLanConfiguration:
        return LanParameter(data);
    default:
        // An empty optional, unlike an error reply, says that this model does not handle the
        // command.
        return std::nullopt;
    }
}

IpmiResponder::Response Bmc::DeviceId() const {
    Response response = {completion::ok, deviceId,    deviceRevision, firmwareMajor,
                         firmwareMinor,  ipmiVersion, deviceSupport};
    Append(response, manufacturer, 3);
    Append(response, product, 2);
    response.insert(response.end(), auxiliaryFirmware.begin(), auxiliaryFirmware.end());
    return response;
}

IpmiResponder::Response Bmc::LanParameter(std::span<const std::uint8_t> data) const {
    constexpr std::uint8_t macParameter = 5;
    constexpr std::uint8_t parameterRevision = 0x11;

    // The four bytes are channel, parameter, set and block. Checking the size first makes the
    // indexing below valid.
    if (data.size() != 4) {
        return {completion::invalidLength};
    }
    // The whole byte is compared, so a channel number with any flag bit added is refused too.
    if (data[0] != lanChannel) {
        return {completion::invalidField};
    }
    if (data[1] != macParameter) {
        return {completion::parameterNotSupported};
    }
    if (data[2] != 0 || data[3] != 0) { // The address has neither a set nor a block.
        return {completion::invalidField};
    }
    return {completion::ok, parameterRevision, mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]};
}

IpmiResponder::Response Bmc::SelInfo() const {
    Response response = {completion::ok, selVersion};
    Append(response, SelEntries(), 2);
    // Free space in bytes, capped to its two-byte field: 4096 free units of 16 bytes are 65536,
    // which would otherwise go out as 0.
    Append(response, std::min<std::size_t>(FreeSelUnits() * selUnitSize, 0xFFFF), 2);
    Append(response, selAdded, 4);
    Append(response, selErased, 4);
    response.push_back(selOperations);
    return response;
}

IpmiResponder::Response Bmc::SelAllocationInfo() const {
    constexpr std::uint8_t allocationInfoSupported = 0x01;

    // SelInfo reports this same bit to the caller, so the command works exactly when it is
    // announced.
    if ((selOperations & allocationInfoSupported) == 0) {
        return {completion::invalidCommand};
    }
    Response response = {completion::ok};
    Append(response, selCapacity, 2);
    Append(response, selUnitSize, 2);
    Append(response, FreeSelUnits(), 2);
    Append(response, FreeSelUnits(), 2); // The largest free block.
    Append(response, UnitsPerRecord(), 1);
    return response;
}

std::size_t Bmc::SelEntries() const {
    std::size_t entries = 0;
    for (const SelLog* log : GetMachine().All<SelLog>()) {
        // Each matching structure element counts as one record, summed over all the logs in the
        // machine.
        entries += log->xml.FindMatchingObjects(xmldef::structure).size();
    }
    return entries;
}

/// A record takes whole units.
std::size_t Bmc::UnitsPerRecord() const {
    // Rounds up: 16-byte records in units of 10 bytes take (16 + 9) / 10 = 2 units. A unit size of
    // 0 counts as one unit for each record, which also avoids dividing by zero.
    return selUnitSize == 0 ? 1 : (selRecordSize + selUnitSize - 1) / selUnitSize;
}

std::size_t Bmc::FreeSelUnits() const {
    // The subtraction is unsigned, so usage is capped at the capacity. Three records of 2 units in
    // a log of 5 leave 0 free instead of wrapping round to a huge number.
    return selCapacity - std::min<std::size_t>(SelEntries() * UnitsPerRecord(), selCapacity);
}

} // namespace sim
