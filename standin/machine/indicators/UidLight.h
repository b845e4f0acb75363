#pragma once

#include "machine/Model.h"
#include "machine/indicators/Lamp.h"
#include "machine/indicators/Line.h"

namespace sim {

/// The blue unit-ID light. Its button toggles it, the health driver switches it, and an output line of the
/// Pivrel chip makes it blink; two input lines report what it does.
struct UidLight final : Model {
    void Describe(Fields& fields) override;
    void Update() override;
    std::string Lights() const override;
    bool Operate(const std::vector<std::string>& words) override;

    /// Sets a steady state, as the health driver does: that also releases the blink line.
    void Switch(bool lit);

    bool on = false;
    bool buttonWorks = true;
    bool blinkWorks = true;
    Lamp lamp;

    std::uint8_t statusPort = 0x22;
    Line status{.mask = 0x01};
    Line blinkStatus{.mask = 0x02};
    std::uint8_t blinkPort = 0x23;
    Line blink{.mask = 0x02};

private:
    bool IsBlinking() const;
};

} // namespace sim
