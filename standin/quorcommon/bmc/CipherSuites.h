#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bmc {

/// HMAC-SHA256, HMAC-SHA256-128 and AES-CBC-128: what current BMCs offer.
inline constexpr std::uint8_t sha256Suite = 17;
/// HMAC-SHA1, HMAC-SHA1-96 and AES-CBC-128: what older BMCs offer.
inline constexpr std::uint8_t sha1Suite = 3;

/// The standard cipher suites that a channel's cipher suite records name, each once, in their order. A record
/// is a start byte (C0h, or C1h for one of a vendor's own, whose number means nothing here), its number, and
/// the algorithms; a list cut short ends with its last whole number.
std::vector<std::uint8_t> StandardCipherSuites(std::span<const std::uint8_t> records);

/// The standard cipher suites of a channel's list, as far as it was read.
struct ListedSuites {
    std::vector<std::uint8_t> suites;
    bool whole = true; ///< Read to its end, so that it is what the BMC offers.

    bool operator==(const ListedSuites&) const = default;
};

/// The suite to open a session with: 17 where the BMC offers it, else 3. Throws std::runtime_error,
/// naming what it offers, where it offers neither.
std::uint8_t ChooseCipherSuite(const std::vector<std::uint8_t>& offered);

/// What a BMC that refused a session with each of `tried`, for want of the suite, refused: "the BMC refused
/// suites 3 (HMAC-SHA1, AES-CBC-128) and 17 (HMAC-SHA256, AES-CBC-128)".
std::string RefusedSuites(const std::vector<std::uint8_t>& tried);

/// The suites to ask for a session with, one after the other: from a whole list, the one that
/// ChooseCipherSuite chooses (and its refusal where it offers neither); from a list cut off, 17 or else 3
/// where the part read names it; otherwise, and without a list, 3 and then 17, as every IPMI 2.0 BMC once had
/// to offer 3.
std::vector<std::uint8_t> SuitesToAsk(const std::optional<ListedSuites>& listed);

} // namespace bmc
