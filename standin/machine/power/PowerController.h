#pragma once

#include "machine/board/RegisterChip.h"

namespace sim {

/// The power-management controller, reached over I2C, by the management processor's XML command and by
/// the BMC's Master Write-Read. Register 1 holds its version and register 3 its family; it ignores writes.
struct PowerController final : RegisterChip, XmlCommandService, IpmiResponder {
    PowerController();

    void Describe(Fields& fields) override;

    void Write(std::uint8_t /*offset*/, std::uint8_t /*value*/) override {}
    std::string Execute(const std::string& command) override;
    std::optional<Response> Respond(std::uint8_t netFn, std::uint8_t command,
                                    std::span<const std::uint8_t> data) override;

    std::uint8_t& Version() { return bytes[1]; }
    std::uint8_t& Family() { return bytes[3]; }

    /// What the XML command gives as the version; empty for the version register's nibbles.
    std::string xmlVersion;
    std::string user = "diags";
    std::string password = "qwzt5807";
};

} // namespace sim
