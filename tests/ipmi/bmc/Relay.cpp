#include "ipmi/bmc/Relay.h"

#include "support/Loopback.h"

#include <algorithm>
#include <array>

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
constexpr std::uint8_t appNetFn = 0x06;
constexpr std::uint8_t getChannelCipherSuites = 0x54;

} // namespace

Relay::Relay(std::uint16_t bmcPort, Drops drops, std::chrono::milliseconds hold)
    : drops_(drops), hold_(hold), console_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)),
      bmc_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    port_ = BindToLoopback(console_);
    const sockaddr_in bmc = Loopback(bmcPort);
    connect(bmc_, reinterpret_cast<const sockaddr*>(&bmc), sizeof bmc);
    thread_ = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
}

Relay::~Relay() {
    thread_.request_stop();
    thread_.join();
    close(console_);
    close(bmc_);
}

Relay::Fate Relay::FateOf(const std::uint8_t* packet, std::size_t size) const {
    const bool isRmcpPlus = size > 5 && packet[4] == rmcpPlus;
    if (isRmcpPlus && packet[5] != 0) {
        return Fate::pass; // The steps of opening a session, or a message in one.
    }
    const std::size_t at = isRmcpPlus ? rmcpPlusMessage : ipmi15Message;
    const bool question =
        size > at + 5 && packet[at + 1] >> 2 == appNetFn && packet[at + 5] == getChannelCipherSuites;
    if (!question) {
        return Fate::pass;
    }
    if (isRmcpPlus ? drops_.rmcpPlus : drops_.ipmi15) {
        return Fate::drop;
    }
    return hold_ > std::chrono::milliseconds(0) ? Fate::hold : Fate::pass;
}

void Relay::Serve(const std::stop_token& stop) {
    sockaddr_in from{};
    socklen_t fromSize = 0;
    while (!stop.stop_requested()) {
        std::array<pollfd, 2> ready = {pollfd{.fd = console_, .events = POLLIN, .revents = 0},
                                       pollfd{.fd = bmc_, .events = POLLIN, .revents = 0}};
        if (poll(ready.data(), ready.size(), 10) < 0) {
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        for (; !waiting_.empty() && waiting_.front().due <= now; waiting_.pop_front()) {
            send(bmc_, waiting_.front().packet.data(), waiting_.front().packet.size(), 0);
        }
        std::array<std::uint8_t, 2048> packet{};
        if ((ready[0].revents & POLLIN) != 0) {
            fromSize = sizeof from;
            const ssize_t got = recvfrom(console_, packet.data(), packet.size(), 0,
                                         reinterpret_cast<sockaddr*>(&from), &fromSize);
            const auto size = static_cast<std::size_t>(std::max<ssize_t>(got, 0));
            switch (size == 0 ? Fate::drop : FateOf(packet.data(), size)) {
            case Fate::pass:
                send(bmc_, packet.data(), size, 0);
                break;
            case Fate::drop:
                dropped_ += size == 0 ? 0 : 1;
                break;
            case Fate::hold:
                waiting_.push_back({now + hold_, std::vector(packet.begin(), packet.begin() + got)});
                ++held_;
                break;
            }
        }
        if ((ready[1].revents & POLLIN) != 0) {
            const ssize_t got = recv(bmc_, packet.data(), packet.size(), 0);
            if (got > 0 && fromSize > 0) {
                sendto(console_, packet.data(), static_cast<std::size_t>(got), 0,
                       reinterpret_cast<const sockaddr*>(&from), fromSize);
            }
        }
    }
}
