#include "quorcommon/bmc/Sessionless.h"

#include "quorcommon/bmc/CipherSuites.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <numeric>
#include <stdexcept>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bmc {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr std::uint8_t appNetFn = 0x06;
constexpr std::uint8_t getChannelCipherSuites = 0x54;
constexpr std::uint8_t thisChannel = 0x0E;
constexpr std::uint8_t ipmiPayload = 0x00;
constexpr std::uint8_t listByCipherSuite = 0x80;
constexpr std::uint8_t lastListIndex = 0x3F;
constexpr std::size_t recordsAtOnce = 16; // A shorter part of the list is its last.
constexpr std::uint8_t ok = 0x00;

// An RMCP header for IPMI that asks for no acknowledgement, then an IPMI 1.5 session header without a
// session: no authentication, sequence number 0, session 0.
constexpr std::array<std::uint8_t, 4> rmcpHeader = {0x06, 0x00, 0xFF, 0x07};
constexpr std::size_t sessionHeaderSize = 10;
constexpr std::size_t headersSize = rmcpHeader.size() + sessionHeaderSize;
constexpr std::uint8_t bmcAddress = 0x20;
constexpr std::uint8_t consoleAddress = 0x81; // A remote console's software ID.
constexpr std::size_t messageOverhead = 7;    // Addresses, functions, sequence, command and checksums.
constexpr std::size_t mostPacket = 512;

std::uint8_t Checksum(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint8_t>(-std::accumulate(bytes.begin(), bytes.end(), 0U));
}

bool Sums(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0U)) == 0;
}

std::vector<std::uint8_t> Packet(std::uint8_t netFn, std::uint8_t command, std::uint8_t sequence,
                                 std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> packet(rmcpHeader.begin(), rmcpHeader.end());
    packet.resize(headersSize, 0);
    packet.back() = static_cast<std::uint8_t>(messageOverhead + data.size());
    const std::size_t message = packet.size();
    packet.insert(packet.end(), {bmcAddress, static_cast<std::uint8_t>(netFn << 2)});
    packet.push_back(Checksum(std::span(packet).subspan(message)));
    const std::size_t body = packet.size();
    packet.insert(packet.end(), {consoleAddress, static_cast<std::uint8_t>(sequence << 2), command});
    packet.insert(packet.end(), data.begin(), data.end());
    packet.push_back(Checksum(std::span(packet).subspan(body)));
    return packet;
}

int Connected(const BmcAddress& address) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(address.port);
    if (const int error = getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found); error != 0) {
        throw std::runtime_error("cannot find the host " + address.host + ": " + gai_strerror(error));
    }
    int connected = -1;
    for (const addrinfo* each = found; each != nullptr && connected < 0; each = each->ai_next) {
        connected = socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC, each->ai_protocol);
        if (connected >= 0 && connect(connected, each->ai_addr, each->ai_addrlen) != 0) {
            close(connected);
            connected = -1;
        }
    }
    freeaddrinfo(found);
    if (connected < 0) {
        throw std::runtime_error("cannot reach the host " + address.host + ": " + std::strerror(errno));
    }
    return connected;
}

} // namespace

Sessionless::Sessionless(const BmcAddress& address) : socket_(Connected(address)) {}

Sessionless::~Sessionless() {
    close(socket_);
}

std::optional<Reply> Sessionless::Ask(std::uint8_t netFn, std::uint8_t command,
                                      std::span<const std::uint8_t> data, milliseconds timeout,
                                      milliseconds retransmission) {
    sequence_ = static_cast<std::uint8_t>((sequence_ + 1) % 64);
    const std::vector<std::uint8_t> request = Packet(netFn, command, sequence_, data);
    const auto deadline = steady_clock::now() + timeout;
    auto resend = steady_clock::now();
    for (auto now = resend; now < deadline; now = steady_clock::now()) {
        if (now >= resend) {
            // A datagram that is lost, or refused while the BMC starts, is sent again.
            send(socket_, request.data(), request.size(), MSG_NOSIGNAL);
            resend += retransmission;
        }
        const auto wait = std::chrono::ceil<milliseconds>(std::min(resend, deadline) - now);
        pollfd ready{.fd = socket_, .events = POLLIN, .revents = 0};
        if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) {
            continue;
        }
        std::array<std::uint8_t, mostPacket> packet{};
        const ssize_t got = recv(socket_, packet.data(), packet.size(), 0);
        if (got > 0) {
            if (auto reply = Answer(std::span(packet).first(static_cast<std::size_t>(got)), netFn, command)) {
                return reply;
            }
        }
    }
    return std::nullopt;
}

/// The reply that `packet` holds to the request now asked; nothing for any other packet.
std::optional<Reply> Sessionless::Answer(std::span<const std::uint8_t> packet, std::uint8_t netFn,
                                         std::uint8_t command) const {
    if (packet.size() < headersSize + messageOverhead + 1 || packet[3] != rmcpHeader[3] ||
        packet[rmcpHeader.size()] != 0 || packet.size() < headersSize + packet[headersSize - 1]) {
        return std::nullopt;
    }
    const auto message = packet.subspan(headersSize, packet[headersSize - 1]);
    if (message.size() < messageOverhead + 1 || message[0] != consoleAddress ||
        message[1] >> 2 != (netFn | 1U) || !Sums(message.first(3)) || message[3] != bmcAddress ||
        message[4] >> 2 != sequence_ || message[5] != command || !Sums(message.subspan(3))) {
        return std::nullopt;
    }
    return Reply(message.begin() + 6, message.end() - 1);
}

std::optional<std::vector<std::uint8_t>> Sessionless::CipherSuites(milliseconds timeout,
                                                                   milliseconds retransmission) {
    std::vector<std::uint8_t> records;
    for (std::uint8_t index = 0; index <= lastListIndex; ++index) {
        const std::array<std::uint8_t, 3> request = {thisChannel, ipmiPayload,
                                                     static_cast<std::uint8_t>(listByCipherSuite | index)};
        const auto reply = Ask(appNetFn, getChannelCipherSuites, request, timeout, retransmission);
        if (!reply) {
            return std::nullopt;
        }
        if (reply->front() != ok || reply->size() < 2) {
            if (index == 0) {
                return std::vector<std::uint8_t>{sha1Suite};
            }
            break;
        }
        records.insert(records.end(), reply->begin() + 2, reply->end());
        if (reply->size() - 2 < recordsAtOnce) {
            break;
        }
    }
    return StandardCipherSuites(records);
}

bool Sessionless::Answers(milliseconds timeout) {
    const std::array<std::uint8_t, 3> request = {thisChannel, ipmiPayload, listByCipherSuite};
    return Ask(appNetFn, getChannelCipherSuites, request, timeout, timeout / 2).has_value();
}

} // namespace bmc
