#include "thermal/monitor/HardwareMonitor.h"

#include "common/Bytes.h"
#include "framework/Restore.h"
#include "host/Debug.h"
#include "host/Errors.h"
#include "host/LowLevel.h"

#include <array>

namespace {

// The super-I/O chip's configuration space.
constexpr std::uint16_t configurationIndexPort = 0x2E;
constexpr std::uint16_t configurationDataPort = 0x2F;
constexpr std::uint8_t enterKey = 0x55;
constexpr std::uint8_t exitKey = 0xAA;
constexpr std::uint8_t logicalDeviceRegister = 0x07;
constexpr std::uint8_t monitorLogicalDevice = 0x08;
constexpr std::uint8_t baseAddressHighRegister = 0x60;
constexpr std::uint8_t baseAddressLowRegister = 0x61;

// The monitor's registers.
constexpr std::uint8_t lockStartRegister = 0x40;
constexpr std::uint8_t bankRegister = 0x7F;

struct Bit {
    std::uint8_t number; ///< Of its register.
    std::uint8_t mask;
};

struct SensorRegisters {
    std::uint8_t temperature;
    std::uint8_t highLimit;
    Bit interruptStatus;
    Bit interruptEnable;
    std::size_t tdeadlyPair;
};

constexpr std::array<SensorRegisters, 9> sensors{{
    {0x25, 0x4F, {0x41, 0x10}, {0x72, 0x04}, 0},
    {0x26, 0x51, {0x41, 0x40}, {0x72, 0x08}, 0},
    {0x27, 0x53, {0x74, 0x04}, {0x72, 0x10}, 0},
    {0x80, 0x8F, {0x74, 0x08}, {0x72, 0x20}, 0},
    {0x81, 0x91, {0x74, 0x10}, {0x72, 0x40}, 0},
    {0x82, 0x93, {0x41, 0x01}, {0x72, 0x80}, 0},
    {0x83, 0x95, {0x41, 0x02}, {0x70, 0x01}, 1},
    {0x84, 0x97, {0x41, 0x04}, {0x70, 0x02}, 1},
    {0x85, 0x99, {0x41, 0x08}, {0x70, 0x04}, 1},
}};

using TachometerRegisters = std::array<std::uint8_t, HardwareMonitor::tachometerCount>;
constexpr TachometerRegisters tachometerLow{0x28, 0x2A, 0x2C, 0x2E, 0x86, 0x88, 0x8A, 0x8C};
constexpr TachometerRegisters tachometerHigh{0x29, 0x2B, 0x2D, 0x2F, 0x87, 0x89, 0x8B, 0x8D};

using PwmRegisters = std::array<std::uint8_t, HardwareMonitor::pwmCount>;
constexpr PwmRegisters pwmDutyCycle{0x30, 0x31, 0x32};
constexpr PwmRegisters pwmConfiguration{0x5C, 0x5D, 0x5E};

std::uint8_t ReadConfiguration(std::uint8_t number) {
    kryIoportoutb(configurationIndexPort, number);
    return kryIoportinb(configurationDataPort);
}

} // namespace

void HardwareMonitor::WithMonitor(const std::function<void()>& operation) {
    constexpr std::uint16_t unassigned = 0x0000;
    constexpr std::uint16_t floatingBus = 0xFFFF;

    Restore configurationMode(ExitConfigurationMode);
    EnterConfigurationMode();
    GetHWMBaseAddress();
    if (hwmBaseAddress_ == unassigned || hwmBaseAddress_ == floatingBus) {
        throw QuorError("Hardware monitor not found");
    }
    operation();
    configurationMode.Now();
}

void HardwareMonitor::EnterConfigurationMode() {
    kryIoportoutb(configurationIndexPort, enterKey);
    kryIoportoutb(configurationIndexPort, logicalDeviceRegister);
    kryIoportoutb(configurationDataPort, monitorLogicalDevice);
}

void HardwareMonitor::ExitConfigurationMode() {
    kryIoportoutb(configurationIndexPort, exitKey);
}

