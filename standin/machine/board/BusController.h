#pragma once

#include "machine/Model.h"

namespace sim {

/// Says that the host has the bus controller of that class name.
struct BusController final : Model {
    void Describe(Fields& fields) override;

    std::string name;
};

} // namespace sim
