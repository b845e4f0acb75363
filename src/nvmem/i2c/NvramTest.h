#pragma once

#include "framework/Test.h"
#include "framework/parameters/StringParameter.h"

#include <cstdint>
#include <functional>

class EEPromDevice;
class GenericI2CDevice;
class I2CByteDevice;

/// The base of the tests of board EEPROMs and generic I2C devices.
class NvramTest : public Persisted<NvramTest, Test> {
public:
    static constexpr auto className = "NvramTest";

    NvramTest() = default;
    NvramTest(std::string name, Device* device);

protected:
    static constexpr auto readBackMismatch = "Byte read from EEPROM did not match the byte written to it";
    static constexpr auto blankSerialNumber = "Serial number field is blank";

    // Both fail the test when its device is of another kind, or has no controller.
    const EEPromDevice& GetEEPromDevice() const;
    const GenericI2CDevice& GetGenericI2CDevice() const;

    /// The low 8 bits of a parameter that holds hexadecimal text. A text that holds no number the host can
    /// read, or one too large for it, is refused: it would name a byte that the user did not mean.
    static std::uint8_t HexByte(const StringParameter& parameter);

    /// Gives the chip the time that it needs after an access.
    static void Settle();

    /// Calls `write` with the chip's protection lifted, if it was on, and puts it back on every way out.
    static void WhileWritable(const I2CByteDevice& chip, const std::function<void()>& write);

    /// Shows a text until the user dismisses it.
    void Show(const std::string& text);

private:
    bool DoRun(const XmlObject& /*request*/) override { return true; }

    static void WriteProtectStep(const std::function<void()>& step);
};
