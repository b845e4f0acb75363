#include "thermal/monitor/FanSpeedDevice.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "common/HealthDriver.h"
#include "common/OptionalXml.h"
#include "framework/os/Files.h"
#include "host/Debug.h"
#include "host/Text.h"
#include "host/Time.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "thermal/monitor/FanSpeedTest.h"
#include "thermal/overtemp/Cooling.h"

#include <algorithm>
#include <cstdlib>

const char* const PWM_CONFIGURATION_FILE_NAME = "fanpwmconfig.xml";
const char* const PWM_CONFIGURATION_FLAG_FILE_NAME = "fanspeedflag.flg";

namespace {

constexpr std::uint8_t startBit = 0x01;
constexpr std::uint8_t manualControl = 0xE0;
constexpr std::array<std::uint8_t, HardwareMonitor::pwmCount> highDutyCycles{0xB3, 0xA3, 0xC7};
constexpr std::array<std::uint8_t, HardwareMonitor::pwmCount> normalDutyCycles{0x5C, 0x66, 0x80};

XmlObject Structure(std::string name, std::string caption) {
    XmlObject structure = XmlObject::WithTag(xmldef::structure);
    structure.SetAttribute(xmldef::name, std::move(name));
    structure.SetAttribute(xmldef::caption, std::move(caption));
    return structure;
}

const XmlObject* FindSavedConfiguration(const XmlObject& file, int pwm) {
    const XmlObject* structure =
        file.FindFirstMatch(xmldef::structure, strprintf("@name='pwmConfigurationRegister%d'", pwm));
    return structure != nullptr ? structure->FindFirstMatch(xmldef::property, "@name='pwmconfig'") : nullptr;
}

} // namespace

FanSpeedDevice::FanSpeedDevice(const std::string& name) : Persisted(name) {}

std::string FanSpeedDevice::GetClassName() const {
    return cardelxml::fanSpeed;
}

void FanSpeedDevice::DoID(XmlObject& idXml, bool catalog) {
    idXml.SetAttribute(xmldef::caption, Translate("Fan Speed"));
    idXml.SetAttribute(xmldef::description, Translate("Fan speed test device"));
    if (!catalog) {
        const int fans = GetNumberOfFans();
        idXml.AddProperty("available", Translate("Fans available for testing"), strprintf("%d ", fans));
        // Without the saved configuration, a run would write zeros over the real one.
        if (fans == 0 || !SavePwmConfiguration()) {
            return;
        }
    }
    AddTestAndId(std::make_unique<FanSpeedTest>(this), idXml);
}

bool FanSpeedDevice::SavePwmConfiguration() {
    if (!FileExists(PWM_CONFIGURATION_FLAG_FILE_NAME)) {
        return GetPwmConfigFromHW();
    }
    // A file that cannot be read is replaced, as a missing one is.
    if (const auto file = LoadOptionalXml(PWM_CONFIGURATION_FILE_NAME)) {
        return GetPwmConfigFromFile(*file);
    }
    return GetPwmConfigFromHW() && WritePwmConfigToFile();
}

bool FanSpeedDevice::GetPwmConfigFromHW() {
    try {
        WithMonitor([&] {
            dbgprintf("tccardel: HWM base address =  %x\n", hwmBaseAddress_);
            for (std::uint8_t pwm = 0; pwm < pwmCount; ++pwm) {
                pwmConfiguration_[pwm] = GetPWMConfiguration(pwm);
                dbgprintf("tccardel: PWM %d configuration =  %x\n", pwm, pwmConfiguration_[pwm]);
            }
        });
        return true;
    } catch (...) {
        dbgprintf("tccardel: PWM configuration save failed in FanSpeedDevice\n");
        return false;
    }
}

