#include "quorcommon/bmc/FreeIpmiLink.h"

#include "host/Debug.h"
#include "host/Text.h"
#include "quorcommon/Files.h"
#include "quorcommon/bmc/CipherSuites.h"
#include "quorcommon/bmc/Deadline.h"
#include "quorcommon/bmc/Ending.h"
#include "quorcommon/bmc/Signals.h"

#include <array>
#include <stdexcept>
#include <thread>
#include <vector>

#include <freeipmi/freeipmi.h>

namespace bmc {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// A LAN session gives up on a silent BMC after this long; the library's default is 20 s. The library
// notices the timeout only when it would send again, at growing intervals from the retransmission timeout:
// from its default of 1 s the 5 s timeout would last 6 s, from 1.25 s it sends again at 1.25 and 2.5 s and
// gives up at 5 s.
constexpr milliseconds sessionTimeout(5000);
constexpr milliseconds retransmissionTimeout(1250);
// The library also gives a session up once it has heard nothing from the BMC for the session timeout, even
// while nothing was asked, and so does the BMC after its own inactivity timeout. A request on a quiet
// session keeps it. Asked this soon, a request to a silent BMC still waits out the whole timeout, for the
// library counts from the last answer and looks at 2.5 s.
constexpr milliseconds keepAliveInterval(1500);
// How long the BMC is asked for its cipher suites before the session is opened without them, and how often.
constexpr milliseconds suitesFirstAnswer(1500);
constexpr milliseconds suitesRetransmission(500);
// What the session's opening keeps of the timeout, however slowly the list is read: two of the library's
// retransmission intervals, so that a datagram lost while it opens is sent again in time.
constexpr milliseconds openingKeeps = 2 * retransmissionTimeout;
// Whether a BMC that stopped answering in the session answers at all, and so may grant a new one.
constexpr milliseconds aliveTimeout(500);
// How long a BMC that has stopped answering is waited for as the session is given back.
constexpr milliseconds closeAnswer(500);
// How long an opening under way may go on once the link is closed or the program ends: the half second that
// the end of the program waits for the session to be given back. Close Session goes out as soon as it has
// opened.
constexpr milliseconds openingGrace = closeAnswer;
constexpr unsigned maximumMessage = 1024;

constexpr std::uint8_t appNetFn = 0x06;
constexpr std::uint8_t getDeviceId = 0x01;

bool SessionIsGone(int error) {
    switch (error) {
    case IPMI_ERR_SESSION_TIMEOUT:
    case IPMI_ERR_CONNECTION_TIMEOUT:
    case IPMI_ERR_DEVICE_NOT_OPEN:
        return true;
    default:
        return false;
    }
}

/// Why the BMC gave no session, where the library's own words leave out what matters; `tried`, the suites
/// that the session was asked for, where the BMC refused them all.
std::string Refusal(ipmi_ctx* context, const std::vector<std::uint8_t>& tried = {}) {
    switch (ipmi_ctx_errnum(context)) {
    case IPMI_ERR_PASSWORD_INVALID:
        // The BMC counts the session from its first step; the library stops at the step that shows the
        // password wrong, and has no way to tell the BMC so.
        return "password invalid; the BMC holds the session that this attempt began until its own timeout";
    case IPMI_ERR_BMC_BUSY:
        // What the library makes of the BMC's status "insufficient resources to create a session", and of a
        // busy BMC's completion codes.
        return "the BMC is busy or has no free session to give";
    case IPMI_ERR_IPMI_ERROR:
        // An answer that the library cannot read: a BMC whose sessions are all taken may answer the request
        // for one with the status alone.
        return "the BMC gives no session, most likely because it has no free session to give";
    case IPMI_ERR_CIPHER_SUITE_ID_UNAVAILABLE:
        // The library does not say which suite it asked for.
        return std::string(ipmi_ctx_errormsg(context)) + (tried.empty() ? "" : ": " + RefusedSuites(tried));
    default:
        return ipmi_ctx_errormsg(context);
    }
}

/// The debug lines that requests noted while they held the link, written once they no longer hold it.
void WriteNotes(const std::string& notes) {
    if (!notes.empty()) {
        dbgprintf("%s", notes.c_str());
    }
}

int OpenInband(ipmi_ctx* context) {
    const HostSignalsHeld held;
    ipmi_driver_type_t driver{};
    const int found = ipmi_ctx_find_inband(context, &driver, 0, 0, 0, nullptr, 0, 0);
    return found == 1 ? 0 : -1;
}

} // namespace

FreeIpmiLink::Secret::Secret(std::string& text) : text_(text) {
    WipeText(text);
}

FreeIpmiLink::Secret::~Secret() {
    Wipe();
}

void FreeIpmiLink::Secret::Wipe() {
    WipeText(text_);
    text_.clear();
}

void FreeIpmiLink::ContextDeleter::operator()(ipmi_ctx* context) const {
    ipmi_ctx_destroy(context);
}

