#include "power/usage/Smbios210test.h"

#include "common/CardelXml.h"
#include "host/Inventory.h"
#include "host/Platform.h"
#include "host/Translator.h"

#include <cstdlib>

namespace {

constexpr long defaultLowerBound = 100;
constexpr long defaultUpperBound = 600;
constexpr auto noValue = "???";

/// The text of the power-usage value, or `noValue`.
std::string record210valid() {
    return XmlObject(kryGetSmbiosInfo())
        .GetXpathValue("structure[@type='210']/property[@name='Power usage']/@value", noValue);
}

/// With or without "0x"; a text without digits gives 0.
std::uint32_t hex2int(const std::string& text) {
    return static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

} // namespace

Smbios210test::Smbios210test(Device* device) : Persisted(cardelxml::PowerUsageTest, device) {
    SetCaption(Translate("SMBIOS 210 power usage"));
    SetDescription(Translate("SMBIOS OEM system power usage test"));
    SetFlags({.quick = true, .complete = true, .singleThread = true});
}

void Smbios210test::SetParameters() {
    lowerBound_.Set(cardelxml::lowerthresholdOffset, Translate("Lower temperature boundary"),
                    Translate("Lower temperature boundary"), defaultLowerBound, 0, 0);
    AddParameter(&lowerBound_);
    upperBound_.Set(cardelxml::upperthresholdOffset, Translate("Upper temperature boundary"),
                    Translate("Upper Temperature boundary"), defaultUpperBound, 0, 0);
    AddParameter(&upperBound_);
}

void Smbios210test::ReadAndWrite(ptstream& stream) {
    Test::ReadAndWrite(stream);
    stream.Transfer(reserved_);
}

bool Smbios210test::DoRun(const XmlObject& /*request*/) {
    const std::string usage = record210valid();
    if (!kryIsFactory()) {
        return false;
    }
    if (usage == noValue || !IsWithinBounds(hex2int(usage))) {
        throw QuorError("SMBIOS 210 temperature out of range");
    }
    return true;
}

bool Smbios210test::IsWithinBounds(std::uint32_t usage) const {
    return usage >= static_cast<std::uint32_t>(lowerBound_.GetValue()) &&
           usage <= static_cast<std::uint32_t>(upperBound_.GetValue());
}
