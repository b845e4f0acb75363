#pragma once

#include "quorcommon/bmc/BmcAddress.h"
#include "quorcommon/bmc/BmcLink.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace bmc {

/// What a BMC tells over the LAN outside any session: the cipher suites it offers before a session is opened,
/// and whether it answers at all. A BMC may take the question in the IPMI 1.5 form only, or, with IPMI 1.5
/// switched off, in the RMCP+ form only, so it is asked in both until one of them is answered.
class Sessionless {
public:
    using Clock = std::chrono::steady_clock;

    /// Throws std::runtime_error where the host's name cannot be resolved.
    explicit Sessionless(const BmcAddress& address);
    Sessionless(const Sessionless&) = delete;
    Sessionless& operator=(const Sessionless&) = delete;
    ~Sessionless();

    /// Part `listIndex` (0 to 63) of the channel's list of cipher suites for IPMI messages: the BMC's answer
    /// (the completion code, then the data), asked again every `retransmission` until `deadline`. Nothing
    /// where none came, or once the program has begun to end.
    std::optional<Reply> AskCipherSuites(std::uint8_t listIndex, Clock::time_point deadline,
                                         std::chrono::milliseconds retransmission);

    /// The standard cipher suites that the channel offers for IPMI messages, each once, read part by part
    /// until `deadline`: a list still unread by then is taken as far as it was read. Nothing where the BMC
    /// does not answer the first part within `firstAnswer`. A BMC that refuses to tell is taken to offer
    /// suite 3, as every IPMI 2.0 BMC once had to.
    std::optional<std::vector<std::uint8_t>> CipherSuites(Clock::time_point deadline,
                                                          std::chrono::milliseconds firstAnswer,
                                                          std::chrono::milliseconds retransmission);

    /// Whether the BMC answers within `timeout`, whatever it says.
    bool Answers(std::chrono::milliseconds timeout);

private:
    enum class Form : std::uint8_t { ipmi15, rmcpPlus };

    /// Takes note of the form of the answer, to ask in it alone from then on.
    std::optional<Reply> Answer(const std::vector<std::uint8_t>& packet);

    int socket_ = -1;
    std::uint8_t sequence_ = 0;
    std::optional<Form> form_; ///< The form that the BMC has answered, once it has.
};

} // namespace bmc
