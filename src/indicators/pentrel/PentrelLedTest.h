#pragma once

#include "thermal/tavrin/TavrinTest.h"

#include <cstdint>
#include <optional>

/// Sets and clears the panel's LED test bit, and has the user confirm that the LEDs follow it.
class PentrelLedTest final : public Persisted<PentrelLedTest, TavrinTest> {
public:
    static constexpr auto className = "PentrelLedTest";

    PentrelLedTest() = default;
    explicit PentrelLedTest(Device* device);

    /// Finds the register and the bit in this machine's sysconf.
    void SetParameters() override;
    void ReadAndWrite(ptstream& stream) override;

private:
    bool DoRun(const XmlObject& request) override;
    void ReadEntry(XmlObject entry);
    void RequireYes(const char* question, const char* failure);

    std::string dataBaseAddr_;
    std::string dataOffset_;
    std::int32_t dataBit_ = 0;

    // Not stored: only what sysconf says at the start of a run may lead to a port.
    std::optional<std::uint16_t> base_;
    std::optional<std::uint16_t> offset_;
};
