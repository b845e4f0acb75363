#pragma once

#include "quorcommon/bmc/BmcAddress.h"
#include "quorcommon/bmc/BmcLink.h"
#include "quorcommon/bmc/CipherSuites.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bmc {

/// What a BMC tells over the LAN outside any session: the cipher suites it offers before a session is opened,
/// and whether it answers at all. A BMC may take the question in the IPMI 1.5 form only, or, with IPMI 1.5
/// switched off, in the RMCP+ form only (and answer the other with an error), so it is asked in both until
/// one of them gives the list, and from then on in that one.
class Sessionless {
public:
    using Clock = std::chrono::steady_clock;

    /// Throws std::runtime_error where the host's name cannot be resolved.
    explicit Sessionless(const BmcAddress& address);
    Sessionless(const Sessionless&) = delete;
    Sessionless& operator=(const Sessionless&) = delete;
    ~Sessionless();

    /// Part `listIndex` (0 to 63) of the channel's list of cipher suites for IPMI messages: the BMC's first
    /// answer (the completion code, then the data), asked again every `retransmission` until `deadline`.
    /// Nothing where none came, or once the program has begun to end.
    std::optional<Reply> AskCipherSuites(std::uint8_t listIndex, Clock::time_point deadline,
                                         std::chrono::milliseconds retransmission);

    /// The standard cipher suites that the channel offers for IPMI messages, each once, read part by part
    /// until `deadline`: a part that the BMC cannot give now (it is busy) is asked again, and a list not
    /// ended by then is taken as far as it was read, and marked so. Nothing where neither form gives the
    /// first part of a list within `firstAnswer`: a BMC that is silent, or that refuses to tell in both
    /// forms, or in the one it answers.
    std::optional<ListedSuites> CipherSuites(Clock::time_point deadline,
                                             std::chrono::milliseconds firstAnswer,
                                             std::chrono::milliseconds retransmission);

    /// Whether the BMC answers within `timeout`, whatever it says.
    bool Answers(std::chrono::milliseconds timeout);

private:
    enum class Form : std::uint8_t { ipmi15, rmcpPlus };

    struct Answered {
        Form form;
        Reply reply;
    };

    /// Which of the BMC's answers Ask returns. One that says "not now" (the BMC is busy) is asked again at
    /// the pace of the retransmission, unless any answer will do.
    enum class Until : std::uint8_t {
        anAnswer, ///< The first, whatever it says.
        /// The first part of a list: an error in one form is passed over while the other form may still give
        /// one, and is the answer only once both forms have given one such, or at the deadline.
        aList,
        /// A part, or an error that ends the list; nothing where the BMC still says "not now" at the
        /// deadline.
        anEnd,
    };

    /// AskCipherSuites, for the answer that `until` names.
    std::optional<Reply> Ask(std::uint8_t listIndex, Clock::time_point deadline,
                             std::chrono::milliseconds retransmission, Until until);

    /// The answer that `packet` holds to the request now asked, in a form in which it was asked; nothing for
    /// any other packet.
    std::optional<Answered> Answer(std::span<const std::uint8_t> packet) const;

    int socket_ = -1;
    std::uint8_t sequence_ = 0;
    std::optional<Form> form_; ///< The form in which the BMC has answered, once it has: asked in it alone.
};

} // namespace bmc
