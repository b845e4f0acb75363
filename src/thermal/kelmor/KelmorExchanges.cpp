#include "thermal/kelmor/KelmorExchanges.h"

#include "common/HexText.h"
#include "host/Debug.h"
#include "host/Errors.h"
#include "host/PivrelInterface.h"
#include "host/Translator.h"

#include <algorithm>

namespace kelmor {
namespace {

template <class Packet>
std::span<std::uint8_t> BytesOf(Packet& packet) {
    return {reinterpret_cast<std::uint8_t*>(&packet), sizeof packet};
}

template <class Request>
Request MakeRequest(Operation operation, std::size_t base, std::size_t length) {
    const auto code = static_cast<std::uint8_t>(operation);
    return {.ThessaHeader = {.Length = sizeof(Request), .Command = code, .ServiceType = serviceType},
            .GetSetHeader = {.Subtype = code,
                             .Base = static_cast<std::uint32_t>(base),
                             .Length = static_cast<std::uint32_t>(length)}};
}

/// The service type stays 0, so that a buffer which nothing filled is never accepted.
template <class Response>
Response MakeResponse(std::uint32_t presetLength) {
    return {.ThessaHeader = {.Length = sizeof(Response)}, .Response = {.Length = presetLength}};
}

bool IsFromService(const thessapkthdr& header) {
    return header.Length != 0 && header.ServiceType == serviceType;
}

void DumpField(const char* name, unsigned value) {
    dbgprintf("   %s: 0x%02x\n", name, value);
}

void DumpData(std::span<const std::uint8_t> data) {
    dbgprintf("   ucData:%s\n", DebugHexBytes(data).c_str());
}

void DumpRequest(const GETSETREQUEST& request) {
    DumpField("ThessaHeader.Length", request.ThessaHeader.Length);
    DumpField("ThessaHeader.Sequence", request.ThessaHeader.Sequence);
    DumpField("ThessaHeader.Command", request.ThessaHeader.Command);
    DumpField("ThessaHeader.ServiceType", request.ThessaHeader.ServiceType);
    DumpField("GetSetHeader.Subtype", request.GetSetHeader.Subtype);
    for (const std::uint8_t filler : request.GetSetHeader.Filler) {
        DumpField("GetSetHeader.Filler", filler);
    }
    DumpField("GetSetHeader.Base", request.GetSetHeader.Base);
    DumpField("GetSetHeader.Length", request.GetSetHeader.Length);
    DumpData(request.ucData);
}

/// The fields that Transact leaves out, with the first `dataSize` bytes of data.
template <class Response>
void DumpResponseDetails(Response& response, std::size_t dataSize) {
    DumpField("ThessaHeader.Command", response.ThessaHeader.Command);
    DumpField("Response.Subtype", response.Response.Subtype);
    DumpField("Response.Status", response.Response.Status);
    DumpField("Response.Details", response.Response.Details);
    DumpField("Response.Filler", response.Response.Filler);
    DumpData(BytesOf(response.ucData).first(dataSize));
}

template <class Request, class Response>
bool TryTransact(const char* name, Request& request, Response& response) {
    const bool exchanged = PivrelInterface().KelmorDorvTransaction(BytesOf(request), BytesOf(response)) == 0;
    dbgprintf("\n---- %s response ----\n", name);
    DumpField("ThessaHeader.Length", response.ThessaHeader.Length);
    DumpField("Response.Length", response.Response.Length);
    DumpField("ThessaHeader.Sequence", response.ThessaHeader.Sequence);
    DumpField("ThessaHeader.ServiceType", response.ThessaHeader.ServiceType);
    return exchanged;
}

template <class Response>
Response Transact(const char* name, GETSETREQUEST request) {
    auto response = MakeResponse<Response>(1);
    if (!TryTransact(name, request, response)) {
        dbgprintf("\n ===> OverTempDeviceKelmor::%s Thessa transaction failed", name);
        throw QuorError("Thessa Command Failed", Translate("Thessa Command Failed"));
    }
    return response;
}

std::optional<std::uint8_t> ByteIn(const GETSETRESPONSE& response) {
    if (IsFromService(response.ThessaHeader) && response.Response.Length == 1) {
        return response.ucData[0];
    }
    return std::nullopt;
}

bool IsSetAccepted(const GETSETRESPONSE& response) {
    return IsFromService(response.ThessaHeader) && response.Response.Length == 0;
}

bool SetByte(const char* name, std::uint32_t address, std::uint8_t value) {
    auto request = MakeRequest<GETSETREQUEST>(Operation::set, address, 1);
    request.ucData[0] = value;
    return IsSetAccepted(Transact<GETSETRESPONSE>(name, request));
}

} // namespace

std::optional<std::uint8_t> GetOptionsByte() {
    dbgprintf("\n ===> In GetOptionsByte");
    return ByteIn(Transact<GETSETRESPONSE>("GetOptionsByte",
                                           MakeRequest<GETSETREQUEST>(Operation::get, optionsAddress, 1)));
}

bool SetOptionsByte(std::uint8_t value) {
    dbgprintf("\n ===> In SetOptionsByte");
    return SetByte("SetOptionsByte", optionsAddress, value);
}

std::optional<std::uint8_t> GetStatusByte() {
    dbgprintf("\n ===> In OverTempDeviceKelmor::GetStatusByte");
    dbgprintf("\nGETSETREQUEST size: 0x%02zx\n", sizeof(GETSETREQUEST));
    dbgprintf("GETSETRESPONSE size: 0x%02zx\n", sizeof(GETSETRESPONSE));
    const auto request = MakeRequest<GETSETREQUEST>(Operation::get, statusAddress, 1);
    DumpRequest(request);
    auto response = Transact<GETSETRESPONSE>("GetStatusByte", request);
    DumpResponseDetails(response, response.ucData.size());
    return ByteIn(response);
}

bool SetCommandByte(std::uint8_t command) {
    dbgprintf("\n ===> In OverTempDeviceKelmor::SetCommandByte");
    return SetByte("SetCommandByte", commandAddress, command);
}

bool GetSensorRecords(std::span<FAN_TEMPERATURE> records) {
    const auto request = MakeRequest<GETSETREQUEST>(Operation::get, sensorTableAddress, records.size_bytes());
    DumpRequest(request);
    dbgprintf(" FAN_TEMPERATURE size: 0x%02zx \n", sizeof(FAN_TEMPERATURE));
    dbgprintf(" ALLTEMPRESP size: 0x%02zx \n", sizeof(ALLTEMPRESP));
    auto response = Transact<ALLTEMPRESP>("ReadKelmorTempSensorData", request);
    DumpResponseDetails(response, records.size_bytes());
    if (!IsFromService(response.ThessaHeader) || response.Response.Length < records.size_bytes()) {
        return false;
    }
    std::copy_n(response.ucData.begin(), records.size(), records.begin());
    return true;
}

bool SetSensorRecord(std::size_t sensor, const FAN_TEMPERATURE& record, const char* caller) {
    auto request = MakeRequest<RecordSetRequest>(Operation::set, sensorTableAddress + sensor * sizeof record,
                                                 sizeof record);
    request.ucData = record;
    auto response = MakeResponse<GETSETRESPONSE>(0);
    if (!TryTransact(caller, request, response)) {
        dbgprintf("\n ===> In %s, DorvTransaction FAILED", caller);
        return false;
    }
    return IsSetAccepted(response);
}

} // namespace kelmor
