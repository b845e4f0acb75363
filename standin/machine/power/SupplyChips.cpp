/*
 * Answers for two chips that share one object: the EEPROM reads and writes single bytes of the
 * inherited memory, while the micro-controller takes requests with a checksum and answers from
 * `registers`. `WriteRead` sends a request to one or the other by address. The event log takes two
 * requests, one that selects an entry and one that reads it, with `selectedEventLog_` carrying the
 * choice between them.
 */
#include "machine/power/SupplyChips.h"

#include "machine/power/PowerSupply.h"

#include <algorithm>
#include <numeric>

namespace sim {
namespace {

const ModelKind<SupplyChips> kind("supplyChips");

constexpr std::uint8_t eventLogWindow = 0x56;
constexpr std::uint8_t firstRuntimeByte = 0x19;
constexpr std::uint8_t lastRuntimeByte = 0x1B;

} // namespace

/// Each register but the status ones answers 00h and its own number, so that a mix-up shows.
SupplyChips::SupplyChips() {
    // Only the second byte is set; the first stays 0 from the array's initializer. The firmware
    // and the two status registers must be set after this loop, which would overwrite them.
    for (std::size_t number = 0; number < registerCount; ++number) {
        Data(number, 1) = static_cast<std::uint8_t>(number);
    }
    Firmware() = 0x10;
    Data(0x04, 1) = 0;
    Data(0x06, 1) = 0;
}

void SupplyChips::Describe(Fields& fields) {
    RegisterChip::Describe(fields);
    fields.Number("supply", supply);
    DescribeFruText(fields, "sparePartNumber", 18, 10);
    DescribeFruText(fields, "serialNumber", 91, 14);
    fields.Hex("featureClass", bytes[190]);
    fields.Hex("factoryFlag", bytes[255]);
    fields.Memory("registers", registers);
    fields.Hex("firmware", Firmware());
    fields.Hex("shutdown", Shutdown());
    fields.Hex("warning", Warning());
    fields.Number("runtimeMinutes", runtimeMinutes);
    fields.Flag("silent", silent);
    fields.Number("garbledReplies", garbledReplies);
    fields.Hex("garbledRegister", garbledRegister);
    fields.Number("garbledTry", garbledTry);
}

void SupplyChips::DescribeFruText(Fields& fields, const char* name, std::size_t offset, std::size_t length) {
    const auto field = std::span(bytes).subspan(offset, length);
    // The text ends at the first zero byte or, if it fills the field, at the field's end.
    std::string text(field.begin(), std::ranges::find(field, 0));
    fields.Text(name, text);
    // The length has to be checked before the copy, which would otherwise run on into the bytes
    // after the field.
    if (text.size() > length) {
        fields.Refuse(std::string(name) + " is too long");
    }
    std::ranges::copy(text, field.begin());
}

bool SupplyChips::AnswersAt(std::uint8_t onBus, std::uint8_t at) const {
    const PowerSupply* host = PowerSupply::Numbered(GetMachine(), supply);
    // Being present is enough: a supply without its cord still answers.
    return answers && host != nullptr && host->present && onBus == bus &&
           (at == address || at == ControllerAddress());
}

bool SupplyChips::WriteRead(std::uint8_t at, std::span<const std::uint8_t> request,
                            std::span<std::uint8_t> reply) {
    if (at == address) {
        // The EEPROM knows two forms: one byte out and one back is a read, two out and none back a
        // write.
        if (request.size() == 1 && reply.size() == 1) {
            reply[0] = Read(request[0]);
            return true;
        }
        if (request.size() == 2 && reply.empty()) {
            Write(request[0], request[1]);
            return true;
        }
        return false;
    }
    // Comes after the EEPROM's part, so a hung micro-controller leaves the EEPROM readable.
    if (silent) {
        return false;
    }
    std::vector<std::uint8_t> answer = Answer(request);
    // The request has had its effect by now: an event-log selection holds even if its reply is
    // damaged. Raising one byte by 1 breaks the checksum of a register's reply.
    if (Garbles(request)) {
        ++answer.front();
    }
    std::copy_n(answer.begin(), std::min(answer.size(), reply.size()), reply.begin());
    return true;
}

bool SupplyChips::Garbles(std::span<const std::uint8_t> request) {
    // The countdown runs even while `garbledReplies` damages replies for its own reasons, so the
    // two can fall on the same request. With `garbledTry` at 2, the first matching request brings
    // it to 1 and passes, and the second brings it to 0 and is damaged.
    const bool aimed = garbledTry > 0 && !request.empty() && request.front() == garbledRegister;
    if (aimed) {
        --garbledTry;
    }
    if (garbledReplies > 0) {
        --garbledReplies;
        return true;
    }
    return aimed && garbledTry == 0;
}

std::vector<std::uint8_t> SupplyChips::Answer(std::span<const std::uint8_t> request) {
    // The controller's address counts in the sum though it is not in the request: at address 0x68,
    // a request for register 0x04 must end in 0x94, as 0x68 + 0x04 + 0x94 = 0x100.
    const bool intact = std::accumulate(request.begin(), request.end(), int{ControllerAddress()}) % 256 == 0;
    if (intact && request.size() == 4 && request[0] == eventLogWindow) {
        selectedEventLog_ = request[1];
        // The reply to a selection is the request's own checksum byte.
        return {request[3]};
    }
    if (intact && request.size() == 2) {
        if (const auto data = Register(request[0])) {
            const auto [first, second] = *data;
            // The last byte brings the reply's sum to 0 modulo 256: data of 0x00 and 0x10 give
            // 0xF0.
            return {first, second, static_cast<std::uint8_t>(-(first + second))};
        }
    }
    // A wrong checksum, an unexpected length and an unknown register all get this same reply.
    return {0x55, 0xAA, 0xFE};
}

std::optional<std::array<std::uint8_t, 2>> SupplyChips::Register(std::uint8_t number) {
    // Must come before the range check, since 0x56 lies above the last ordinary register and would
    // be rejected.
    if (number == eventLogWindow) {
        if (selectedEventLog_ < firstRuntimeByte || selectedEventLog_ > lastRuntimeByte) {
            return std::array<std::uint8_t, 2>{};
        }
        // Entries 0x19 to 0x1B give the run time from its lowest byte up: 100000 minutes, or
        // 0x0186A0, read as 0xA0, 0x86 and 0x01.
        return std::array{std::uint8_t{0}, static_cast<std::uint8_t>(
                                               runtimeMinutes >> 8 * (selectedEventLog_ - firstRuntimeByte))};
    }
    if (number >= registerCount) {
        return std::nullopt;
    }
    return std::array{Data(number, 0), Data(number, 1)};
}

} // namespace sim
