#pragma once

#include "host/Streams.h"
#include "host/XmlObject.h"

#include <cstdint>

/// The colours of a health LED; the numbers are also the buttons of its tests.
enum class LedColor : std::uint8_t { red = 0, amber = 1, green = 2 };

enum class HealthLed { internal, external };

/// Where the red and amber lines of a health LED lie in an output byte of the Pivrel chip. With both
/// lines dark the LED is green.
struct HealthLedWiring {
    std::uint8_t ioPort = 0;
    std::uint8_t redMask = 0;
    std::uint8_t redOn = 0; ///< Not zero: lit when the bit is 1.
    std::uint8_t amberMask = 0;
    std::uint8_t amberOn = 0;
    std::uint16_t ioBase = 0;

    /// Reads the LED's sysconf entry. The QuorError for a bad number names it and `deviceClass`.
    static HealthLedWiring Read(const XmlObject& entry, HealthLed led, const char* deviceClass);

    /// The output byte changed to show the colour, with its other bits kept.
    std::uint8_t WithColor(std::uint8_t byte, LedColor color) const;

    std::uint8_t ReadOutput() const;
    void Show(LedColor color) const;
    bool IsGreen() const;

    void ReadAndWrite(ptstream& stream);
};