void HardwareMonitor::SetHWMBaseAddressRegister() {
    kryIoportoutb(configurationIndexPort, baseAddressLowRegister);
}

void HardwareMonitor::GetHWMBaseAddress() {
    const std::uint8_t high = ReadConfiguration(baseAddressHighRegister);
    const std::uint8_t low = ReadConfiguration(baseAddressLowRegister);
    hwmBaseAddress_ = MakeWord(low, high);
    dbgprintf("tccardel: HWM base address =  %x\n", hwmBaseAddress_);
}

std::uint8_t HardwareMonitor::GetLockStartRegister() const {
    return Read(lockStartRegister);
}

void HardwareMonitor::SetLockStartRegister(std::uint8_t value) const {
    Write(lockStartRegister, value);
}

std::uint8_t HardwareMonitor::GetBankRegister() const {
    return Read(bankRegister);
}

void HardwareMonitor::SetBankRegister(std::uint8_t value) const {
    Write(bankRegister, value);
}

const HardwareMonitor::TDeadlyPair& HardwareMonitor::TDeadlyPairOf(std::uint8_t sensor) {
    return tdeadlyPairs[sensors.at(sensor).tdeadlyPair];
}

std::uint8_t HardwareMonitor::GetSensorTemperature(std::uint8_t sensor) const {
    return Read(sensors.at(sensor).temperature);
}

std::uint8_t HardwareMonitor::GetSensorHighLimit(std::uint8_t sensor) const {
    return Read(sensors.at(sensor).highLimit);
}

void HardwareMonitor::SetSensorHighLimit(std::uint8_t sensor, std::uint8_t limit) const {
    Write(sensors.at(sensor).highLimit, limit);
}

bool HardwareMonitor::CheckSensorInterruptEnable(std::uint8_t sensor) const {
    const Bit enable = sensors.at(sensor).interruptEnable;
    const std::uint8_t value = Read(enable.number);
    dbgprintf("tccardel: Interrupt status enable sensor %d =  %x\n", sensor + 1, value);
    return (value & enable.mask) == enable.mask;
}

std::uint8_t HardwareMonitor::GetInterruptStatus(std::uint8_t sensor) const {
    return Read(sensors.at(sensor).interruptStatus.number);
}

bool HardwareMonitor::IsInterruptRaised(std::uint8_t sensor, std::uint8_t status) {
    const std::uint8_t mask = sensors.at(sensor).interruptStatus.mask;
    return (status & mask) == mask;
}

std::uint8_t HardwareMonitor::GetFanTachLSB(std::uint8_t fan) const {
    return Read(tachometerLow.at(fan));
}

std::uint8_t HardwareMonitor::GetFanTachMSB(std::uint8_t fan) const {
    return Read(tachometerHigh.at(fan));
}

std::uint8_t HardwareMonitor::GetPWMDutyCycle(std::uint8_t pwm) const {
    return Read(pwmDutyCycle.at(pwm));
}

void HardwareMonitor::SetPWMDutyCycle(std::uint8_t pwm, std::uint8_t value) const {
    Write(pwmDutyCycle.at(pwm), value);
}

std::uint8_t HardwareMonitor::GetPWMConfiguration(std::uint8_t pwm) const {
    return Read(pwmConfiguration.at(pwm));
}

void HardwareMonitor::SetPWMConfiguration(std::uint8_t pwm, std::uint8_t value) const {
    Write(pwmConfiguration.at(pwm), value);
}

std::uint8_t HardwareMonitor::Read(std::uint8_t number) const {
    kryIoportoutb(hwmBaseAddress_, number);
    return kryIoportinb(LowWord(hwmBaseAddress_ + 1));
}

void HardwareMonitor::Write(std::uint8_t number, std::uint8_t value) const {
    kryIoportoutb(hwmBaseAddress_, number);
    kryIoportoutb(LowWord(hwmBaseAddress_ + 1), value);
}
