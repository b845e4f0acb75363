/*
 * Runs ipmi_sim as a child process on the loopback, so that tests have a BMC to talk to. Start
 * writes its configuration into a new directory, launches it, waits until ipmitool gets an answer
 * and then connects to its console. Signals freeze, resume and kill the child; ipmitool reports
 * its sessions, and the console's debug text, gathered in watched_, shows the requests it
 * received. The steps of starting report failure as a text, and an empty text means success.
 */
#include "ipmi/bmc/IpmiSim.h"

#include "support/Child.h"
#include "support/Loopback.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr auto user = "cardel";
constexpr auto loopback = "127.0.0.1";
constexpr auto startUp = std::chrono::seconds(10);
constexpr int consoleWaitMs = 5000;
constexpr int consoleQuietMs = 200; // The BMC shows a request before it answers it.

/// A port on the loopback that nothing uses now, for UDP or TCP.
unsigned FreePort(int type) {
    const int probe = socket(AF_INET, type, 0);
    const unsigned port = BindToLoopback(probe);
    close(probe);
    return port;
}

// Letters and digits alone need no escaping between the quotes of lan.conf, and 16 characters is
// the most that an IPMI 1.5 password holds.
std::string NewPassword() {
    std::random_device random;
    std::string password;
    for (int i = 0; i < 16; ++i) {
        password += "abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
    }
    return password;
}

std::string Output(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> block{};
        while (const std::size_t read = std::fread(block.data(), 1, block.size(), pipe)) {
            output.append(block.data(), read);
        }
        // A command that fails loses even the output it gave, so callers can take an empty string
        // as failure.
        if (pclose(pipe) != 0) {
            output.clear();
        }
    }
    return output;
}

std::string Tail(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 500 ? all.substr(all.size() - 500) : all;
}

} // namespace

// Returns null with the reason in whyNot, or the running simulator with whyNot empty. On an early
// return the destructor of sim ends the child and removes the directory, as far as they exist by
// then.
std::unique_ptr<IpmiSim> IpmiSim::Start(std::string& whyNot, const Kind& kind) {
    std::unique_ptr<IpmiSim> sim(new IpmiSim);
    std::string pattern = (fs::temp_directory_path() / "ipmi-sim.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        whyNot = "cannot make a directory for it";
        return nullptr;
    }
    sim->directory_ = pattern;
    sim->port_ = FreePort(SOCK_DGRAM);
    sim->consolePort_ = FreePort(SOCK_STREAM);
    sim->password_ = NewPassword();
    sim->passwordFile_ = sim->directory_ / "password";
    std::ofstream(sim->passwordFile_) << sim->password_ << '\n';
    fs::permissions(sim->passwordFile_, fs::perms::owner_read | fs::perms::owner_write);
    std::ofstream lan(sim->directory_ / "lan.conf");
    lan << "name \"cardel\"\n"
        << "startlan 1\n"
        << "  addr " << loopback << ' ' << sim->port_ << "\n"
        << "  priv_limit admin\n"
        << "  allowed_auths_callback md5\n  allowed_auths_user md5\n"
        << "  allowed_auths_operator md5\n  allowed_auths_admin md5\n"
        << "  guid a123456789abcdefa123456789abcdef\n"
        << "endlan\n"
        << "console " << loopback << ' ' << sim->consolePort_ << "\n"
        << "user 2 true \"" << user << "\" \"" << sim->password_ << "\" admin 10 md5\n";
    if (kind.chassisControl) {
        // ipmi_sim takes Chassis Identify where a program carries out its chassis controls.
        const fs::path control = sim->directory_ / "chassis-control";
        std::ofstream(control) << "#!/bin/sh\nexit 0\n";
        fs::permissions(control, fs::perms::owner_all);
        lan << "chassis_control \"" << control.string() << "\"\n";
    }
    // Launch has ipmi_sim read this file, so the buffered text must be on disk before that.
    lan.close();
    std::istringstream firmware(kind.firmware);
    std::string major;
    std::string minor;
    firmware >> major >> minor;
    // The definitions precede the include so that the emulation file can use them. A firmware of
    // "2 10" gives major 2 and minor 10.
    std::ofstream(sim->directory_ / "bmc.cmd") << "define firmware_major \"" << major << "\"\n"
                                               << "define firmware_minor \"" << minor << "\"\n"
                                               << "include \"" << IPMI_SIM_EMULATION << "\"\n";
    fs::create_directory(sim->directory_ / "state");
    whyNot = sim->Launch();
    if (whyNot.empty()) {
        whyNot = sim->ConnectConsole();
    }
    if (!whyNot.empty()) {
        return nullptr;
    }
    return sim;
}

