#include "nvmem/i2c/NvramTest.h"

#include "common/Bytes.h"
#include "framework/ComponentErrors.h"
#include "host/Text.h"
#include "host/Time.h"
#include "host/Translator.h"
#include "nvmem/eeprom/EEPromDevice.h"
#include "nvmem/i2c/GenericI2CDevice.h"

#include <stdexcept>

NvramTest::NvramTest(std::string name, Device* device) : Persisted(std::move(name), device) {}

const EEPromDevice& NvramTest::GetEEPromDevice() const {
    const auto& eeprom = DeviceAs<EEPromDevice>();
    eeprom.RequireController();
    return eeprom;
}

const GenericI2CDevice& NvramTest::GetGenericI2CDevice() const {
    const auto& chip = DeviceAs<GenericI2CDevice>();
    chip.RequireController();
    return chip;
}

std::uint8_t NvramTest::HexByte(const StringParameter& parameter) {
    const std::string& text = parameter.GetValue();
    try {
        return LowByte(StringParseUtility::ConvertHexString(text));
    } catch (const std::logic_error&) {
        throw ParameterError(
            strprintf("You entered '%s', please enter a hexadecimal number instead.\n", text.c_str()));
    }
}

void NvramTest::Settle() {
    SleepMS(1);
}

void NvramTest::WhileWritable(const I2CByteDevice& chip, const std::function<void()>& write) {
    bool isProtected = false;
    WriteProtectStep([&] { isProtected = chip.CheckWriteProtect(); });
    if (!isProtected) {
        write();
        return;
    }

    Restore protection([&] { WriteProtectStep([&] { chip.EnableWriteProtect(); }); });
    WriteProtectStep([&] {
        chip.DisableWriteProtect();
        Settle();
    });
    write();
    protection.Now();
}

/// Reports an error of the protect line as a failed write, with the cause in the message.
void NvramTest::WriteProtectStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const QuorError& error) {
        throw QuorError(readBackMismatch, "Write protect failed: " + error.GetCaption());
    }
}

void NvramTest::Show(const std::string& text) {
    PromptUser(text, Translate("OK"));
}
