#pragma once

#include "machine/Buses.h"

namespace sim {

/// The Sorrel display module. A reset starts its loader, which takes a program in the download protocol.
/// The program is not executed: one that arrived whole reports completion once its keys were pressed.
struct DisplayModule final : Model, PortDevice {
    void Describe(Fields& fields) override;

    bool Decodes(std::uint16_t port) const override;
    std::uint16_t In(std::uint16_t port) override;
    void Out(std::uint16_t port, std::uint16_t value) override;

    bool loaderWorks = true;
    bool keysWork = true;
    std::uint32_t keysAfterMs = 2000; ///< How long the person at the panel takes to press the keys.
    std::uint32_t busyMs = 0;         ///< How long it is not ready after each word; it loses any sent then.
    std::uint8_t resetRegister = 0x01;

    std::vector<std::uint16_t> received; ///< The words taken since the last reset, in order.

private:
    void DescribeReceived(Fields& fields);
    bool IsReady() const;
    bool IsSynchronised() const;
    bool HasWholeProgram() const;
    std::uint8_t Reply() const;

    bool loaderStarted_ = false;
    std::uint64_t lastWordMs_ = 0;
};

} // namespace sim
