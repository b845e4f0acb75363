/*
 * Turns the text that names a BMC into an address and back, and checks whether the user name and
 * password fit the limits of IPMI 2.0. Parsing works from the outside in: the scheme first, then
 * the user up to the last @, then the port after the last colon, and what is left is the host.
 * Each failure is reported with the whole text and the accepted forms.
 */
#include "quorcommon/bmc/BmcAddress.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

#include <freeipmi/freeipmi.h>

namespace bmc {
namespace {

constexpr std::string_view inbandName = "inband";
constexpr std::string_view lanScheme = "lan://";

std::uint16_t ParsePort(std::string_view text) {
    unsigned port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The number must fill the whole text, so "623x", an empty text and a sign are refused, as are
    // 0 and 65536.
    if (error != std::errc() || end != text.data() + text.size() || port == 0 || port > 0xFFFF) {
        throw std::invalid_argument("the port '" + std::string(text) + "' is not a number from 1 to 65535");
    }
    return static_cast<std::uint16_t>(port);
}

bool Ascii(std::string_view text) {
    // The cast matters where char is signed: bytes from 80h up would be negative there and pass as
    // ASCII.
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

BmcAddress BmcAddress::Parse(std::string_view text) {
    const auto wrongForm = [text](const std::string& why) {
        return std::invalid_argument("QUOR_BMC='" + std::string(text) + "': " + why +
                                     "; name 'inband' or 'lan://USER@HOST:PORT'");
    };
    if (text == inbandName) {
        BmcAddress address;
        address.inband = true;
        return address;
    }
    if (!text.starts_with(lanScheme)) {
        throw wrongForm("unknown kind of BMC");
    }
    const std::string_view rest = text.substr(lanScheme.size());
    // The last @ separates, so a user name may contain one: "a@b@host" is the user "a@b" on
    // "host".
    const std::size_t at = rest.rfind('@');
    if (at == std::string_view::npos || at == 0) {
        throw wrongForm("no user");
    }
    BmcAddress address;
    address.user = rest.substr(0, at);
    std::string_view hostAndPort = rest.substr(at + 1);
    // Without a colon the port keeps its default of 623; with one, a port must follow.
    if (const std::size_t colon = hostAndPort.rfind(':'); colon != std::string_view::npos) {
        try {
            address.port = ParsePort(hostAndPort.substr(colon + 1));
        } catch (const std::invalid_argument& error) {
            throw wrongForm(error.what());
        }
        hostAndPort = hostAndPort.substr(0, colon);
    }
    // A colon still left here means that the host had several, so a bare IPv6 address is refused.
    if (hostAndPort.empty() || hostAndPort.find_first_of(":/@ ") != std::string_view::npos) {
        throw wrongForm("no host name");
    }
    address.host = std::string(hostAndPort);
    return address;
}

std::string BmcAddress::ToText() const {
    if (inband) {
        return std::string(inbandName);
    }
    // The port is always written, so a text that left it out comes back with ":623".
    return std::string(lanScheme) + user + "@" + host + ":" + std::to_string(port);
}

std::string BmcAddress::TooLong(std::string_view password) const {
    struct Field {
        const char* name;
        std::string_view text;
        std::size_t most;
    };
    if (inband) {
        return {};
    }
    std::vector<Field> over;
    // The user name comes first, so when both are too long, over[0] is the user name and over[1]
    // the password, as the last message takes for granted.
    for (const Field& field : {Field{"user name", user, IPMI_MAX_USER_NAME_LENGTH},
                               Field{"password", password, IPMI_2_0_MAX_PASSWORD_LENGTH}}) {
        if (field.text.size() > field.most) {
            over.push_back(field);
        }
    }
    if (over.empty()) {
        return {};
    }
    // The bounds are in bytes, which are the characters of an ASCII text.
    const bool ascii = std::ranges::all_of(over, [](const Field& field) { return Ascii(field.text); });
    // One unit serves the whole message, so a single field beyond ASCII makes both lengths count
    // as bytes.
    const std::string unit = ascii ? " characters" : " bytes";
    if (over.size() == 1) {
        return std::string("the ") + over[0].name + " has " + std::to_string(over[0].text.size()) + unit +
               "; IPMI allows at most " + std::to_string(over[0].most);
    }
    // A user name of 17 and a password of 21 ASCII characters give "the user name has 17
    // characters and the password 21; IPMI allows at most 16 and 20".
    return "the user name has " + std::to_string(over[0].text.size()) + unit + " and the password " +
           std::to_string(over[1].text.size()) + "; IPMI allows at most " + std::to_string(over[0].most) +
           " and " + std::to_string(over[1].most);
}

} // namespace bmc
