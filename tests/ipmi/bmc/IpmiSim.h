#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

/// ipmi_sim, a BMC that speaks IPMI over the LAN, on a loopback port of its own: the controller, sensors,
/// SEL and FRU data of emulation.cmd, and a user whose password is drawn afresh. Its console, where the
/// tests watch the requests, listens on another loopback port.
class IpmiSim {
public:
    /// What the BMC is like where a test needs another than the usual one.
    struct Kind {
        const char* firmware = "0x02 0x05"; ///< Major and minor revision, as Get Device ID gives them.
        bool chassisControl = false;        ///< Whether it takes Chassis Identify; without, it refuses.
    };

    /// A request as the BMC received it.
    struct Request {
        unsigned netFn;
        unsigned command;
        std::string data;  ///< In hexadecimal, as "00 02".
        double answeredAt; ///< Seconds on the BMC's clock.
    };

    /// Starts it and waits until it answers; null, with the reason in `whyNot`, where it cannot start.
    static std::unique_ptr<IpmiSim> Start(std::string& whyNot, const Kind& kind);

    IpmiSim(const IpmiSim&) = delete;
    IpmiSim& operator=(const IpmiSim&) = delete;
    ~IpmiSim();

    /// Ends it by its process id, at once: a BMC that stops answering.
    void Stop();

    /// Stops it where it is, as a BMC that hangs, and lets it go on: it then answers what came meanwhile.
    void Freeze();
    void Thaw();

    /// Ends it and starts it again, on the same port with the same state, as a BMC that is reset: it has
    /// forgotten every session. False where it does not answer again.
    bool Restart();

    /// The sessions that it counts as active, less the one that asks.
    int ActiveSessions() const;

    /// As QUOR_BMC names it.
    std::string Address() const;
    std::uint16_t Port() const { return static_cast<std::uint16_t>(port_); }
    const std::filesystem::path& PasswordFile() const { return passwordFile_; }
    const std::string& Password() const { return password_; }

    /// What ipmitool prints for these arguments against this BMC; empty where it fails.
    std::string Ipmitool(const std::string& arguments) const;

    /// The value of a "Name : value" line of ipmitool's output; empty without one.
    static std::string Field(const std::string& output, const std::string& name);

    /// Has the BMC show each request that it answers from now on.
    void WatchRequests();

    /// The requests answered since WatchRequests, in their order.
    std::vector<Request> Requests();

    /// The sessions that it has activated since WatchRequests, ipmitool's among them.
    int SessionsActivated();

private:
    IpmiSim() = default;

    /// Starts the process and waits until it answers; the reason where it cannot.
    std::string Launch();
    std::string ConnectConsole();

    /// What the console answers a command, up to its prompt.
    std::string Console(const std::string& command);
    std::string ReadConsole(bool untilPrompt);

    std::filesystem::path directory_;
    std::filesystem::path passwordFile_;
    std::string password_;
    unsigned port_ = 0;
    unsigned consolePort_ = 0;
    int console_ = -1;
    std::string watched_; ///< What the console has shown since WatchRequests.
    pid_t pid_ = 0;
};
