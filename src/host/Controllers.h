#pragma once

#include <cstdint>
#include <string>

/// A bus controller of the host. A transfer that nothing answers raises QuorError, unless its result
/// says so.
class Controller {
public:
    Controller() = default;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;
    virtual ~Controller();
};

/// A master of I2C buses. The sysconf entry of a chip gives its asic, byteSelect and masks.
class I2CController : public Controller {
public:
    std::uint8_t ReadByte(std::uint8_t asic, std::uint8_t bus, std::uint8_t device, std::uint8_t offset,
                          std::uint8_t byteSelect, std::uint8_t andMask, std::uint8_t orMask);
    void WriteByte(std::uint8_t asic, std::uint8_t bus, std::uint8_t device, std::uint8_t value,
                   std::uint8_t offset, std::uint8_t byteSelect, std::uint8_t andMask, std::uint8_t orMask);

    /// True when a chip answers at the address.
    bool ProbeDevice(std::uint8_t asic, std::uint8_t bus, std::uint8_t device, std::uint8_t offset,
                     std::uint8_t byteSelect, std::uint8_t andMask, std::uint8_t orMask);
};

class TrelmController final : public I2CController {};
class CSBController final : public I2CController {};
class ICHController final : public I2CController {};
class SaldinController final : public I2CController {};
class HealthController final : public I2CController {};

/// The registry of the machine's controllers, which it owns.
class ControllerORB {
public:
    /// Null when the machine has none of that name.
    Controller* FindController(const std::string& name);
};

ControllerORB& kryGetControllerORB();
