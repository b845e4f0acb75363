#pragma once

#include "machine/Model.h"
#include "machine/indicators/Lamp.h"
#include "machine/indicators/Line.h"

namespace sim {

/// A health LED on two output lines of the Pivrel chip. With both lines dark it is green.
struct HealthLight final : Model {
    void Describe(Fields& fields) override;
    std::string Lights() const override;

    std::string name = "Internal";
    std::uint8_t port = 0x20;
    Line red{.mask = 0x01};
    Line amber{.mask = 0x02};
    Lamp lamp;

private:
    std::string DrivenColor() const;
};

} // namespace sim
