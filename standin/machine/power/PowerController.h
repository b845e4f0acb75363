#pragma once

#include "machine/Buses.h"

namespace sim {

/// The power-management controller, reached over I2C, by the management processor's XML command and by
/// the BMC's Master Write-Read. Register 1 holds its version and register 3 its family.
struct PowerController final : I2CChip, XmlCommandService, IpmiResponder {
    void Describe(Fields& fields) override;

    std::uint8_t Read(std::uint8_t offset) override;
    void Write(std::uint8_t /*offset*/, std::uint8_t /*value*/) override {}
    std::string Execute(const std::string& command) override;
    std::optional<Response> Respond(std::uint8_t netFn, std::uint8_t command,
                                    std::span<const std::uint8_t> data) override;

    std::uint8_t version = 0x10;
    std::uint8_t family = 1;
    std::string user = "diags";
    std::string password = "qwzt5807";
};

} // namespace sim
