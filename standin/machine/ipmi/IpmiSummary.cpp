/*
 * Plays the sensors listed in the summary document by turning their readings and limits, given in
 * units, into raw IPMI bytes. Describe refuses conversion attributes that cannot be used. Respond
 * finds the property for the requested sensor, lets the machine's other responders answer first,
 * and else builds the reply with Reading or Thresholds. Both rely on Digitiser, which inverts the
 * sensor's conversion formula and encodes the result in its data format. Nothing is cached, so
 * each reply reflects the document as it stands.
 */
#include "machine/ipmi/IpmiSummary.h"

#include "host/Text.h"
#include "machine/Machine.h"
#include "machine/ipmi/Completion.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sim {
namespace {

const ModelKind<IpmiSummary> kind("ipmiSummary");

// Network function and command.
constexpr int getSensorThresholds = 0x0427;
constexpr int getSensorReading = 0x042D;

enum class DataFormat { unsigned_, onesComplement, twosComplement };

struct Factor {
    const char* name;
    int lowest;
    int highest;
    int fallback;
};

// y = (M x + B 10^K1) 10^K2, with the widths that a full sensor record gives them.
constexpr Factor m{"m", -512, 511, 1};
constexpr Factor b{"b", -512, 511, 0};
constexpr Factor bExponent{"bexponent", -8, 7, 0};
constexpr Factor rExponent{"rexponent", -8, 7, 0};

/// Nothing for a factor out of its range, or one that is no whole number.
std::optional<int> FactorOf(const XmlObject& sensor, const Factor& factor) {
    const std::string text = sensor.GetAttributeValue(factor.name);
    if (text.empty()) {
        return factor.fallback;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "1.5" stops at the point and is refused, as is "12x". A
    // missing attribute never gets here, as it takes the fallback above.
    if (error != std::errc() || end != text.data() + text.size() || value < factor.lowest ||
        value > factor.highest) {
        return std::nullopt;
    }
    return value;
}

std::optional<DataFormat> FormatOf(const XmlObject& sensor) {
    const std::string text = sensor.GetAttributeValue("format");
    if (text.empty() || text == "unsigned") {
        return DataFormat::unsigned_;
    }
    if (text == "1s") {
        return DataFormat::onesComplement;
    }
    if (text == "2s") {
        return DataFormat::twosComplement;
    }
    return std::nullopt;
}

/// How a sensor turns what it measures into its raw byte.
class Digitiser {
public:
    // Replaces unusable attributes with their defaults, so it can be built for any sensor;
    // reporting them is left to Describe, which calls the same parsers.
    explicit Digitiser(const XmlObject& sensor)
        : m_(FactorOf(sensor, m).value_or(m.fallback)), b_(FactorOf(sensor, b).value_or(b.fallback)),
          bExponent_(FactorOf(sensor, bExponent).value_or(bExponent.fallback)),
          rExponent_(FactorOf(sensor, rExponent).value_or(rExponent.fallback)),
          format_(FormatOf(sensor).value_or(DataFormat::unsigned_)) {}

    /// The raw byte of a value in units; nothing for a text without a number.
    std::optional<std::uint8_t> Raw(const std::string& text) const {
        const char* begin = text.c_str();
        char* end = nullptr;
        const double value = std::strtod(begin, &end);
        // strtod reads a leading number and ignores what follows, so "25 C" gives 25. An empty
        // text leaves end at begin, and "nan" or "inf" is caught by the finite check.
        if (end == begin || !std::isfinite(value)) {
            return std::nullopt;
        }
        const double offset = b_ * std::pow(10.0, bExponent_);
        // Solves the formula for x. With m=2, b=5, bexponent=1 and rexponent=-1, a value of 12
        // gives (120 - 50) / 2 = 35. A zero M would divide by zero, so it gives 0.
        const double raw = m_ == 0 ? 0 : std::round((value / std::pow(10.0, rExponent_) - offset) / m_);
        // Clamping comes before the cast because converting a double beyond int's range is
        // undefined. The range from -255 to 255 covers every format, so Encode still does the
        // final clipping.
        return Encode(static_cast<int>(std::clamp(raw, -255.0, 255.0)));
    }

private:
    /// Clipped to what the format can hold.
    std::uint8_t Encode(int raw) const {
        switch (format_) {
        case DataFormat::onesComplement: {
            const int clipped = std::clamp(raw, -127, 127);
            // A negative number is the inverted bits of its magnitude: -5 becomes 0xFA here, 0xFB
            // in two's complement and 0 as unsigned.
            return static_cast<std::uint8_t>(clipped < 0 ? ~static_cast<std::uint8_t>(-clipped) : clipped);
        }
        case DataFormat::twosComplement:
            return static_cast<std::uint8_t>(std::clamp(raw, -128, 127));
        case DataFormat::unsigned_:
            break;
        }
        return static_cast<std::uint8_t>(std::clamp(raw, 0, 255));
    }

    int m_;
    int b_;
    int bExponent_;
    int rExponent_;
    DataFormat format_;
};

IpmiResponder::Response Reading(const XmlObject& sensor) {
    constexpr std::uint8_t scanning = 0xC0;    // Event messages and scanning enabled.
    constexpr std::uint8_t unavailable = 0x20; // The reading is not valid.

    const auto raw = Digitiser(sensor).Raw(sensor.GetAttributeValue("reading"));
    if (!raw) {
        // Still completes with ok; the flag byte 0xE0 is what tells the caller to disregard the
        // zero reading.
        return {completion::ok, 0x00, scanning | unavailable, 0x00};
    }
    return {completion::ok, *raw, scanning, 0x00};
}

/// The six thresholds from lower non-critical to upper non-recoverable, after a mask of those that can
/// be read. Those that cannot read as 0.
IpmiResponder::Response Thresholds(const XmlObject& sensor) {
    constexpr std::size_t lowerCritical = 1;
    constexpr std::size_t upperCritical = 4;

    const Digitiser digitiser(sensor);
    // Zero-filled, so byte 0 already is the ok code and absent thresholds read as 0. With both
    // limits present the mask is 0x12 and the raw values sit in bytes 3 and 6.
    IpmiResponder::Response response(8, 0);
    std::uint8_t readable = 0;
    for (const auto& [attribute, index] :
         {std::pair{"lowerlimit", lowerCritical}, {"upperlimit", upperCritical}}) {
        if (const auto raw = digitiser.Raw(sensor.GetAttributeValue(attribute))) {
            readable |= static_cast<std::uint8_t>(1U << index);
            response[2 + index] = *raw;
        }
    }
    response[1] = readable;
    return response;
}

} // namespace

void IpmiSummary::Describe(Fields& fields) {
    Document::Describe(fields);
    // Checks every factor of every sensor rather than stopping at the first bad one, and runs
    // after the base class has described the document.
    for (const XmlObject* sensor : xml.FindMatchingObjects("property")) {
        for (const Factor& factor : {m, b, bExponent, rExponent}) {
            if (!FactorOf(*sensor, factor)) {
                fields.Refuse(strprintf("sensor %s: %s=\"%s\" is not a number from %d to %d",
                                        sensor->GetAttributeValue("sensornumber").c_str(), factor.name,
                                        sensor->GetAttributeValue(factor.name).c_str(), factor.lowest,
                                        factor.highest));
            }
        }
        if (!FormatOf(*sensor)) {
            fields.Refuse(strprintf("sensor %s: format=\"%s\" is none of unsigned, 1s and 2s",
                                    sensor->GetAttributeValue("sensornumber").c_str(),
                                    sensor->GetAttributeValue("format").c_str()));
        }
    }
}

std::optional<IpmiResponder::Response> IpmiSummary::Respond(std::uint8_t netFn, std::uint8_t command,
                                                            std::span<const std::uint8_t> data) {
    const int request = netFn << 8 | command;
    if ((request != getSensorReading && request != getSensorThresholds) || data.size() != 1) {
        return std::nullopt;
    }
    // Sensor numbers are matched as decimal text, so a request byte of 0x1A looks for '26'.
    const XmlObject* sensor =
        xml.FindFirstMatch("property", strprintf("@sensornumber='%u'", static_cast<unsigned>(data[0])));
    if (sensor == nullptr) {
        return std::nullopt;
    }
    for (IpmiResponder* other : GetMachine().All<IpmiResponder>()) {
        // Skipping itself prevents endless recursion. The first other responder with an answer
        // wins over the document.
        if (other != this) {
            if (auto response = other->Respond(netFn, command, data)) {
                return response;
            }
        }
    }
    return request == getSensorReading ? Reading(*sensor) : Thresholds(*sensor);
}

} // namespace sim