std::string IpmiSim::Launch() {
    const std::string conf = (directory_ / "lan.conf").string();
    const std::string state = (directory_ / "state").string();
    const std::string log = (directory_ / "ipmi_sim.log").string();
    const std::string emulation = (directory_ / "bmc.cmd").string();
    pid_ = StartChild({"ipmi_sim", "-c", conf, "-f", emulation, "-s", state, "-n"}, "/dev/null", log.c_str());
    if (pid_ < 0) {
        // 0 stands for no child. A negative pid must not stay here, as kill with -1 would signal
        // every process it may reach.
        pid_ = 0;
        return "ipmi_sim cannot be run (install the openipmi package)";
    }

    const auto deadline = std::chrono::steady_clock::now() + startUp;
    // An answer to ipmitool shows that the simulator is up and accepts the user and password. The
    // deadline is checked between attempts, so a slow last attempt can outlast it.
    while (Ipmitool("mc info").empty()) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // waitpid has reaped the child, so its pid may be given to another process, which Stop
            // must not kill.
            pid_ = 0;
            return "ipmi_sim ended at once: " + Tail(log);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return "ipmi_sim does not answer on " + Address() + " (is ipmitool installed?): " + Tail(log);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

std::string IpmiSim::ConnectConsole() {
    if (console_ >= 0) {
        close(console_);
    }
    console_ = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in console = Loopback(static_cast<std::uint16_t>(consolePort_));
    // Reading up to the first prompt proves that the console works and takes its greeting out of
    // the way of the first command's reply.
    if (console_ < 0 || connect(console_, reinterpret_cast<const sockaddr*>(&console), sizeof console) != 0 ||
        ReadConsole(true).empty()) {
        return "the console of ipmi_sim does not answer on port " + std::to_string(consolePort_);
    }
    return {};
}

// The child is dead before its directory goes, so it cannot write there again. The error code
// keeps remove_all from throwing out of a destructor.
IpmiSim::~IpmiSim() {
    if (console_ >= 0) {
        close(console_);
    }
    Stop();
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
}

void IpmiSim::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
}

// A stopped process keeps its sockets, so the kernel queues what is sent to it and the BMC handles
// it after Thaw. Stop works on a frozen child too, since SIGKILL needs no SIGCONT.
void IpmiSim::Freeze() {
    if (pid_ > 0) {
        kill(pid_, SIGSTOP);
    }
}

void IpmiSim::Thaw() {
    if (pid_ > 0) {
        kill(pid_, SIGCONT);
    }
}

bool IpmiSim::Restart() {
    // Closed first, so that the console's port is free again at once.
    close(console_);
    // Otherwise ConnectConsole would close this number a second time, when it may belong to
    // another file.
    console_ = -1;
    Stop();
    return Launch().empty() && ConnectConsole().empty();
}

// The query opens a session of its own, which is taken off: a reported 2 means 1. If ipmitool gets
// no answer, the empty field counts as 0 and the result is -1.
int IpmiSim::ActiveSessions() const {
    const int active = std::atoi(Field(Ipmitool("session info active"), "active sessions").c_str());
    return active - 1;
}

std::string IpmiSim::Address() const {
    return std::string("lan://") + user + "@" + loopback + ":" + std::to_string(port_);
}

