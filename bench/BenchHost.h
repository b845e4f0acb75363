#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// A host for the benchmarks: the component, started on a machine in a scratch directory, reached
/// through its entry points alone. One at a time.
class BenchHost {
public:
    /// Installs the machine read from this text, enters a scratch directory and starts the component.
    explicit BenchHost(const std::string& machine);
    BenchHost(const BenchHost&) = delete;
    BenchHost& operator=(const BenchHost&) = delete;
    ~BenchHost();

    /// Sends the command and frees the answer, as a host that only looks at it does.
    void Send(const std::string& command);

    /// Sends the command and keeps a copy of the answer.
    std::string Answer(const std::string& command);

    /// The events of the commands sent from now on; the callback stops keeping them on Forget.
    void Record() { recording_ = true; }
    void Forget();
    const std::vector<std::string>& Events() const { return events_; }

private:
    static char* OnEvent(const char* event);

    std::filesystem::path previousDirectory_;
    std::filesystem::path scratchDirectory_;
    bool recording_ = false;
    std::vector<std::string> events_;
};

/// The text of a file in machines/.
std::string ShippedMachine(const std::string& fileName);
