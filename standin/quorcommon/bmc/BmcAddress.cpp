#include "quorcommon/bmc/BmcAddress.h"

#include <charconv>
#include <stdexcept>

namespace bmc {
namespace {

constexpr std::string_view inbandName = "inband";
constexpr std::string_view lanScheme = "lan://";

std::uint16_t ParsePort(std::string_view text) {
    unsigned port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port == 0 || port > 0xFFFF) {
        throw std::invalid_argument("the port '" + std::string(text) + "' is not a number from 1 to 65535");
    }
    return static_cast<std::uint16_t>(port);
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
    const std::size_t at = rest.rfind('@');
    if (at == std::string_view::npos || at == 0) {
        throw wrongForm("no user");
    }
    BmcAddress address;
    address.user = rest.substr(0, at);
    std::string_view hostAndPort = rest.substr(at + 1);
    if (const std::size_t colon = hostAndPort.rfind(':'); colon != std::string_view::npos) {
        try {
            address.port = ParsePort(hostAndPort.substr(colon + 1));
        } catch (const std::invalid_argument& error) {
            throw wrongForm(error.what());
        }
        hostAndPort = hostAndPort.substr(0, colon);
    }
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
    return std::string(lanScheme) + user + "@" + host + ":" + std::to_string(port);
}

} // namespace bmc
