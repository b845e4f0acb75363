/*
 * Puts two register sets behind two pairs of ports, where a write to the first port of a pair
 * selects the register that the second one reaches. The configuration pair is fixed and gives the
 * base address of the monitor pair. In the monitor, `SelectedRegister` finds the registers that
 * hold a value, for reads and writes alike; `ReadMonitor` computes temperatures, tachometers and
 * interrupt status from the machine's sensors and fans when they are read. The sensors' limits
 * drive the interrupt bits, the request for high fan speed and the power cut.
 */
#include "machine/overtemp/SuperIo.h"

#include "machine/Machine.h"
#include "machine/thermal/Fan.h"
#include "machine/thermal/TemperatureSensor.h"

#include <algorithm>

namespace sim {
namespace {

const ModelKind<SuperIo> kind("superIo");

constexpr std::uint16_t indexPort = 0x2E;
constexpr std::uint16_t dataPort = 0x2F;
constexpr std::uint8_t enterKey = 0x55;
constexpr std::uint8_t exitKey = 0xAA;
constexpr std::uint8_t logicalDeviceRegister = 0x07;
constexpr std::uint8_t monitorDevice = 8;
constexpr std::uint8_t baseHighRegister = 0x60;
constexpr std::uint8_t baseLowRegister = 0x61;
constexpr std::uint8_t floatingBus = 0xFF;

// The monitor's register numbers, by sensor, fan, output or pair.
constexpr std::uint8_t lockStartRegister = 0x40;
constexpr std::uint8_t bankRegister = 0x7F;
// This table, the limits, the status registers and the status masks run in parallel, so an entry
// must be added or moved in all four. The third sensor, for example, has its temperature at 0x27,
// its limit at 0x53 and its interrupt in bit 0x04 of register 0x74.
constexpr auto temperatureRegisters =
    std::to_array<std::uint8_t>({0x25, 0x26, 0x27, 0x80, 0x81, 0x82, 0x83, 0x84, 0x85});
constexpr auto limitRegisters =
    std::to_array<std::uint8_t>({0x4F, 0x51, 0x53, 0x8F, 0x91, 0x93, 0x95, 0x97, 0x99});
constexpr auto statusRegisters =
    std::to_array<std::uint8_t>({0x41, 0x41, 0x74, 0x74, 0x74, 0x41, 0x41, 0x41, 0x41});
constexpr auto statusMasks =
    std::to_array<std::uint8_t>({0x10, 0x40, 0x04, 0x08, 0x10, 0x01, 0x02, 0x04, 0x08});
// The low byte's register of each fan; the high byte is in the next one. These numbers must be
// even, because `ReadMonitor` clears bit 0 to find the fan.
constexpr auto tachometerRegisters =
    std::to_array<std::uint8_t>({0x28, 0x2A, 0x2C, 0x2E, 0x86, 0x88, 0x8A, 0x8C});
constexpr auto interruptStatusRegisters = std::to_array<std::uint8_t>({0x41, 0x74});
constexpr auto interruptEnableRegisters = std::to_array<std::uint8_t>({0x72, 0x70});
constexpr auto tdeadlyControlRegisters = std::to_array<std::uint8_t>({0xEA, 0xEB});
constexpr auto tdeadlyEnableRegisters = std::to_array<std::uint8_t>({0xEE, 0xEF});
constexpr auto pwmRegisters = std::to_array<std::uint8_t>({0x5C, 0x5D, 0x5E});
constexpr auto dutyCycleRegisters = std::to_array<std::uint8_t>({0x30, 0x31, 0x32});

constexpr std::size_t sensorsOfFirstPair = 6;
constexpr std::uint8_t startBit = 0x01;
constexpr std::uint8_t upperBank = 0x01;
constexpr std::uint8_t firstBankedRegister = 0xE0;
constexpr std::uint8_t manualControl = 0xE0;
constexpr std::uint8_t leastHighDutyCycle = 0xA0;

/// The one of `values` that has register `number`; null for none.
template <std::size_t size>
std::uint8_t* Among(const std::array<std::uint8_t, size>& numbers, std::array<std::uint8_t, size>& values,
                    std::uint8_t number) {
    // Both arrays have the same size by the template, so the place of a number found is a valid
    // place in `values`.
    const auto found = std::ranges::find(numbers, number);
    return found == numbers.end() ? nullptr : &values[static_cast<std::size_t>(found - numbers.begin())];
}

} // namespace

void SuperIo::Describe(Fields& fields) {
    fields.Hex("base", base);
    fields.Flag("configurationMode", configurationMode);
    fields.Hex("lockStart", lockStart);
    fields.Hex("bank", bank);
    fields.Memory("highLimits", highLimits);
    fields.Memory("interruptEnable", interruptEnable);
    fields.Memory("tdeadlyControl", tdeadlyControl);
    fields.Memory("tdeadlyEnable", tdeadlyEnable);
    fields.Memory("pwmConfiguration", pwmConfiguration);
    fields.Memory("dutyCycles", dutyCycles);
    fields.Flag("interruptStuck", interruptStuck);
    fields.Flag("interruptHeld", interruptHeld);
    fields.Memory("heldStatus", heldStatus);
    fields.Flag("powerCut", powerCut);
}

void SuperIo::Update() {
    FanControl::Update();
    for (std::size_t sensor = 0; sensor < highLimits.size(); ++sensor) {
        // Indexes 0 to 5 belong to the first pair and 6 to 8 to the second. A pair is armed when
        // its control and its enable byte are both nonzero; single bits are not matched to
        // sensors.
        const std::size_t pair = sensor < sensorsOfFirstPair ? 0 : 1;
        // The old value is carried over, so the cut outlasts the heat: a sensor that cools down,
        // or a pair disarmed later, does not undo it.
        powerCut = powerCut || (IsPastLimit(sensor) && tdeadlyControl[pair] != 0 && tdeadlyEnable[pair] != 0);
    }
}

bool SuperIo::Decodes(std::uint16_t port) const {
    // A base of 0 takes the monitor off the bus and leaves just the configuration ports.
    return port == indexPort || port == dataPort || (base != 0 && (port == base || port == base + 1));
}

std::uint16_t SuperIo::In(std::uint16_t port) {
    if (port == dataPort) {
        return ReadConfiguration();
    }
    // Both index ports read as a floating bus; the selected number cannot be read back.
    return port == base + 1 ? ReadMonitor() : floatingBus;
}

void SuperIo::Out(std::uint16_t port, std::uint16_t value) {
    const auto byte = static_cast<std::uint8_t>(value);
    if (port == indexPort) {
        // The enter key works in either state, and any byte but the exit key keeps the mode as it
        // was. The keys land in the index too, so a register has to be selected after entering.
        configurationMode = byte == enterKey || (configurationMode && byte != exitKey);
        configurationIndex_ = byte;
    } else if (port == dataPort) {
        // The logical device number is the one configuration register that takes a write; others
        // are dropped. The number outlasts configuration mode, so a later entry finds the same
        // device selected.
        if (configurationMode && configurationIndex_ == logicalDeviceRegister) {
            logicalDevice_ = byte;
        }
    } else if (port == base) {
        monitorIndex_ = byte;
    } else {
        // This branch relies on `Decodes` having let through no port but base + 1.
        WriteMonitor(byte);
    }
}

bool SuperIo::AsksForHighSpeed() const {
    for (std::size_t sensor = 0; sensor < highLimits.size(); ++sensor) {
        if (IsPastLimit(sensor)) {
            return true;
        }
    }
    // With no sensor past its limit, high speed takes all three outputs under manual control and
    // even the lowest duty cycle at 0xA0 or more; one output at 0x9F is enough to refuse it. The
    // mask is compared whole because all three of its bits must be set: 0x60 does not count as
    // manual.
    return std::ranges::all_of(pwmConfiguration,
                               [](std::uint8_t byte) { return (byte & manualControl) == manualControl; }) &&
           std::ranges::min(dutyCycles) >= leastHighDutyCycle;
}

std::uint8_t SuperIo::ReadConfiguration() const {
    // The base shows only in configuration mode with the monitor's logical device selected;
    // otherwise the read looks like an empty bus.
    if (!configurationMode || logicalDevice_ != monitorDevice) {
        return floatingBus;
    }
    switch (configurationIndex_) {
    case baseHighRegister:
        // A base of 0x0A90 reads as 0x0A here and as 0x90 from the low register.
        return static_cast<std::uint8_t>(base >> 8);
    case baseLowRegister:
        return static_cast<std::uint8_t>(base);
    default:
        return 0;
    }
}

std::uint8_t SuperIo::ReadMonitor() {
    // Noted before decoding, so a number that no register answers to is in the set as well.
    registersRead.insert(monitorIndex_);
    if (const std::uint8_t* selected = SelectedRegister()) {
        return *selected;
    }
    for (std::size_t fan = 0; fan < tachometerRegisters.size(); ++fan) {
        // Register 0x29 becomes 0x28, the first fan, and its set bit 0 shifts the count by 8:
        // 0x0438 gives 0x04 there and 0x38 at 0x28.
        if ((monitorIndex_ & ~1) == tachometerRegisters[fan]) {
            return static_cast<std::uint8_t>(Tachometer(fan) >> 8 * (monitorIndex_ & 1));
        }
    }
    std::uint8_t status = 0;
    // These bits show whatever the sensors do, and even while `interruptStuck` is set.
    if (const std::uint8_t* held = Among(interruptStatusRegisters, heldStatus, monitorIndex_)) {
        status = *held;
    }
    for (std::size_t sensor = 0; sensor < highLimits.size(); ++sensor) {
        if (monitorIndex_ == temperatureRegisters[sensor]) {
            return Temperature(sensor);
        }
        // Several sensors share a status register, so the loop gathers their bits and does not
        // stop at the first: the first two sensors past their limits give 0x10 | 0x40 = 0x50 in
        // register 0x41.
        if (monitorIndex_ == statusRegisters[sensor] &&
            ((IsPastLimit(sensor) && !interruptStuck) || interruptHeld)) {
            status |= statusMasks[sensor];
        }
    }
    // A number that matched nothing ends here as 0, among them the TDEADLY registers while the
    // upper bank is selected.
    return status;
}

void SuperIo::WriteMonitor(std::uint8_t value) {
    registersWritten.insert(monitorIndex_);
    // The lock covers the PWM configurations but not the duty cycles. The start bit itself stays
    // writable, so clearing it first opens them; with the initial 0x05 they are locked.
    const bool locked =
        (lockStart & startBit) != 0 && Among(pwmRegisters, pwmConfiguration, monitorIndex_) != nullptr;
    if (std::uint8_t* selected = SelectedRegister(); selected != nullptr && !locked) {
        *selected = value;
    }
}

std::uint8_t* SuperIo::SelectedRegister() {
    // Only the TDEADLY registers lie this high. The bank register is below the limit and so can be
    // reached in either bank, which is what lets a caller switch back.
    if (monitorIndex_ >= firstBankedRegister && (bank & upperBank) != 0) {
        return nullptr;
    }
    // The register numbers are all distinct, so at most one candidate is not null and their order
    // does not matter.
    for (std::uint8_t* candidate : {
             monitorIndex_ == lockStartRegister ? &lockStart : nullptr,
             monitorIndex_ == bankRegister ? &bank : nullptr,
             Among(limitRegisters, highLimits, monitorIndex_),
             Among(interruptEnableRegisters, interruptEnable, monitorIndex_),
             Among(tdeadlyControlRegisters, tdeadlyControl, monitorIndex_),
             Among(tdeadlyEnableRegisters, tdeadlyEnable, monitorIndex_),
             Among(pwmRegisters, pwmConfiguration, monitorIndex_),
             Among(dutyCycleRegisters, dutyCycles, monitorIndex_),
         }) {
        if (candidate != nullptr) {
            return candidate;
        }
    }
    return nullptr;
}

std::uint8_t SuperIo::Temperature(std::size_t sensor) const {
    // The monitor's inputs go by place in the machine's list. A sensor the machine does not have
    // reads as 0 degrees, which is past a limit only if that is negative.
    const auto& sensors = GetMachine().All<TemperatureSensor>();
    return sensor < sensors.size() ? sensors[sensor]->temperature : 0;
}

bool SuperIo::IsPastLimit(std::size_t sensor) const {
    // Compared as signed degrees, and strictly: at a limit of 90, a reading of 90 is not past it
    // and 91 is.
    return static_cast<std::int8_t>(Temperature(sensor)) > static_cast<std::int8_t>(highLimits[sensor]);
}

/// Clock ticks to a revolution: the faster the fan, the fewer.
std::uint16_t SuperIo::Tachometer(std::size_t fan) const {
    const auto& fans = GetMachine().All<Fan>();
    // A fan that the machine does not have counts as off and gives the highest count.
    switch (fan < fans.size() ? fans[fan]->SpeedState() : FanSpeedState::off) {
    case FanSpeedState::high:
        return 0x021C;
    case FanSpeedState::normal:
        return 0x0438;
    default:
        return 0xFFFF;
    }
}

} // namespace sim
