#include "quorcommon/bmc/CipherSuites.h"

#include <algorithm>
#include <stdexcept>

namespace bmc {
namespace {

constexpr std::uint8_t recordTag = 0xC0; // The two high bits of a record's start; the algorithms have others.
constexpr std::uint8_t standardRecord = 0xC0;
constexpr std::uint8_t vendorRecord = 0xC1;
constexpr std::size_t vendorNumberSize = 3; // A vendor record names its vendor after the suite's number.

bool StartsRecord(std::uint8_t byte) {
    return (byte & recordTag) == recordTag;
}

std::string Listed(const std::vector<std::uint8_t>& suites) {
    std::string list;
    for (const std::uint8_t suite : suites) {
        list += (list.empty() ? "" : ", ") + std::to_string(suite);
    }
    return list;
}

/// A suite that a session is asked for, by its number and what it means to a user.
std::string Named(std::uint8_t suite) {
    switch (suite) {
    case sha256Suite:
        return "17 (HMAC-SHA256, AES-CBC-128)";
    case sha1Suite:
        return "3 (HMAC-SHA1, AES-CBC-128)";
    default:
        return std::to_string(suite);
    }
}

/// 17 where the suites name it, else 3; nothing where they name neither.
std::optional<std::uint8_t> Preferred(const std::vector<std::uint8_t>& suites) {
    for (const std::uint8_t preferred : {sha256Suite, sha1Suite}) {
        if (std::ranges::find(suites, preferred) != suites.end()) {
            return preferred;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<std::uint8_t> StandardCipherSuites(std::span<const std::uint8_t> records) {
    std::vector<std::uint8_t> suites;
    std::size_t at = 0;
    while (at + 1 < records.size()) {
        const std::uint8_t start = records[at];
        if (!StartsRecord(start)) {
            ++at; // An algorithm of the record before.
            continue;
        }
        if (start == standardRecord && std::ranges::find(suites, records[at + 1]) == suites.end()) {
            suites.push_back(records[at + 1]);
        }
        at += 2 + (start == vendorRecord ? vendorNumberSize : 0);
    }
    return suites;
}

std::uint8_t ChooseCipherSuite(const std::vector<std::uint8_t>& offered) {
    if (const auto preferred = Preferred(offered)) {
        return *preferred;
    }
    throw std::runtime_error(
        "the BMC offers " +
        (offered.empty() ? std::string("no cipher suite") : "only cipher suites " + Listed(offered)) +
        ", not " + Named(sha256Suite) + " nor " + Named(sha1Suite));
}

std::string RefusedSuites(const std::vector<std::uint8_t>& tried) {
    std::string named;
    for (std::size_t at = 0; at < tried.size(); ++at) {
        named += (at == 0 ? "" : at + 1 == tried.size() ? " and " : ", ") + Named(tried[at]);
    }
    return "the BMC refused " + std::string(tried.size() == 1 ? "suite " : "suites ") + named;
}

std::vector<std::uint8_t> SuitesToAsk(const std::optional<ListedSuites>& listed) {
    if (listed && listed->whole) {
        return {ChooseCipherSuite(listed->suites)};
    }
    if (const auto preferred = listed ? Preferred(listed->suites) : std::nullopt) {
        return {*preferred};
    }
    return {sha1Suite, sha256Suite};
}

} // namespace bmc
