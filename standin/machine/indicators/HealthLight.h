#pragma once

#include "machine/Model.h"
#include "machine/indicators/Lamp.h"
#include "machine/indicators/Line.h"

#include <string>
#include <vector>

namespace sim {

/// A health LED on two output lines of the Pivrel chip. With both lines dark it is green.
struct HealthLight final : Model {
    void Describe(Fields& fields) override;
    void Update() override;
    std::string Lights() const override;

    std::string name = "Internal";
    std::uint8_t port = 0x20;
    Line red{.mask = 0x01};
    Line amber{.mask = 0x02};
    Lamp lamp;

    /// The colours that its lines showed, in order: "green", "red", "amber", "mixed" with both lit, or
    /// "off" without the chip. A write that keeps the colour adds nothing.
    std::vector<std::string> driven;

private:
    std::string DrivenColor() const;
};

} // namespace sim
