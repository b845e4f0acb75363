#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include <netinet/in.h>

/// A UDP relay on a loopback port of its own in front of a BMC on another, which drops the requests for the
/// cipher suites asked outside a session in the forms chosen, and holds those of the other forms for a while
/// before it passes them on: a BMC with IPMI 1.5 switched off, one that does not answer the question at all,
/// or one slow to answer it. It may also pass every answer of the BMC on late, as over a slow network. Each
/// console reaches the BMC through a socket of its own, so that the BMC's answers go back to the console that
/// asked, as they would without the relay.
class Relay {
public:
    struct Drops {
        bool ipmi15 = false;
        bool rmcpPlus = false;
    };

    Relay(std::uint16_t bmcPort, Drops drops, std::chrono::milliseconds hold = {},
          std::chrono::milliseconds late = {});
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;
    ~Relay();

    std::uint16_t Port() const { return port_; }

    /// The requests dropped so far.
    int Dropped() const { return dropped_; }

    /// The requests held so far.
    int Held() const { return held_; }

    /// The Open Session Requests passed on so far.
    int Openings() const { return openings_; }

private:
    enum class Fate : std::uint8_t { pass, drop, hold };

    /// A console, and the socket, connected to the BMC, through which it reaches it.
    struct Console {
        sockaddr_in address;
        int bmc;
    };

    /// A datagram passed on once its time has come: a request to the BMC, or an answer to a console.
    struct Waiting {
        int socket;
        std::optional<sockaddr_in> console;
        std::vector<std::uint8_t> packet;
    };

    Fate FateOf(const std::uint8_t* packet, std::size_t size) const;
    /// The socket to the BMC of the console at `address`, opened when it is first heard from.
    int BmcSocketOf(const sockaddr_in& address);
    /// How long to wait for a datagram: until the next one held is due, and 10 ms at most.
    int WaitMs() const;
    void Serve(const std::stop_token& stop);

    Drops drops_;
    std::chrono::milliseconds hold_;
    std::chrono::milliseconds late_;
    std::multimap<std::chrono::steady_clock::time_point, Waiting> waiting_; ///< By when each is due.
    int listening_ = -1; ///< Where the consoles send, and are answered.
    sockaddr_in bmc_{};
    std::vector<Console> consoles_;
    std::uint16_t port_ = 0;
    std::atomic<int> dropped_ = 0;
    std::atomic<int> held_ = 0;
    std::atomic<int> openings_ = 0;
    std::jthread thread_;
};
