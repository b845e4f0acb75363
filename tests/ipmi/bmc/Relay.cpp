/*
 * Carries UDP datagrams between consoles and a BMC on one thread. That thread owns the list of
 * consoles and the queue of delayed datagrams from its start until the destructor has joined it;
 * the counters are atomic because other threads may read them meanwhile. A round of the loop waits
 * for traffic, sends what has fallen due, takes the BMC's answers back to their consoles, and then
 * reads at most one datagram from a console, whose fate decides whether it is sent on, dropped or
 * queued.
 */
#include "ipmi/bmc/Relay.h"

#include "support/Loopback.h"

#include <algorithm>
#include <array>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// RMCP, then the session header: in the IPMI 1.5 form 10 bytes, in the RMCP+ form (authentication type 06h)
// 12, the second of which is the payload type (00h, an IPMI message). The message: the BMC's address, the
// network function, a checksum, the console's address, the sequence number and the command.
constexpr std::size_t rmcpPlusMessage = 16;
constexpr std::size_t ipmi15Message = 14;
constexpr std::uint8_t rmcpPlus = 0x06;
constexpr std::uint8_t openSessionRequest = 0x10; // The payload type, in its low six bits.
constexpr std::uint8_t appNetFn = 0x06;
constexpr std::uint8_t getChannelCipherSuites = 0x54;

} // namespace

Relay::Relay(std::uint16_t bmcPort, Drops drops, std::chrono::milliseconds hold,
             std::chrono::milliseconds late)
    : drops_(drops), hold_(hold), late_(late), listening_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)),
      bmc_(Loopback(bmcPort)) {
    port_ = BindToLoopback(listening_);
    // Started last, since Serve uses the listening socket, the BMC's address and the delays from
    // its first round on.
    thread_ = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
}

Relay::~Relay() {
    // The thread must have ended before the sockets are closed, as it polls them without a lock.
    // It sees the request within about 10 ms, the longest that one poll waits.
    thread_.request_stop();
    thread_.join();
    close(listening_);
    for (const Console& console : consoles_) {
        close(console.bmc);
    }
}

int Relay::BmcSocketOf(const sockaddr_in& address) {
    const auto known = std::ranges::find_if(consoles_, [&](const Console& console) {
        return console.address.sin_addr.s_addr == address.sin_addr.s_addr &&
               console.address.sin_port == address.sin_port;
    });
    if (known != consoles_.end()) {
        return known->bmc;
    }
    const int bmc = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Connecting a UDP socket fixes its peer: send needs no address, and recv takes datagrams from
    // the BMC's port alone.
    connect(bmc, reinterpret_cast<const sockaddr*>(&bmc_), sizeof bmc_);
    consoles_.push_back({address, bmc});
    return bmc;
}

Relay::Fate Relay::FateOf(const std::uint8_t* packet, std::size_t size) const {
    const bool isRmcpPlus = size > 5 && packet[4] == rmcpPlus;
    if (isRmcpPlus && packet[5] != 0) {
        return Fate::pass; // The steps of opening a session, or a message in one.
    }
    // Four bytes of RMCP and the session header come first: 4 + 12 = 16, or 4 + 10 = 14. In the
    // IPMI 1.5 form the network function is thus in byte 15, above the two bits of the LUN that
    // the shift removes, and the command in byte 19, so a question has at least 20 bytes.
    const std::size_t at = isRmcpPlus ? rmcpPlusMessage : ipmi15Message;
    const bool question =
        size > at + 5 && packet[at + 1] >> 2 == appNetFn && packet[at + 5] == getChannelCipherSuites;
    if (!question) {
        return Fate::pass;
    }
    // Dropping comes before holding: with ipmi15 set and a hold given, the 1.5 form is dropped and
    // the RMCP+ form held.
    if (isRmcpPlus ? drops_.rmcpPlus : drops_.ipmi15) {
        return Fate::drop;
    }
    return hold_ > std::chrono::milliseconds(0) ? Fate::hold : Fate::pass;
}

int Relay::WaitMs() const {
    using std::chrono::milliseconds;
    constexpr milliseconds most(10);
    if (waiting_.empty()) {
        return static_cast<int>(most.count());
    }
    // Rounded up, so that poll does not return just before the time and spin: 2.3 ms become 3. An
    // overdue datagram gives 0, as a negative timeout would make poll wait without end.
    const auto due =
        std::chrono::ceil<milliseconds>(waiting_.begin()->first - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp(due, milliseconds(0), most).count());
}

void Relay::Serve(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        std::vector<pollfd> ready = {{.fd = listening_, .events = POLLIN, .revents = 0}};
        for (const Console& console : consoles_) {
            ready.push_back({.fd = console.bmc, .events = POLLIN, .revents = 0});
        }
        if (poll(ready.data(), ready.size(), WaitMs()) < 0) {
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        // Datagrams due at the same instant leave in the order they were queued, which a multimap
        // keeps for equal keys.
        for (; !waiting_.empty() && waiting_.begin()->first <= now; waiting_.erase(waiting_.begin())) {
            const Waiting& due = waiting_.begin()->second;
            // A request has no console address; a null address with length 0 sends it to the peer
            // of its connected socket.
            const auto* console = due.console ? &*due.console : nullptr;
            sendto(due.socket, due.packet.data(), due.packet.size(), 0,
                   reinterpret_cast<const sockaddr*>(console), console != nullptr ? sizeof *console : 0);
        }
        std::array<std::uint8_t, 2048> packet{};
        // Entry 0 is the listening socket, so entry n belongs to console n - 1. This holds because
        // a new console is added only after this loop.
        for (std::size_t each = 1; each < ready.size(); ++each) {
            const Console& console = consoles_[each - 1];
            const ssize_t got =
                (ready[each].revents & POLLIN) != 0 ? recv(console.bmc, packet.data(), packet.size(), 0) : 0;
            if (got > 0 && late_ > std::chrono::milliseconds(0)) {
                // The bytes are copied, since the buffer is used again for the next datagram.
                waiting_.emplace(now + late_, Waiting{listening_, console.address,
                                                      std::vector(packet.begin(), packet.begin() + got)});
            } else if (got > 0) {
                sendto(listening_, packet.data(), static_cast<std::size_t>(got), 0,
                       reinterpret_cast<const sockaddr*>(&console.address), sizeof console.address);
            }
        }
        if ((ready[0].revents & POLLIN) == 0) {
            continue;
        }
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t got = recvfrom(listening_, packet.data(), packet.size(), 0,
                                     reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (got <= 0) {
            continue;
        }
        const auto size = static_cast<std::size_t>(got);
        const int bmc = BmcSocketOf(from);
        // The mask takes off the two flag bits above the payload type. The type is not 0, so
        // FateOf passes each request counted here.
        if (size > 5 && packet[4] == rmcpPlus && (packet[5] & 0x3F) == openSessionRequest) {
            ++openings_;
        }
        switch (FateOf(packet.data(), size)) {
        case Fate::pass:
            send(bmc, packet.data(), size, 0);
            break;
        case Fate::drop:
            ++dropped_;
            break;
        case Fate::hold:
            waiting_.emplace(now + hold_,
                             Waiting{bmc, std::nullopt, std::vector(packet.begin(), packet.begin() + got)});
            ++held_;
            break;
        }
    }
}
