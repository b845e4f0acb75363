/*
 * Checks a fixed-size request packet, then carries it out on an emulated I2C chip. Transact
 * rejects what is not a pass-through request and copies the rest into the response; Serve works in
 * place on that copy, taking the bytes to write from its data area and putting the bytes read back
 * there. Transact adds the status last.
 */
#include "machine/thermal/PassThroughService.h"

#include "machine/Machine.h"

#include <algorithm>

namespace sim {
namespace {

const ModelKind<PassThroughService> kind("passThrough");

constexpr unsigned passThroughCommand = 0x72;
constexpr std::size_t packetSize = 57;
constexpr std::size_t accessWordSize = 8;

// Where the fields of a packet lie.
constexpr std::size_t lengthAt = 0;
constexpr std::size_t commandAt = 4;
constexpr std::size_t serviceTypeAt = 6;
constexpr std::size_t statusAt = 8;
constexpr std::size_t accessWordAt = 12;
constexpr std::size_t addressAt = 20;
constexpr std::size_t busAt = 22;
constexpr std::size_t writeCountAt = 23;
constexpr std::size_t readCountAt = 24;
constexpr std::size_t dataAt = 25;

unsigned WordAt(std::span<const std::uint8_t> packet, std::size_t position) {
    return packet[position] + packet[position + 1] * 0x100U;
}

} // namespace

void PassThroughService::Describe(Fields& fields) {
    fields.Text("accessWord", accessWord);
    fields.Flag("busDead", busDead);
}

bool PassThroughService::Transact(std::span<const std::uint8_t> request, std::span<std::uint8_t> response) {
    if (request.size() < packetSize || response.size() < packetSize ||
        WordAt(request, commandAt) != passThroughCommand || WordAt(request, serviceTypeAt) != 0) {
        // False means the request is not for this service, and the response is untouched; errors
        // found later are reported in the packet's status with a true result.
        return false;
    }
    // The response is the request, access word and all, with the status and the data filled in.
    std::copy_n(request.begin(), packetSize, response.begin());
    const auto status = static_cast<unsigned>(Serve(response.first(packetSize)));
    // Low byte first, as WordAt reads: noAnswer, 0x100, goes out as 0x00, 0x01.
    response[statusAt] = static_cast<std::uint8_t>(status);
    response[statusAt + 1] = static_cast<std::uint8_t>(status >> 8);
    return true;
}

PassThroughService::Status PassThroughService::Serve(std::span<std::uint8_t> packet) {
    const auto data = packet.subspan(dataAt);
    const std::size_t writeCount = packet[writeCountAt];
    const std::size_t readCount = packet[readCountAt];
    // The write count includes the register byte, so it is at least 1. Both counts must fit the 32
    // data bytes left after offset 25.
    if (WordAt(packet, lengthAt) != packetSize || writeCount == 0 ||
        std::max(writeCount, readCount) > data.size()) {
        return Status::malformed;
    }

    std::vector<std::uint8_t> expected(accessWord.begin(), accessWord.end());
    // Pads a shorter word with zero bytes, or cuts a longer one, to the 8 bytes the packet
    // carries.
    expected.resize(accessWordSize);
    if (!std::ranges::equal(expected, packet.subspan(accessWordAt, accessWordSize))) {
        return Status::denied;
    }

    I2CChip* chip = busDead ? nullptr : I2CChip::At(GetMachine(), packet[busAt], packet[addressAt]);
    if (chip == nullptr) {
        return Status::noAnswer;
    }
    // The first byte selects the register at which both the write and the read start.
    std::uint8_t writeOffset = data.front();
    // Taken before the read loop, which overwrites the data area from its first byte.
    std::uint8_t readOffset = data.front();
    // With a write count of 3 and data 0x50, 0x0A, 0x0B, register 0x50 gets 0x0A and 0x51 gets
    // 0x0B; a count of 1 only selects the register. The offset wraps from 0xFF to 0.
    for (const std::uint8_t byte : data.subspan(1, writeCount - 1)) {
        chip->Write(writeOffset++, byte);
    }
    for (std::uint8_t& byte : data.first(readCount)) {
        byte = chip->Read(readOffset++);
    }
    return Status::ok;
}

} // namespace sim