FreeIpmiLink::FreeIpmiLink(const BmcAddress& address, std::string& password)
    : address_(address), password_(password), context_(ipmi_ctx_create()) {
    if (context_ == nullptr) {
        throw std::runtime_error("cannot start the IPMI library");
    }
    try {
        if (address_.inband) {
            if (OpenInband(context_.get()) < 0) {
                throw std::runtime_error(ipmi_ctx_errnum(context_.get()) == IPMI_ERR_SUCCESS
                                             ? "no IPMI device on this machine"
                                             : ipmi_ctx_errormsg(context_.get()));
            }
        } else {
            OpenLan();
        }
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("cannot reach the BMC at " + address_.ToText() + ": " + error.what());
    }
    open_ = true;
    if (Ending::Begun()) {
        GiveBackSession(); // Granted to an opening that the end of the program let finish.
        throw std::runtime_error("the program is ending");
    }
    lastExchange_ = steady_clock::now();
    if (!address_.inband) {
        keeper_ = OwnThread([this](const std::stop_token& stop) { KeepAlive(stop); });
    }
}

FreeIpmiLink::~FreeIpmiLink() {
    Close();
}

void FreeIpmiLink::OpenLan() {
    // One deadline for reaching the BMC, shared by the question for its suites and the session's opening, so
    // that a BMC that is silent, slow or endless costs no more than the timeout.
    const Deadline deadline(sessionTimeout);
    outside_ = std::make_unique<Sessionless>(address_);
    // Asked outside a session, which the suite is needed to open. A BMC that gives no list, or not all of it
    // in time, may still grant a session with a suite that it did not name.
    const auto listed =
        outside_->CipherSuites(deadline.At() - openingKeeps, suitesFirstAnswer, suitesRetransmission);
    const std::vector<std::uint8_t> suites = SuitesToAsk(listed);
    // Each refused for want of the suite, but the last, which may have been refused otherwise.
    std::vector<std::uint8_t> tried;
    for (const std::uint8_t suite : suites) {
        cipherSuite_ = suite;
        tried.push_back(suite);
        if (!deadline.Passed() && OpenSession(deadline) == 0) {
            return;
        }
        if (deadline.Passed() || ipmi_ctx_errnum(context_.get()) != IPMI_ERR_CIPHER_SUITE_ID_UNAVAILABLE) {
            break;
        }
    }
    // Cut short at the deadline, the library says only that it was interrupted.
    throw std::runtime_error(deadline.Passed() ? ipmi_ctx_strerror(IPMI_ERR_CONNECTION_TIMEOUT)
                                               : Refusal(context_.get(), tried));
}

int FreeIpmiLink::OpenSession(const Deadline& deadline) {
    const Opening opening(*this, deadline);
    if (Ended()) {
        return -1;
    }
    const std::string hostAndPort = address_.host + ":" + std::to_string(address_.port);
    const auto open = [&](unsigned workarounds) {
        return ipmi_ctx_open_outofband_2_0(
            context_.get(), hostAndPort.c_str(), address_.user.c_str(), password_.Text(), nullptr, 0,
            IPMI_PRIVILEGE_LEVEL_ADMIN, cipherSuite_, static_cast<unsigned>(sessionTimeout.count()),
            static_cast<unsigned>(retransmissionTimeout.count()), workarounds, 0);
    };
    // Asked for as the session is opened, the privilege is granted or refused before the session is active.
    // Asked for once it is, as the library otherwise does, a refusal leaves an active session at the BMC
    // that the library cannot close, and that holds one of its few slots until the BMC times it out: so that
    // way comes second.
    const int opened = open(IPMI_WORKAROUND_FLAGS_OUTOFBAND_2_0_OPEN_SESSION_PRIVILEGE);
    if (opened < 0 && ipmi_ctx_errnum(context_.get()) == IPMI_ERR_PRIVILEGE_LEVEL_CANNOT_BE_OBTAINED &&
        !Ended()) {
        return open(0);
    }
    return opened;
}

std::optional<Reply> FreeIpmiLink::Send(std::uint8_t netFn, std::uint8_t command,
                                        std::span<const std::uint8_t> data) {
    if (Ended()) {
        return std::nullopt;
    }
    std::optional<Reply> reply;
    std::string notes;
    {
        const std::scoped_lock lock(mutex_);
        reply = Exchange(netFn, command, data);
        notes = std::move(notes_);
    }
    WriteNotes(notes);
    return reply;
}

void FreeIpmiLink::Close() {
    closing_ = true;
    keeper_.request_stop();
    {
        std::unique_lock lock(mutex_, std::defer_lock);
        while (!lock.try_lock()) {
            InterruptWaiting();
            std::this_thread::sleep_for(Ending::Interruptible::again);
        }
        GiveBackSession();
        lost_ = true;
        // The library's copy of the password goes with its context.
        context_.reset();
        outside_.reset();
        password_.Wipe();
    }
    // Once the session is given back: a keep-alive thread that is held up writing its debug lines then holds
    // up only this.
    if (keeper_.joinable()) {
        keeper_.join();
    }
}

