#pragma once

#include "machine/Model.h"

namespace sim {

/// What kind of server this is and which drivers are loaded. Every machine has one.
struct Platform final : Model {
    void Describe(Fields& fields) override;

    std::string productName;
    std::uint16_t machineId = 0;
    bool factory = false;
    bool diagsCD = false;
    bool online = true;
    bool healthDriver = false;
    bool healthDriverWrongVersion = false;
    bool tavrinDriver = false;
    bool ipmi = false;
    bool tavrin2WithIpmi = false;
    bool nesk100 = false;
    bool brannoc = false;
    bool series100 = false;
    bool pentrel = false;
    bool acpi = false;
};

} // namespace sim
