#include "host/Cmos.h"

#include "host/Errors.h"
#include "machine/Machine.h"
#include "machine/board/Cmos.h"

namespace {

sim::Cmos& Reach(const char* access) {
    sim::Machine& machine = sim::Machine::Current();
    machine.Access(access);
    auto* cmos = machine.Find<sim::Cmos>();
    if (cmos == nullptr) {
        throw QuorError("The CMOS does not answer");
    }
    return *cmos;
}

} // namespace

std::uint8_t kryReadFlatCMOSByte(std::uint16_t offset) {
    return Reach("read CMOS").Read(offset);
}

CMOSMemoryBuffer::CMOSMemoryBuffer(std::uint16_t first, std::uint16_t last)
    : first_(first), bytes_(last + 1U - first) {}

void CMOSMemoryBuffer::ReadFromCMOS() {
    const sim::Cmos& cmos = Reach("read CMOS");
    std::uint16_t offset = first_;
    for (std::uint8_t& byte : bytes_) {
        byte = cmos.Read(offset++);
    }
}

void CMOSMemoryBuffer::WriteToCMOS() const {
    sim::Cmos& cmos = Reach("write CMOS");
    std::uint16_t offset = first_;
    for (const std::uint8_t byte : bytes_) {
        cmos.Write(offset++, byte);
    }
}

void CMOSMemoryBuffer::Randomize() {
    for (std::uint8_t& byte : bytes_) {
        byte = static_cast<std::uint8_t>(sim::Machine::Current().Draw(0xFF));
    }
}
