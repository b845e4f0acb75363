#pragma once

#include "quorcommon/bmc/BmcAddress.h"
#include "quorcommon/bmc/BmcLink.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bmc {

/// Requests that a BMC answers over the LAN outside any session, in the IPMI 1.5 form that every BMC
/// takes for them: what it offers before a session is opened, and whether it answers at all.
class Sessionless {
public:
    /// Throws std::runtime_error where the host's name cannot be resolved.
    explicit Sessionless(const BmcAddress& address);
    Sessionless(const Sessionless&) = delete;
    Sessionless& operator=(const Sessionless&) = delete;
    ~Sessionless();

    /// The BMC's answer (the completion code, then the data), asked again every `retransmission` until
    /// `timeout` has passed; nothing where none came.
    std::optional<Reply> Ask(std::uint8_t netFn, std::uint8_t command, std::span<const std::uint8_t> data,
                             std::chrono::milliseconds timeout, std::chrono::milliseconds retransmission);

    /// The standard cipher suites that the channel offers for IPMI messages; nothing where the BMC does not
    /// answer. A BMC that refuses to tell is taken to offer suite 3, as every IPMI 2.0 BMC once had to.
    std::optional<std::vector<std::uint8_t>> CipherSuites(std::chrono::milliseconds timeout,
                                                          std::chrono::milliseconds retransmission);

    /// Whether the BMC answers within `timeout`, whatever it says.
    bool Answers(std::chrono::milliseconds timeout);

private:
    std::optional<Reply> Answer(std::span<const std::uint8_t> packet, std::uint8_t netFn,
                                std::uint8_t command) const;

    int socket_ = -1;
    std::uint8_t sequence_ = 0;
};

} // namespace bmc
