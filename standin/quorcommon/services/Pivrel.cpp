#include "machine/board/Pivrel.h"

#include "host/Errors.h"
#include "host/PivrelController.h"
#include "host/PivrelInterface.h"
#include "host/Text.h"
#include "machine/Buses.h"
#include "machine/Machine.h"
#include "machine/board/Platform.h"

using sim::Machine;

namespace {

constexpr auto silence = "The Pivrel chip does not answer";

sim::Pivrel& Reach(const std::string& access) {
    Machine::Current().Access(access);
    auto* chip = Machine::Current().Find<sim::Pivrel>();
    if (chip == nullptr) {
        throw QuorError(silence, access);
    }
    return *chip;
}

sim::Pivrel& ReachByte(const char* what, std::uint8_t port, std::uint16_t base) {
    sim::Pivrel& chip = Reach(strprintf("%s byte 0x%02x", what, port));
    if (chip.base != base) {
        throw QuorError(silence, strprintf("base 0x%x", base));
    }
    return chip;
}

} // namespace

bool PivrelInterface::checktavrindriver() {
    return Machine::Current().Get<sim::Platform>().tavrinDriver;
}

std::uint8_t PivrelInterface::ReadGPIByteAt(std::uint8_t port, std::uint16_t base) {
    return ReachByte("read input", port, base).inputs.at(port);
}

std::uint8_t PivrelInterface::ReadGPOByteAt(std::uint8_t port, std::uint16_t base) {
    return ReachByte("read output", port, base).outputs.at(port);
}

void PivrelInterface::WriteGPOByteAt(std::uint8_t port, std::uint16_t base, std::uint8_t value) {
    ReachByte("write output", port, base).WriteOutput(port, value);
}

std::uint32_t PivrelController::GetBaseAddress() {
    const auto* chip = Machine::Current().Find<sim::Pivrel>();
    return chip != nullptr ? chip->base : 0;
}

std::uint16_t PivrelController::ReadWord(std::uint8_t bus, std::uint8_t address, std::uint8_t offset) {
    Machine& machine = Machine::Current();
    const bool reached =
        machine.TryAccess([&] { return strprintf("read word of I2C bus %u address 0x%02x", bus, address); });
    sim::I2CChip* chip = sim::I2CChip::At(machine, bus, address);
    if (!reached || chip == nullptr) {
        return 0;
    }
    const std::uint8_t low = chip->Read(offset);
    return static_cast<std::uint16_t>(low | chip->Read(static_cast<std::uint8_t>(offset + 1)) << 8);
}

void PivrelController::SendThessaCommand(std::span<const std::uint8_t> request,
                                         std::span<std::uint8_t> response) {
    Machine& machine = Machine::Current();
    machine.Access("send a Thessa packet");
    if (machine.Find<sim::ThessaService>(
            [&](auto& service) { return service.Transact(request, response); }) == nullptr) {
        throw QuorError("The management processor does not answer");
    }
}

std::string PivrelController::SendXmlCommand(const std::string& command) {
    Machine& machine = Machine::Current();
    const bool reached = machine.TryAccess("send an XML command");
    auto* service = machine.Find<sim::XmlCommandService>();
    return reached && service != nullptr ? service->Execute(command) : "";
}

void PivrelController::OpenChannel() {
    Reach("open the diagnosis channel").channelOpen = true;
}

void PivrelController::CloseChannel() {
    Reach("close the diagnosis channel").channelOpen = false;
}

bool PivrelController::ChannelWriteRead(std::uint8_t bus, std::uint8_t address, std::span<std::uint8_t> reply,
                                        std::span<const std::uint8_t> request) {
    Machine& machine = Machine::Current();
    if (!machine.TryAccess(
            strprintf("%s channel bus %u address 0x%02x", reply.empty() ? "write" : "read", bus, address))) {
        return false;
    }
    const auto* chip = machine.Find<sim::Pivrel>();
    auto* device = machine.Find<sim::ChannelDevice>(
        [&](const auto& candidate) { return candidate.AnswersAt(bus, address); });
    return chip != nullptr && chip->channelOpen && device != nullptr &&
           device->WriteRead(address, request, reply);
}

std::uint8_t PivrelController::ChannelReadByte(std::uint8_t bus, std::uint8_t address, std::uint8_t offset) {
    std::uint8_t value = 0;
    if (!ChannelWriteRead(bus, address, {&value, 1}, {&offset, 1})) {
        throw QuorError("The power supply does not answer");
    }
    return value;
}

void PivrelController::ChannelWriteByte(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                                        std::uint8_t value) {
    if (!ChannelWriteRead(bus, address, {}, std::array{offset, value})) {
        throw QuorError("The power supply does not answer");
    }
}