bool FanSpeedDevice::GetPwmConfigFromFile(const XmlObject& file) {
    bool complete = true;
    for (std::uint8_t pwm = 0; pwm < pwmCount; ++pwm) {
        if (const XmlObject* saved = FindSavedConfiguration(file, pwm)) {
            pwmConfiguration_[pwm] =
                LowByte(std::strtoul(saved->GetAttributeValue(xmldef::value).c_str(), nullptr, 16));
            dbgprintf("tccardel: Config %d from file = %x\n", pwm, pwmConfiguration_[pwm]);
        } else {
            complete = false;
        }
    }
    return complete;
}

bool FanSpeedDevice::WritePwmConfigToFile() const {
    XmlObject file = Structure("pwmConfigurationRegisters", "PWM Configuration Registers");
    file.SetAttribute(xmldef::techDetail, "1");
    for (std::uint8_t pwm = 0; pwm < pwmCount; ++pwm) {
        XmlObject saved = Structure(strprintf("pwmConfigurationRegister%d", pwm),
                                    strprintf("PWM Configuration Register %d", pwm));
        saved.AddProperty("pwmconfig", "PwmConfig", strprintf("%x", pwmConfiguration_[pwm]));
        file.AddObject(std::move(saved));
    }
    return file.SaveToFile(PWM_CONFIGURATION_FILE_NAME);
}

void FanSpeedDevice::forceFanSpeed(FanSpeedState speed) {
    RequireFacade();
    dbgprintf("tccardel: configs = %x  %x  %x\n", pwmConfiguration_[0], pwmConfiguration_[1],
              pwmConfiguration_[2]);
    WithMonitor([&] {
        const std::uint8_t savedLock = GetLockStartRegister();
        dbgprintf("tccardel: ready/start/lock register =  %x\n", savedLock);
        Restore lock([&] { SetLockStartRegister(savedLock); });

        SetLockStartRegister(WithBits(savedLock, startBit, false));
        for (std::uint8_t pwm = 0; pwm < pwmCount; ++pwm) {
            ProgramPwm(pwm, speed);
        }
        SetLockStartRegister(WithBits(savedLock, startBit, true));
        SleepMS(1000);
        CheckFanSpeeds(FanSpeedState::high);
        lock.Now();
    });
}

/// The duty cycles are written while the output is under manual control.
void FanSpeedDevice::ProgramPwm(std::uint8_t pwm, FanSpeedState speed) const {
    if (speed == FanSpeedState::high) {
        SetPWMConfiguration(pwm, WithBits(pwmConfiguration_[pwm], manualControl, true));
        SetDutyCycles(highDutyCycles);
    } else {
        SetDutyCycles(normalDutyCycles);
        SetPWMConfiguration(pwm, pwmConfiguration_[pwm]);
    }
}

void FanSpeedDevice::SetDutyCycles(const PwmBytes& dutyCycles) const {
    for (std::uint8_t pwm = 0; pwm < pwmCount; ++pwm) {
        SetPWMDutyCycle(pwm, dutyCycles[pwm]);
    }
}

void FanSpeedDevice::CheckFanSpeeds(FanSpeedState speed) const {
    dbgprintf("%s%s", debugPrefix, cooling::FanCheckLabel(speed));
    for (std::uint8_t fan = 0; fan < tachometerCount; ++fan) {
        if (cooling::IsFanInstalled(fan)) {
            const std::uint8_t low = GetFanTachLSB(fan);
            const std::uint8_t high = GetFanTachMSB(fan);
            dbgprintf("tccardel: Fan %d tach = %x\n", fan + 1, MakeWord(low, high));
        }
    }
}

std::uint8_t FanSpeedDevice::GetNumberOfFans() {
    return cooling::CountInstalledFans(debugPrefix, className);
}

void FanSpeedDevice::ReadAndWrite(ptstream& stream) {
    Device::ReadAndWrite(stream);
    std::vector counted(pwmConfiguration_.begin(), pwmConfiguration_.end());
    stream.Transfer(hwmBaseAddress_, counted);
    if (counted.size() != pwmCount) {
        stream.Fail("the PWM configuration is not three bytes");
    }
    std::ranges::copy(counted, pwmConfiguration_.begin());
}
