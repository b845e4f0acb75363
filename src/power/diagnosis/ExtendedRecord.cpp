#include "power/diagnosis/ExtendedRecord.h"

#include "common/Bytes.h"
#include "host/Debug.h"
#include "host/Text.h"
#include "power/slot/PowerSlotDevice.h"

#include <algorithm>

namespace {

constexpr std::array<std::uint8_t, 3> signature{0x01, 0x02, '1'};

// Places in the record.
constexpr std::size_t bodyChecksumAt = 3;
constexpr std::size_t headerChecksumAt = 4;
constexpr std::size_t bodyAt = 5;
constexpr std::size_t machineIdAt = 5;
constexpr std::size_t serialNumberAt = 9;
constexpr std::size_t runtimeAt = 25;
constexpr std::size_t shutdownAt = 30;
constexpr std::size_t warningAt = 32;

/// Each holds one byte of the run time in minutes, the lowest first.
constexpr std::array<std::uint8_t, 3> runtimeEventLogRegisters{0x19, 0x1A, 0x1B};
constexpr std::array<std::uint8_t, 13> recordedRegisters{0x02, 0x04, 0x06, 0x08, 0x0A, 0x0E, 0x10,
                                                         0x1A, 0x1C, 0x1E, 0x34, 0x36, 0x3A};

static_assert(runtimeAt + runtimeEventLogRegisters.size() + 2 * recordedRegisters.size() <=
              supplyfru::extendedRecordLength);

} // namespace

void ExtendedRecord::SetMachineId(std::uint16_t machineId) {
    std::ranges::copy(strprintf("%04x", machineId), &bytes_[machineIdAt]);
}

void ExtendedRecord::SetSystemSerialNumber(std::string_view serialNumber) {
    if (serialNumber.size() <= runtimeAt - serialNumberAt) {
        std::ranges::copy(serialNumber, &bytes_[serialNumberAt]);
    }
}

void ExtendedRecord::GetUC_DiagnosisData(PowerSlotDevice& slot) {
    std::size_t cursor = runtimeAt;
    dbgprintf("Getting event log register data from UC \n");
    for (const std::uint8_t number : runtimeEventLogRegisters) {
        bytes_[cursor++] = slot.ReadUC_EventLogRegister(number)[1];
    }
    dbgprintf("Getting remaining register data from UC \n");
    for (const std::uint8_t number : recordedRegisters) {
        for (const std::uint8_t byte : slot.ReadUC_Register(number)) {
            bytes_[cursor++] = byte;
        }
    }
}

void ExtendedRecord::Seal() {
    std::ranges::copy(signature, bytes_.begin());
    bytes_[bodyChecksumAt] = ZeroChecksum(Bytes().subspan(bodyAt));
    bytes_[headerChecksumAt] = ZeroChecksum(Bytes().first(headerChecksumAt));
}

std::uint32_t ExtendedRecord::RuntimeMinutes() const {
    return static_cast<std::uint32_t>(bytes_[runtimeAt] | bytes_[runtimeAt + 1] << 8 |
                                      bytes_[runtimeAt + 2] << 16);
}

std::uint8_t ExtendedRecord::ShutdownRegister() const {
    return bytes_[shutdownAt];
}

std::uint8_t ExtendedRecord::WarningRegister() const {
    return bytes_[warningAt];
}
