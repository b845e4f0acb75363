#pragma once

#include "thermal/overtemp/OverTempBaseDevice.h"

/// A sensor chip on an I2C bus that cannot be tripped: its test only shows that it answers.
class OverTempDeviceGC final : public Persisted<OverTempDeviceGC, OverTempBaseDevice> {
public:
    static constexpr auto className = "OverTempDeviceGC";

    OverTempDeviceGC() = default;
    explicit OverTempDeviceGC(const std::string& name);

    void Initialize() override;
    bool forceOverTemp(bool interruptsOnly, int delaySeconds) override;
    void ReadAndWrite(ptstream& stream) override;

private:
    std::uint8_t ReadOffset(const XmlObject& entry, const char* attribute, const char* label) const;

    // The offsets of the chip's registers.
    std::uint8_t localtemp_ = 0;
    std::uint8_t remote1temp_ = 0;
    std::uint8_t remote2temp_ = 0;
    std::uint8_t lowlimit_ = 0;
    std::uint8_t hilimit_ = 0;
    std::uint8_t status_ = 0;

    std::int32_t reserved_ = 0; ///< Only holds its place in the stored record.
};