// The password goes by file, which keeps it off the command line. One-second timeouts and few
// retries let a frozen BMC end in an empty result instead of a long wait.
std::string IpmiSim::Ipmitool(const std::string& arguments) const {
    return Output("ipmitool -I lanplus -C 3 -N 1 -R 2 -H " + std::string(loopback) + " -p " +
                  std::to_string(port_) + " -U " + user + " -f " + passwordFile_.string() + " " + arguments +
                  " 2>/dev/null");
}

std::string IpmiSim::Field(const std::string& output, const std::string& name) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        std::string key = line.substr(0, colon);
        // For a key of spaces alone the search gives npos, and npos + 1 is 0, so the whole key is
        // erased.
        key.erase(key.find_last_not_of(' ') + 1);
        if (key == name) {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            value.erase(value.find_last_not_of(" \r") + 1);
            return value;
        }
    }
    return {};
}

void IpmiSim::WatchRequests() {
    Console("debug msg");
    watched_.clear();
}

// Parses all the text since WatchRequests anew, so a later call returns the earlier requests
// again, and one whose text was cut off is completed then. A request without a response yet is
// left out.
std::vector<IpmiSim::Request> IpmiSim::Requests() {
    watched_ += ReadConsole(false);
    // Each request shows as "Receive message:", a line with its network function and command, one with its
    // sequence number, and its data; then "Response message:" with the BMC's time.
    std::vector<Request> requests;
    std::istringstream lines(watched_);
    std::optional<Request> open;
    bool inData = false;
    for (std::string line; std::getline(lines, line);) {
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        unsigned netFn = 0;
        unsigned command = 0;
        double seconds = 0;
        if (const std::size_t at = line.find("netfn=");
            at != std::string::npos &&
            std::sscanf(line.c_str() + at, "netfn=%x cmd=%x", &netFn, &command) == 2) {
            open = Request{netFn, command, {}, 0};
            inData = false;
        } else if (open && line.starts_with(" rq_lun=")) {
            inData = true;
        } else if (open && std::sscanf(line.c_str(), "Response message: %lf", &seconds) == 1) {
            open->answeredAt = seconds;
            requests.push_back(*open);
            open.reset();
        } else if (const std::size_t first = line.find_first_not_of(' ');
                   open && inData && first != std::string::npos) {
            // Data can span several lines, which are joined without their leading spaces.
            open->data += line.substr(first);
        }
    }
    return requests;
}

// Shares watched_ with Requests, so text that either of them has read counts for both.
int IpmiSim::SessionsActivated() {
    watched_ += ReadConsole(false);
    constexpr std::string_view activated = "Activate session: Session started";
    int count = 0;
    for (std::size_t at = watched_.find(activated); at != std::string::npos;
         at = watched_.find(activated, at + activated.size())) {
        ++count;
    }
    return count;
}

// The reply is not added to watched_; WatchRequests relies on this to start from empty text.
std::string IpmiSim::Console(const std::string& command) {
    const std::string line = command + "\n";
    if (write(console_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        return {};
    }
    return ReadConsole(true);
}

// Stops at the prompt "> " or after 5 s of silence, or, without untilPrompt, after 200 ms of
// silence. The limits apply to each wait, not to the whole read. The prompt is sought in all the
// text so far, so one split over two blocks is still found.
std::string IpmiSim::ReadConsole(bool untilPrompt) {
    std::string text;
    pollfd ready{.fd = console_, .events = POLLIN, .revents = 0};
    while (!(untilPrompt && text.ends_with("> ")) &&
           poll(&ready, 1, untilPrompt ? consoleWaitMs : consoleQuietMs) > 0) {
        std::array<char, 4096> block{};
        const ssize_t got = read(console_, block.data(), block.size());
        if (got <= 0) {
            break;
        }
        text.append(block.data(), static_cast<std::size_t>(got));
    }
    return text;
}
