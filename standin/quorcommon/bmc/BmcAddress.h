#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bmc {

/// Where a real BMC is, as QUOR_BMC names it: "inband" for the kernel's IPMI device, or
/// "lan://USER@HOST:PORT" for IPMI 2.0 over the LAN, the port 623 when it is left out.
struct BmcAddress {
    static constexpr std::uint16_t standardPort = 623;

    /// Throws std::invalid_argument, saying what is wrong, for a text of another form.
    static BmcAddress Parse(std::string_view text);

    /// The form that Parse reads.
    std::string ToText() const;

    /// Over the LAN, why IPMI 2.0 cannot carry the user name or this password, which it bounds at 16 and
    /// 20 bytes: "the password has 21 characters; IPMI allows at most 20". Empty where both fit.
    std::string TooLong(std::string_view password) const;

    bool inband = false;
    std::string user;
    std::string host;
    std::uint16_t port = standardPort;
};

} // namespace bmc
