#pragma once

#include "machine/Model.h"

namespace sim {

/// What kind of server this is, which drivers are loaded, and its processors. Every machine has one.
struct Platform final : Model {
    void Describe(Fields& fields) override;

    /// The processors that a thread may run on, a bit for each.
    std::uint64_t AvailableCpus() const;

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
    std::uint8_t processors = 1;
    std::uint8_t cpu = 0; ///< The processor that the component's thread runs on.
};

} // namespace sim
