// PivrelController's transfers of several bytes, made of single-byte accesses.

#include "host/Errors.h"
#include "host/PivrelController.h"
#include "host/PivrelInterface.h"

namespace {

void ReadRun(I2CController& controller, std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
             std::span<std::uint8_t> bytes) {
    for (std::uint8_t& byte : bytes) {
        byte = controller.ReadByte(0, bus, address, offset++, 0, 0, 0);
    }
}

} // namespace

void PivrelController::Read16(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                              std::span<std::uint8_t, 16> bytes) {
    ReadRun(*this, bus, address, offset, bytes);
}

void PivrelController::Read128(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                               std::span<std::uint8_t, 128> bytes) {
    ReadRun(*this, bus, address, offset, bytes);
}

void PivrelController::WriteMultiple(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                                     std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        WriteByte(0, bus, address, byte, offset++, 0, 0, 0);
    }
}

void PivrelController::WriteRead(std::uint8_t bus, std::uint8_t address,
                                 std::span<const std::uint8_t> request, std::span<std::uint8_t> reply) {
    if (request.empty()) {
        throw QuorError("The request names no register");
    }
    WriteMultiple(bus, address, request.front(), request.subspan(1));
    ReadRun(*this, bus, address, request.front(), reply);
}

void PivrelController::WriteEprom(std::span<const std::uint8_t> record) {
    constexpr std::size_t placeSize = 3;
    if (record.size() < placeSize) {
        throw QuorError("The record names no EEPROM");
    }
    WriteMultiple(record[0], record[1], record[2], record.subspan(placeSize));
}

bool PivrelController::TavrinInitialize() {
    return PivrelInterface::checktavrindriver();
}

// The simulated management processor answers each packet at once, so its line has no queue and no session.
void PivrelController::ClearPut() {}

void PivrelController::Close() {}
