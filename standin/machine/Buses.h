#pragma once

#include "machine/Model.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The ways in which the host library reaches a model. A model implements those that it answers on.

namespace sim {

/// Decodes I/O ports. A port that nothing decodes reads as all ones and drops writes.
class PortDevice {
public:
    virtual ~PortDevice() = default;

    virtual bool Decodes(std::uint16_t port) const = 0;

    // A byte access uses the low 8 bits.
    virtual std::uint16_t In(std::uint16_t port) = 0;
    virtual void Out(std::uint16_t port, std::uint16_t value) = 0;
};

/// A chip with byte registers on an I2C bus, behind whichever controller. Its Describe comes first in
/// that of a model derived from it.
class I2CChip : public Model {
public:
    /// The chip that answers at the address; null without one.
    static I2CChip* At(Machine& machine, std::uint8_t bus, std::uint8_t address);

    void Describe(Fields& fields) override;

    virtual std::uint8_t Read(std::uint8_t offset) = 0;
    virtual void Write(std::uint8_t offset, std::uint8_t value) = 0;

    std::uint8_t bus = 0;
    std::uint8_t address = 0;
    bool answers = true;
};

/// A power supply's chip on the Pivrel diagnosis channel. It is asked only while the channel is open.
class ChannelDevice {
public:
    virtual ~ChannelDevice() = default;

    virtual bool AnswersAt(std::uint8_t bus, std::uint8_t address) const = 0;

    /// Takes the request and fills the reply; false when it refuses. A one-byte request with a one-byte
    /// reply reads a FRU byte, and {offset, value} without a reply writes one.
    virtual bool WriteRead(std::uint8_t address, std::span<const std::uint8_t> request,
                           std::span<std::uint8_t> reply) = 0;
};

/// A service of the management processor.
class ThessaService {
public:
    virtual ~ThessaService() = default;

    /// False for a packet that is not for this service.
    virtual bool Transact(std::span<const std::uint8_t> request, std::span<std::uint8_t> response) = 0;
};

/// The management processor's XML command interpreter.
class XmlCommandService {
public:
    virtual ~XmlCommandService() = default;

    virtual std::string Execute(const std::string& command) = 0;
};

/// Answers some of the requests sent to the BMC. One that nothing answers gets "invalid command".
class IpmiResponder {
public:
    virtual ~IpmiResponder() = default;

    /// The completion code, then the data.
    using Response = std::vector<std::uint8_t>;

    /// Nothing for a request that is not for this model.
    virtual std::optional<Response> Respond(std::uint8_t netFn, std::uint8_t command,
                                            std::span<const std::uint8_t> data) = 0;
};

} // namespace sim
