#pragma once

#include "host/PivrelController.h"

#include <array>
#include <cstdint>

/// The caption of the error for a supply that cannot be reached, or does not answer rightly.
inline constexpr auto supplyCommunicationError = "Power supply communication error";

/// The two data bytes of a register, as they were received.
using RegisterData = std::array<std::uint8_t, 2>;

/// The frames of a supply's micro-controller, on an open diagnosis channel. Each exchange is tried five
/// times before it raises the communication error.
class SupplyMicroController {
public:
    SupplyMicroController(PivrelController& controller, std::uint8_t bus, std::uint8_t address)
        : controller_(controller), bus_(bus), address_(address) {}

    RegisterData ReadRegister(std::uint8_t number) const;
    RegisterData ReadEventLogRegister(std::uint8_t number) const;

private:
    /// The debug lines of a read that goes wrong.
    struct Complaints {
        const char* badReply;
        const char* rejected;
        const char* givingUp;
    };

    RegisterData Read(std::uint8_t number, const Complaints& complaints) const;
    void SelectEventLogRegister(std::uint8_t number) const;

    PivrelController& controller_;
    std::uint8_t bus_;
    std::uint8_t address_;
};
