#pragma once

#include "machine/Model.h"

namespace sim {

/// An environment variable of the system ROM.
struct RomVariable final : Model {
    void Describe(Fields& fields) override;

    std::string name;
    std::vector<std::uint8_t> bytes;
};

} // namespace sim
