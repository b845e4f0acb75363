#pragma once

#include "quorcommon/bmc/BmcAddress.h"
#include "quorcommon/bmc/BmcLink.h"
#include "quorcommon/bmc/Sessionless.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct ipmi_ctx;

namespace bmc {

/// A BMC reached with FreeIPMI: in-band through the kernel's IPMI device, or in one IPMI 2.0 session of
/// its own, which lives until the link is closed. A BMC has few sessions to give, so the link never holds
/// more than one.
class FreeIpmiLink final : public BmcLink {
public:
    /// Connects at once, over the LAN with the best cipher suite that the BMC offers. `password` is
    /// overwritten; the link keeps a copy, to open a new session with, which it clears when it is closed.
    /// Throws std::runtime_error, naming the address and the reason, when the BMC cannot be reached.
    FreeIpmiLink(const BmcAddress& address, std::string& password);
    ~FreeIpmiLink() override;

    /// Where the BMC has ended the session (it was reset, or gave the session up), a new one is opened and
    /// the request asked again, once. A BMC that grants none is lost: every later request fails at once
    /// rather than waiting out the timeout again. Once the program is ending (Ending), a request fails at
    /// once, and one that waits for the BMC then gives up; neither opens a new session.
    std::optional<Reply> Send(std::uint8_t netFn, std::uint8_t command,
                              std::span<const std::uint8_t> data) override;

    /// Gives the BMC its session back and clears the password. On a BMC that has stopped answering, it waits
    /// one retransmission interval for the BMC's answer to Close Session.
    void Close() override;

    /// The cipher suite of the session.
    std::uint8_t CipherSuite() const { return cipherSuite_; }

private:
    /// A text that is cleared when it ends.
    class Secret {
    public:
        explicit Secret(std::string& text);
        Secret(const Secret&) = delete;
        Secret& operator=(const Secret&) = delete;
        ~Secret();
        const char* Text() const { return text_.c_str(); }
        void Wipe();

    private:
        std::string text_;
    };

    struct ContextDeleter {
        void operator()(ipmi_ctx* context) const;
    };

    void OpenLan();
    int OpenSession();
    std::optional<Reply> Exchange(std::uint8_t netFn, std::uint8_t command,
                                  std::span<const std::uint8_t> data);
    std::optional<Reply> Ask(std::uint8_t netFn, std::uint8_t command, std::span<const std::uint8_t> data);
    bool Reopen();
    void KeepAlive(const std::stop_token& stop);

    const BmcAddress address_;
    Secret password_;
    std::unique_ptr<ipmi_ctx, ContextDeleter> context_;
    std::unique_ptr<Sessionless> outside_; ///< Over the LAN: what the BMC answers outside the session.
    std::uint8_t cipherSuite_ = 0;
    std::mutex mutex_; ///< The library's context serves one request at a time.
    std::condition_variable_any quiet_;
    std::chrono::steady_clock::time_point lastExchange_;
    bool open_ = false;
    bool lost_ = false;
    std::jthread keeper_; ///< Over the LAN: keeps the session from being given up while the host waits.
};

} // namespace bmc
