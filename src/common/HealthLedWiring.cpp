/*
 * Turns a health LED's sysconf entry into bit masks and uses them on an output byte of the Pivrel
 * chip. Read builds the wiring, Show reads the byte, changes it with WithColor and writes it back,
 * and IsGreen tests the byte for two dark lines. No state of the chip is kept between calls.
 */
#include "common/HealthLedWiring.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "host/Errors.h"
#include "host/PivrelInterface.h"
#include "host/Text.h"

#include <exception>

HealthLedWiring HealthLedWiring::Read(const XmlObject& entry, HealthLed led, const char* deviceClass) {
    const bool internal = led == HealthLed::internal;
    const auto number = [&](const std::string& attribute) {
        try {
            // Base 16, so an ioBase of "10" means 16.
            return StringParseUtility::ParseLong(entry.GetAttributeValue(attribute), 16);
        } catch (const std::exception& error) {
            const std::string entryName = entry.GetAttributeValue(
                "name", internal ? cardelxml::internalhealthled : cardelxml::externalhealthled);
            throw QuorError(MessageFormatter::FormatMessage(
                "invalid {0} for {3} {1} ({2})", {attribute, entryName, error.what(), deviceClass}));
        }
    };
    const auto threeBits = [&](const char* suffix) {
        // Keeping three bits limits a bit number to 0 to 7, so its mask fits in a byte: 5 gives
        // the mask 0x20, and 9 is taken as 1.
        return LowByte(number((internal ? "Internal" : "External") + std::string(suffix)) & 7);
    };

    HealthLedWiring wiring;
    wiring.ioPort = LowByte(number("ioPort"));
    wiring.ioBase = LowWord(number("ioBase"));
    wiring.redMask = LowByte(1 << threeBits("RedLedBit"));
    wiring.redOn = threeBits("RedLedBitOn");
    wiring.amberMask = LowByte(1 << threeBits("AmberLedBit"));
    wiring.amberOn = threeBits("AmberLedBitOn");
    return wiring;
}

std::uint8_t HealthLedWiring::WithColor(std::uint8_t byte, LedColor color) const {
    const auto red = [&](std::uint8_t value, bool lit) {
        // The comparison serves both polarities: with `redOn` 0, lighting the line clears its bit
        // and darkening it sets the bit.
        return WithBits(value, redMask, lit == (redOn != 0));
    };
    const auto amber = [&](std::uint8_t value, bool lit) {
        return WithBits(value, amberMask, lit == (amberOn != 0));
    };

    // Where both lines share a bit, the outer step decides it.
    switch (color) {
    case LedColor::red:
        // With red on mask 0x01 lit by 1 and amber on mask 0x02 lit by 0, the byte 0xF0 becomes
        // 0xF1 and then 0xF3.
        return amber(red(byte, true), false);
    case LedColor::amber:
        return red(amber(byte, true), false);
    case LedColor::green:
        return red(amber(byte, false), false);
    }
    // Reached only by a value outside the enumeration, which leaves the byte as it was.
    return byte;
}

std::uint8_t HealthLedWiring::ReadOutput() const {
    return PivrelInterface().ReadGPOByteAt(ioPort, ioBase);
}

void HealthLedWiring::Show(LedColor color) const {
    PivrelInterface().WriteGPOByteAt(ioPort, ioBase, WithColor(ReadOutput(), color));
}

bool HealthLedWiring::IsGreen() const {
    const std::uint8_t byte = ReadOutput();
    const auto dark = [byte](std::uint8_t mask, std::uint8_t on) {
        return ((byte & mask) != 0) == (on == 0);
    };
    return dark(redMask, redOn) && dark(amberMask, amberOn);
}

void HealthLedWiring::ReadAndWrite(ptstream& stream) {
    // The order of the arguments is the order in the stream, so changing it would misread data
    // stored earlier.
    stream.Transfer(ioPort, redMask, redOn, amberMask, amberOn, ioBase);
}
