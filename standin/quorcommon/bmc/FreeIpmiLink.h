#pragma once

#include "quorcommon/bmc/BmcAddress.h"
#include "quorcommon/bmc/BmcLink.h"
#include "quorcommon/bmc/Deadline.h"
#include "quorcommon/bmc/Ending.h"
#include "quorcommon/bmc/Sessionless.h"
#include "quorcommon/bmc/Signals.h"

#include <atomic>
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
    /// Throws std::runtime_error, naming the address and the reason, when the BMC cannot be reached, and once
    /// the program has begun to end, after giving back a session that it let the opening finish.
    FreeIpmiLink(const BmcAddress& address, std::string& password);
    ~FreeIpmiLink() override;

    /// Where the BMC has ended the session (it was reset, or gave the session up), a new one is opened and
    /// the request asked again, once. A BMC that grants none is lost: every later request fails at once
    /// rather than waiting out the timeout again. Once the program is ending (Ending) or the link is being
    /// closed, a request fails at once, and one that waits for the BMC then gives up; neither opens a new
    /// session. Its debug lines are written once the link is free again, so that a stream that cannot be
    /// written never holds up Close.
    std::optional<Reply> Send(std::uint8_t netFn, std::uint8_t command,
                              std::span<const std::uint8_t> data) override;

    /// Gives the BMC its session back and every resource of the link: the sockets, the library's context,
    /// the keep-alive thread and the password. A request that waits for the BMC meanwhile gives up at once,
    /// and a new session that is being opened is let finish within a grace, and given back too; on a BMC that
    /// has stopped answering, Close Session is waited for half a second at most, and the BMC takes the
    /// session back once it goes on. Any thread may call it, any number of times.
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

    /// While it lives, the thread that made it is in one of the library's calls, whose wait Close and the
    /// program's end interrupt, and which no signal of the host's interrupts (HostSignalsHeld). Made with the
    /// mutex held.
    class InLibrary {
    public:
        explicit InLibrary(FreeIpmiLink& link);
        InLibrary(const InLibrary&) = delete;
        InLibrary& operator=(const InLibrary&) = delete;
        ~InLibrary();

    private:
        FreeIpmiLink& link_;
        const Ending::Interruptible interruptible_;
        const HostSignalsHeld held_;
    };

    /// While it lives, the thread that made it opens a session, by `deadline`. The BMC counts the session
    /// from the request for it, and the library can give back only one that it has opened: so Close and the
    /// program's end let an opening finish within a grace, rather than interrupt it, and the session is then
    /// given back. Made with the mutex held.
    class Opening {
    public:
        Opening(FreeIpmiLink& link, const Deadline& deadline);
        Opening(const Opening&) = delete;
        Opening& operator=(const Opening&) = delete;
        ~Opening();

    private:
        FreeIpmiLink& link_;
        Deadline::Bound bound_;
        const HostSignalsHeld held_;
    };

    /// Whether requests are to give up: the program is ending, or the link is being closed.
    bool Ended() const;
    void InterruptWaiting();
    void GiveBackSession();

    void OpenLan();
    int OpenSession(const Deadline& deadline);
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
    std::string notes_; ///< Debug lines not yet written: nothing is written while the mutex is held.
    std::atomic<bool> closing_ = false;
    std::mutex waitingMutex_;
    const Ending::Interruptible* waiting_ = nullptr; ///< The thread in the library's calls, if any.
    Deadline::Bound* opening_ = nullptr;             ///< The bound of an opening under way, if any.
    std::jthread keeper_; ///< Over the LAN: keeps the session from being given up while the host waits.
};

} // namespace bmc
