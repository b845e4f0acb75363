// cardel-run's own ends and output, each in a process of its own: how a signal that comes as a run ends ends
// it, what an interrupted run still writes, and that each line goes out in one write.

#include "host/Debug.h"
#include "quorcommon/Output.h"
#include "quorcommon/bmc/Ending.h"
#include "quorcommon/bmc/RealBmc.h"
#include "runner/Interruption.h"
#include "support/Child.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

enum class Sent { nothing, toTheProgram, toTheEndingThread };

struct Ending {
    const char* what;
    int signal;
    Sent sent;
    bool ignoredByTheCaller;
    int endsBy; ///< The signal that ends the process, or 0 where it exits with status 0.
};

/// Sends the signal as the run ends, just before its Interruption ends, and exits 0 unless that signal ends
/// the process. Sent to the thread that ends the run, which blocks it, the signal is still waiting as the
/// Interruption ends, however the threads are scheduled.
[[noreturn]] void EndTheRun(const Ending& ending) {
    if (ending.ignoredByTheCaller) {
        std::signal(ending.signal, SIG_IGN);
    }
    {
        const runner::Interruption interruption;
        if (ending.sent == Sent::toTheProgram) {
            kill(getpid(), ending.signal);
        } else if (ending.sent == Sent::toTheEndingThread) {
            pthread_kill(pthread_self(), ending.signal);
        }
    }
    std::exit(0);
}

TEST(Interruption, ASignalThatComesAsTheRunEndsEndsItBySignal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Ending& ending : std::vector<Ending>{
             {"no signal", SIGTERM, Sent::nothing, false, 0},
             {"SIGTERM to the program", SIGTERM, Sent::toTheProgram, false, SIGTERM},
             {"SIGINT to the thread that ends the run", SIGINT, Sent::toTheEndingThread, false, SIGINT},
             {"SIGTERM to the thread that ends the run", SIGTERM, Sent::toTheEndingThread, false, SIGTERM},
             // The watcher is woken with SIGHUP at the end: the user's is not taken for it.
             {"SIGHUP to the program", SIGHUP, Sent::toTheProgram, false, SIGHUP},
             {"SIGHUP to the thread that ends the run", SIGHUP, Sent::toTheEndingThread, false, SIGHUP},
             {"SIGHUP that the caller ignores", SIGHUP, Sent::toTheProgram, true, 0},
             {"SIGINT that the caller ignores", SIGINT, Sent::toTheEndingThread, true, 0},
         }) {
        SCOPED_TRACE(ending.what);
        const int endsBy = ending.endsBy;
        EXPECT_EXIT(
            EndTheRun(ending),
            [endsBy](int status) {
                return endsBy == 0 ? WIFEXITED(status) && WEXITSTATUS(status) == 0
                                   : WIFSIGNALED(status) && WTERMSIG(status) == endsBy;
            },
            "");
    }
}

/// Interrupted with SIGTERM, and writes while the session is given back: as a debug text, as the runner's
/// line, and as a sanitizer's report, straight to the descriptor. The give-back waits for the thread that
/// connects to the BMC, which holds the connection as it reads the password from a pipe that is filled only
/// once all is written.
[[noreturn]] void WriteAsTheSessionIsGivenBack() {
    const std::string password = fs::temp_directory_path() / ("cardel-password-" + std::to_string(getpid()));
    unlink(password.c_str());
    if (mkfifo(password.c_str(), 0600) != 0) {
        std::abort();
    }
    setenv("QUOR_BMC", "lan://cardel@127.0.0.1:9", 1);
    setenv("QUOR_BMC_PASSWORD_FILE", password.c_str(), 1);
    EnableDebugOutput(true);
    const runner::Interruption interruption;
    std::thread([] {
        try {
            bmc::RealBmc::Named();
        } catch (...) { // The program is ending.
        }
    }).detach();
    const int pipe = open(password.c_str(), O_WRONLY | O_CLOEXEC); // Once the connecting thread reads it.
    unlink(password.c_str());
    dbgprintf("before the signal\n");
    kill(getpid(), SIGTERM);
    while (!bmc::Ending::Begun()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    dbgprintf("a debug text after it\n");
    WriteOut(stderr, "a line of the runner's after it\n");
    constexpr std::string_view report = "a sanitizer's report\n";
    if (write(STDERR_FILENO, report.data(), report.size()) < 0 || write(pipe, "password\n", 9) < 0) {
        std::abort();
    }
    for (;;) {
        pause();
    }
}

TEST(Interruption, WritesNothingOfItsOwnOnceInterruptedAndLeavesStandardErrorWhereItWas) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The report reaches standard error, right after the text written before the signal.
    EXPECT_EXIT(WriteAsTheSessionIsGivenBack(), testing::KilledBySignal(SIGTERM),
                testing::MatchesRegex(".*before the signal\na sanitizer's report\n"));
}

