#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <thread>
#include <vector>

/// A UDP relay on a loopback port of its own in front of a BMC on another, which drops the requests for the
/// cipher suites asked outside a session in the forms chosen, and holds those of the other forms for a while
/// before it passes them on: a BMC with IPMI 1.5 switched off, one that does not answer the question at all,
/// or one slow to answer it. It relays for one console at a time.
class Relay {
public:
    struct Drops {
        bool ipmi15 = false;
        bool rmcpPlus = false;
    };

    Relay(std::uint16_t bmcPort, Drops drops, std::chrono::milliseconds hold = {});
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;
    ~Relay();

    std::uint16_t Port() const { return port_; }

    /// The requests dropped so far.
    int Dropped() const { return dropped_; }

    /// The requests held so far.
    int Held() const { return held_; }

private:
    enum class Fate : std::uint8_t { pass, drop, hold };

    /// A request passed on once its time has come.
    struct Waiting {
        std::chrono::steady_clock::time_point due;
        std::vector<std::uint8_t> packet;
    };

    Fate FateOf(const std::uint8_t* packet, std::size_t size) const;
    void Serve(const std::stop_token& stop);

    Drops drops_;
    std::chrono::milliseconds hold_;
    std::deque<Waiting> waiting_; ///< In the order received, so in the order due.
    int console_ = -1;            ///< Where the console sends, and is answered.
    int bmc_ = -1;                ///< Connected to the BMC.
    std::uint16_t port_ = 0;
    std::atomic<int> dropped_ = 0;
    std::atomic<int> held_ = 0;
    std::jthread thread_;
};