/// With the mutex held.
void FreeIpmiLink::GiveBackSession() {
    if (!open_) {
        return;
    }
    open_ = false;
    // Close Session is sent at once; a BMC that has stopped answering takes it once it goes on.
    const Deadline answered(closeAnswer);
    const Deadline::Bound bound(answered);
    const HostSignalsHeld held;
    ipmi_ctx_close(context_.get());
}

bool FreeIpmiLink::Ended() const {
    return closing_ || Ending::Begun();
}

void FreeIpmiLink::InterruptWaiting() {
    const std::scoped_lock lock(waitingMutex_);
    if (opening_ != nullptr) {
        opening_->CutShort();
    } else if (waiting_ != nullptr) {
        waiting_->Interrupt();
    }
}

FreeIpmiLink::InLibrary::InLibrary(FreeIpmiLink& link) : link_(link) {
    const std::scoped_lock lock(link_.waitingMutex_);
    link_.waiting_ = &interruptible_;
}

FreeIpmiLink::InLibrary::~InLibrary() {
    const std::scoped_lock lock(link_.waitingMutex_);
    link_.waiting_ = nullptr;
}

FreeIpmiLink::Opening::Opening(FreeIpmiLink& link, const Deadline& deadline)
    : link_(link), bound_(deadline, openingGrace) {
    const std::scoped_lock lock(link_.waitingMutex_);
    link_.opening_ = &bound_;
}

FreeIpmiLink::Opening::~Opening() {
    const std::scoped_lock lock(link_.waitingMutex_);
    link_.opening_ = nullptr;
}

/// With the mutex held.
std::optional<Reply> FreeIpmiLink::Exchange(std::uint8_t netFn, std::uint8_t command,
                                            std::span<const std::uint8_t> data) {
    if (lost_) {
        return std::nullopt;
    }
    const auto asked = steady_clock::now();
    if (auto reply = Ask(netFn, command, data)) {
        return reply;
    }
    if (Ended()) {
        lost_ = true; // The session is only to be given back now.
        return std::nullopt;
    }
    if (!SessionIsGone(ipmi_ctx_errnum(context_.get()))) {
        return std::nullopt;
    }
    // Given up at once, the session was only quiet for too long; after a wait, the BMC may have ended it, or
    // it may answer no more.
    const bool waited = steady_clock::now() - asked >= retransmissionTimeout;
    if (address_.inband || (waited && !outside_->Answers(aliveTimeout)) || !Reopen()) {
        lost_ = true;
        return std::nullopt;
    }
    auto reply = Ask(netFn, command, data);
    lost_ = !reply && (Ended() || SessionIsGone(ipmi_ctx_errnum(context_.get())));
    return reply;
}

/// One request in the session as it stands.
std::optional<Reply> FreeIpmiLink::Ask(std::uint8_t netFn, std::uint8_t command,
                                       std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> request = {command};
    request.insert(request.end(), data.begin(), data.end());
    std::array<std::uint8_t, maximumMessage> answer{};
    if (Ended()) {
        return std::nullopt;
    }
    // The answer starts with the command and the completion code.
    int length = -1;
    {
        const InLibrary inLibrary(*this);
        length = ipmi_cmd_raw(context_.get(), 0, netFn, request.data(), static_cast<unsigned>(request.size()),
                              answer.data(), static_cast<unsigned>(answer.size()));
    }
    lastExchange_ = steady_clock::now();
    if (length < 2) {
        notes_ += strprintf("The BMC did not answer 0x%02x 0x%02x: %s\n", netFn, command,
                            ipmi_ctx_errormsg(context_.get()));
        return std::nullopt;
    }
    return Reply(answer.begin() + 1, answer.begin() + length);
}

/// Ends the session that was lost and opens another; the BMC may still count the old one, so it is closed
/// first.
bool FreeIpmiLink::Reopen() {
    {
        const InLibrary inLibrary(*this);
        ipmi_ctx_close(context_.get());
    }
    open_ = OpenSession(Deadline(sessionTimeout)) == 0;
    notes_ += open_ ? strprintf("A new session with the BMC at %s is open\n", address_.ToText().c_str())
                    : strprintf("The BMC at %s grants no new session: %s\n", address_.ToText().c_str(),
                                Refusal(context_.get(), {cipherSuite_}).c_str());
    return open_;
}

void FreeIpmiLink::KeepAlive(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        const auto due = lastExchange_ + keepAliveInterval;
        if (lost_) {
            quiet_.wait(lock, stop, [] { return false; });
        } else if (steady_clock::now() < due) {
            quiet_.wait_until(lock, stop, due, [] { return false; });
        } else {
            Exchange(appNetFn, getDeviceId, {});
            std::string notes = std::move(notes_);
            lock.unlock();
            WriteNotes(notes);
            lock.lock();
        }
    }
}

} // namespace bmc
