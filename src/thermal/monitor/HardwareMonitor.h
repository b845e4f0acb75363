#pragma once

#include <cstdint>
#include <functional>

/// Access to the hardware monitor in the super-I/O chip, for the devices that work on it. The registers
/// can be reached only inside WithMonitor. Indices start at 0, and one out of range throws.
class HardwareMonitor {
public:
    static constexpr std::uint8_t tachometerCount = 8;
    static constexpr std::uint8_t pwmCount = 3;

    /// The two registers that make an overheat of some sensors cut the power; `number` is 1 or 2.
    struct TDeadlyPair {
        int number;
        std::uint8_t controlRegister;
        std::uint8_t enableRegister;
    };
    static constexpr TDeadlyPair tdeadlyPairs[] = {{1, 0xEA, 0xEE}, {2, 0xEB, 0xEF}};

    /// Runs `operation` in configuration mode, which is left on every way out. Throws "Hardware monitor not
    /// found" instead when the chip has none.
    void WithMonitor(const std::function<void()>& operation);

    static void EnterConfigurationMode();
    static void ExitConfigurationMode();
    static void SetHWMBaseAddressRegister();
    void GetHWMBaseAddress();

    std::uint8_t GetLockStartRegister() const;
    void SetLockStartRegister(std::uint8_t value) const;
    std::uint8_t GetBankRegister() const;
    void SetBankRegister(std::uint8_t value) const;

    static const TDeadlyPair& TDeadlyPairOf(std::uint8_t sensor);
    std::uint8_t GetTDeadlyControlRegister(const TDeadlyPair& pair) const {
        return Read(pair.controlRegister);
    }
    void SetTDeadlyControlRegister(const TDeadlyPair& pair, std::uint8_t value) const {
        Write(pair.controlRegister, value);
    }
    std::uint8_t GetTDeadlyEnableRegister(const TDeadlyPair& pair) const { return Read(pair.enableRegister); }
    void SetTDeadlyEnableRegister(const TDeadlyPair& pair, std::uint8_t value) const {
        Write(pair.enableRegister, value);
    }

    std::uint8_t GetSensorTemperature(std::uint8_t sensor) const;
    std::uint8_t GetSensorHighLimit(std::uint8_t sensor) const;
    void SetSensorHighLimit(std::uint8_t sensor, std::uint8_t limit) const;
    bool CheckSensorInterruptEnable(std::uint8_t sensor) const;

    /// The whole register that holds the sensor's bit.
    std::uint8_t GetInterruptStatus(std::uint8_t sensor) const;
    static bool IsInterruptRaised(std::uint8_t sensor, std::uint8_t status);

    // Read the low byte first.
    std::uint8_t GetFanTachLSB(std::uint8_t fan) const;
    std::uint8_t GetFanTachMSB(std::uint8_t fan) const;

    std::uint8_t GetPWMDutyCycle(std::uint8_t pwm) const;
    void SetPWMDutyCycle(std::uint8_t pwm, std::uint8_t value) const;
    std::uint8_t GetPWMConfiguration(std::uint8_t pwm) const;
    void SetPWMConfiguration(std::uint8_t pwm, std::uint8_t value) const;

protected:
    static constexpr auto debugPrefix = "tccardel: ";

    std::uint16_t hwmBaseAddress_ = 0; ///< The index port, as last read; the data port follows it.

private:
    std::uint8_t Read(std::uint8_t number) const;
    void Write(std::uint8_t number, std::uint8_t value) const;
};
