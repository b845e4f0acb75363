#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

/// A UDP relay on a loopback port of its own in front of a BMC on another, which drops the requests for the
/// cipher suites asked outside a session in the forms chosen: a BMC with IPMI 1.5 switched off, or one that
/// does not answer the question at all. It relays for one console at a time.
class Relay {
public:
    struct Drops {
        bool ipmi15 = false;
        bool rmcpPlus = false;
    };

    Relay(std::uint16_t bmcPort, Drops drops);
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;
    ~Relay();

    std::uint16_t Port() const { return port_; }

    /// The requests dropped so far.
    int Dropped() const { return dropped_; }

private:
    bool Drop(const std::uint8_t* packet, std::size_t size) const;
    void Serve(const std::stop_token& stop);

    Drops drops_;
    int console_ = -1; ///< Where the console sends, and is answered.
    int bmc_ = -1;     ///< Connected to the BMC.
    std::uint16_t port_ = 0;
    std::atomic<int> dropped_ = 0;
    std::jthread thread_;
};
