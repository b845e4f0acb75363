#pragma once

#include "framework/Device.h"

#include <cstdint>
#include <functional>

/// The Sorrel front-panel module: a character display with keys, run by a controller of its own.
class LCDDevice final : public Persisted<LCDDevice, Device> {
public:
    static constexpr auto className = "LCDDevice";

    using Progress = std::function<void(unsigned done, unsigned total)>;

    LCDDevice() = default;
    explicit LCDDevice(const std::string& name);

    /// Starts the module's loader.
    void Reset() const;

    /// A longer pulse on the reset line of type 1, and nothing else.
    static void ResetLCD();

    /// Sends the test program to a module that was just reset; false when its loader does not answer.
    static bool DownloadEmbeddedApplication(const Progress& progress);

    /// True when the program reports, within 30 seconds, that the user has pressed its keys.
    static bool Verify(const Progress& progress);

    std::string GetClassName() const override;
    void ReadAndWrite(ptstream& stream) override;

private:
    enum class ResetWiring : std::int32_t { type1 = 1, type2 = 2 };

    void DoID(XmlObject& idXml, bool catalog) override;

    static void Delay(std::uint64_t milliseconds);

    /// Waits a limited time for the module, and gives the last word read, whether it is ready or not.
    static std::uint16_t CheckReady();
    static void WriteLCDPort(std::uint16_t word);
    static std::uint16_t ReadLCDPort() { return CheckReady(); }

    ResetWiring lcdType_ = ResetWiring::type2;
};