/// A scratch directory for the runner's files, gone with the test.
class RunnerOutput : public testing::Test {
protected:
    void SetUp() override {
        scratch_ = fs::temp_directory_path() / ("cardel-output-" + std::to_string(getpid()));
        fs::create_directories(scratch_);
    }

    void TearDown() override { fs::remove_all(scratch_); }

    /// What cardel-run writes to its standard output and error, one item for each write, for `arguments`
    /// and what the user types. Both go to one socket that keeps the bounds of each write.
    std::vector<std::string> Writes(const std::vector<std::string>& arguments,
                                    const std::string& typed) const {
        const fs::path input = scratch_ / "typed";
        std::ofstream(input) << typed;
        std::array<int, 2> ends{};
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends.data()) != 0) {
            ADD_FAILURE() << "no socket";
            return {};
        }
        std::vector<std::string> words = {CARDEL_RUN, "--dir", scratch_.string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        const pid_t child = StartChild(words, input.c_str(), ends[1]);
        close(ends[1]);
        std::vector<std::string> writes;
        std::array<char, 256 * 1024> write{};
        for (ssize_t got = 0; child > 0 && (got = recv(ends[0], write.data(), write.size(), 0)) > 0;) {
            writes.emplace_back(write.data(), static_cast<std::size_t>(got));
        }
        close(ends[0]);
        if (child > 0) {
            waitpid(child, nullptr, 0);
        }
        EXPECT_GT(child, 0) << "cardel-run could not be started";
        return writes;
    }

private:
    fs::path scratch_;
};

TEST_F(RunnerOutput, WritesEachLineWhole) {
    const std::string machines = CARDEL_MACHINES;
    struct Run {
        std::vector<std::string> arguments;
        std::string typed;
        std::string shows; ///< Part of the output, that shows the run went where it was meant to.
        /// The component's debug texts, each written as it stands, may leave a line to the next.
        bool debug = false;
    };
    for (const auto& [arguments, typed, shows, debug] : std::vector<Run>{
             {{"id"}, "", "    test cmosBatteryTest: "},
             {{"catalog"}, "", "      retries=1"},
             {{"--machine", machines + "/ailing.xml", "run"}, "", "\nFAILED   CMOS0"},
             {{"--machine", machines + "/ailing.xml", "diagnose"}, "", "\n         error: "},
             {{"--debug", "run", "CMOS0"}, "", "\nRandom seed: ", true},
             {{"--xml", "run", "CMOS0"}, "", "\n<testResult "},
             // A prompt, an action on the machine, an answer refused, and the end of the input.
             {{"run", "CommonHealthLED0", "commonhealthledtest"},
              "press uid\nnone of them\n",
              "> Give an option's number"},
             {{"send"}, "<getDiagVersion/>\n<getDiagVersion\n", "\ncardel-run: line 2: "},
             {{"run", "CMOS"}, "", "cardel-run: unknown device 'CMOS'"},
             {{"--help"}, "", "--debug"},
             {{"--no-such-option"}, "", "no-such-option"},
         }) {
        const std::vector<std::string> writes = Writes(arguments, typed);
        std::string run;
        std::string output;
        for (const std::string& argument : arguments) {
            run += " " + argument;
        }
        SCOPED_TRACE("cardel-run" + run);
        for (const std::string& write : writes) {
            // A prompt ends with the mark after which the user answers.
            const bool own = !debug || write.starts_with("Random seed: ") || write.starts_with("passed ");
            EXPECT_TRUE(!own || write.ends_with('\n') || write.ends_with("\n> ")) << "[" << write << "]";
            output += write;
        }
        EXPECT_NE(output.find(shows), std::string::npos) << output;
    }
}

} // namespace
