// A host of the tests' own that loads the component, as a diagnostics host does, over a BMC on the LAN, and
// goes on running after it has ended the component. A program of its own: the other tests have the
// component linked in.

#include "ipmi/bmc/IpmiSim.h"
#include "ipmi/bmc/Relay.h"
#include "runner/Component.h"
#include "support/HostSignals.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>

#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using std::chrono::milliseconds;
using testing::HasSubstr;
using testing::Not;

char* Ignore(const char* /*event*/) {
    return nullptr;
}

std::size_t Entries(const char* directory) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory), {}));
}

std::size_t Threads() {
    return Entries("/proc/self/task");
}

std::size_t Descriptors() {
    return Entries("/proc/self/fd");
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The signal with which the host library ends its own waits, as it tells hosts.
int LinkSignal() {
    return SIGRTMIN + 4;
}

/// The link's signals that wait for the calling thread, which blocks them; taken.
int TakePendingLinkSignals() {
    sigset_t link;
    sigemptyset(&link);
    sigaddset(&link, LinkSignal());
    const timespec now{};
    int taken = 0;
    while (sigtimedwait(&link, nullptr, &now) == LinkSignal()) {
        ++taken;
    }
    return taken;
}

/// Whether the object whose code holds `address` is marked to stay loaded once it is loaded.
bool StaysLoaded(const void* address) {
    Dl_info info{};
    link_map* object = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) == 0 ||
        object == nullptr) {
        return false;
    }
    for (const ElfW(Dyn)* entry = object->l_ld; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_FLAGS_1) {
            return (entry->d_un.d_val & DF_1_NODELETE) != 0;
        }
    }
    return false;
}

class Host : public testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        sim = IpmiSim::Start(whyNot, {});
        if (sim == nullptr) {
            GTEST_SKIP() << "Skipped: no BMC to test against, because " << whyNot;
        }
        setenv("QUOR_BMC", sim->Address().c_str(), 1);
        setenv("QUOR_BMC_PASSWORD_FILE", sim->PasswordFile().c_str(), 1);
        setenv("QUOR_MACHINE", CARDEL_MACHINES "/bmc-lan.xml", 1);
        scratch = fs::temp_directory_path() / ("cardel-host-" + std::to_string(getpid()));
        fs::create_directory(scratch);
        fs::current_path(scratch);
    }

    void TearDown() override {
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(scratch);
    }

    /// Initializes the component, identifies the machine, and leaves it initialized.
    static void Identify(runner::Component& component) {
        component.Start("<configuration/>", Ignore);
        EXPECT_THAT(component.Execute("<id/>"), HasSubstr("name=\"BMC0\""));
    }

    std::unique_ptr<IpmiSim> sim;
    fs::path scratch;
};

TEST_F(Host, GivesTheBmcItsSessionBackWhenItEndsTheComponent) {
    const std::size_t threads = Threads();
    {
        runner::Component component(CARDEL_LIBRARY);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round + 1));
            Identify(component);
            EXPECT_EQ(sim->ActiveSessions(), 1) << "the BMC is reached";
            component.Stop("<configuration/>");
            EXPECT_EQ(sim->ActiveSessions(), 0);
            EXPECT_EQ(Threads(), threads) << "the session is no longer kept alive";
        }
        // Unloaded while it is still initialized.
        Identify(component);
        EXPECT_EQ(sim->ActiveSessions(), 1);
    }
    EXPECT_EQ(sim->ActiveSessions(), 0);
    EXPECT_EQ(Threads(), threads);
}

TEST_F(Host, GivesTheBmcItsSessionBackWhenItExitsWithTheComponentInitialized) {
    // A host of its own, which loads the component, reaches the BMC and exits without ending the component.
    const pid_t host = fork();
    if (host == 0) {
        runner::Component component(CARDEL_LIBRARY);
        component.Start("<configuration/>", Ignore);
        const bool reached = component.Execute("<id/>").find("name=\"BMC0\"") != std::string::npos;
        std::exit(reached ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(host, &status, 0), host);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the BMC was reached";
    EXPECT_EQ(sim->ActiveSessions(), 0);
}

TEST_F(Host, KeepsNothingFromRoundToRound) {
    const std::size_t threads = Threads();
    std::size_t descriptors = 0;
    {
        runner::Component component(CARDEL_LIBRARY);
        constexpr int rounds = 12;
        for (int round = 1; round <= rounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            Identify(component);
            component.Stop("<configuration/>");
            if (round == 2) {
                descriptors = Descriptors();
            }
        }
        EXPECT_EQ(Descriptors(), descriptors) << "no socket is kept from a round";
        EXPECT_EQ(Threads(), threads);
        EXPECT_EQ(sim->ActiveSessions(), 0);
    }
    EXPECT_LE(Descriptors(), descriptors) << "nor once the component is unloaded";
    EXPECT_EQ(Threads(), threads);
}

TEST_F(Host, ReachesInItsNextRoundABmcThatHungInTheLast) {
    runner::Component component(CARDEL_LIBRARY);
    component.Start("<configuration/>", Ignore);
    sim->Freeze();
    EXPECT_THAT(component.Execute("<id/>"), Not(HasSubstr("name=\"BMC0\""))) << "the BMC hangs";
    component.Stop("<configuration/>");
    sim->Thaw();
    Identify(component);
    component.Stop("<configuration/>");
}

TEST_F(Host, EndsTheComponentAtOnceWhileARequestWaitsOnAHungBmcAndGivesTheSessionBack) {
    const std::size_t threads = Threads();
    runner::Component component(CARDEL_LIBRARY);
    Identify(component);
    const int sessions = sim->ActiveSessions();
    sim->Freeze();
    // The session is kept alive 1.5 s after the last request, and that request now waits for the BMC.
    std::this_thread::sleep_for(milliseconds(2000));
    const auto ending = std::chrono::steady_clock::now();
    component.Stop("<configuration/>");
    EXPECT_LT(SecondsSince(ending), 1.5);
    EXPECT_EQ(Threads(), threads);
    sim->Thaw();
    // A BMC that goes on takes the Close Session that it was sent meanwhile.
    const auto thawed = std::chrono::steady_clock::now();
    while (sim->ActiveSessions() != sessions - 1 && SecondsSince(thawed) < 3) {
        std::this_thread::sleep_for(milliseconds(100));
    }
    EXPECT_EQ(sim->ActiveSessions(), sessions - 1);
}

TEST_F(Host, BoundsEveryWaitWhateverTheHostDoesWithItsSignals) {
    // A host that takes its signals in a thread of its own (sigwait, signalfd) blocks them in the others, the
    // thread that calls the component among them; a runtime may handle SIGURG itself, with which it preempts
    // its threads, and sees none of the link's interruptions.
    enum class Kind : std::uint8_t { asItComes, blocksEverySignal, handlesSigurg };
    for (const auto& [name, host] :
         {std::pair("a host that leaves its signals as they come", Kind::asItComes),
          std::pair("a host that blocks every signal", Kind::blocksEverySignal),
          std::pair("a host that handles SIGURG", Kind::handlesSigurg)}) {
        SCOPED_TRACE(name);
        int sessions = 0;
        std::thread calling([&] {
            sigset_t every;
            sigfillset(&every);
            if (host == Kind::blocksEverySignal) {
                pthread_sigmask(SIG_BLOCK, &every, nullptr);
            }
            const auto urgent =
                host == Kind::handlesSigurg ? std::make_unique<HostHandler>(SIGURG, SA_RESTART) : nullptr;
            runner::Component component(CARDEL_LIBRARY);
            // A BMC that hangs is waited for no longer than the 5 s timeout.
            component.Start("<configuration/>", Ignore);
            sim->Freeze();
            auto start = std::chrono::steady_clock::now();
            EXPECT_THAT(component.Execute("<id/>"), Not(HasSubstr("name=\"BMC0\"")));
            EXPECT_LT(SecondsSince(start), 5.5);
            component.Stop("<configuration/>");
            sim->Thaw();
            // Ending the component while the keep-alive waits on a BMC that hangs.
            Identify(component);
            sessions = sim->ActiveSessions();
            sim->Freeze();
            std::this_thread::sleep_for(milliseconds(2000));
            start = std::chrono::steady_clock::now();
            component.Stop("<configuration/>");
            EXPECT_LT(SecondsSince(start), 1.5);
            sim->Thaw();
            if (host == Kind::blocksEverySignal) {
                EXPECT_LE(TakePendingLinkSignals(), 1);
            }
            if (host == Kind::handlesSigurg) {
                EXPECT_EQ(urgent->Handled(), 0);
            }
        });
        calling.join();
        const auto thawed = std::chrono::steady_clock::now();
        while (sim->ActiveSessions() != sessions - 1 && SecondsSince(thawed) < 3) {
            std::this_thread::sleep_for(milliseconds(100));
        }
        EXPECT_EQ(sim->ActiveSessions(), sessions - 1) << "the session is given back";
    }
}

TEST_F(Host, ReachesTheBmcThroughTheSignalsOfTheHostsOwnTimer) {
    // Handled without SA_RESTART, as a profiler's timer is, on the thread that calls the component; behind
    // the relay every answer takes 20 ms, so that most of the signals come while the link waits.
    const HostHandler alarm(SIGALRM, 0);
    const Relay relay(sim->Port(), {}, {}, milliseconds(20));
    runner::Component component(CARDEL_LIBRARY);
    for (const std::string& address :
         {sim->Address(), "lan://cardel@127.0.0.1:" + std::to_string(relay.Port())}) {
        setenv("QUOR_BMC", address.c_str(), 1);
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(address + ", round " + std::to_string(round));
            {
                const ThreadTimer timer(SIGALRM, milliseconds(10));
                Identify(component);
                component.Stop("<configuration/>");
            }
            EXPECT_EQ(sim->ActiveSessions(), 0);
        }
    }
    EXPECT_GT(alarm.Handled(), 10) << "the host's signals came";
}

TEST_F(Host, LeavesTheHandlerOfItsSignalInCodeThatStaysLoaded) {
    {
        runner::Component component(CARDEL_LIBRARY);
        Identify(component);
        component.Stop("<configuration/>");
    }
    struct sigaction action {};
    ASSERT_EQ(sigaction(LinkSignal(), nullptr, &action), 0);
    if (action.sa_handler != SIG_DFL) {
        EXPECT_TRUE(StaysLoaded(reinterpret_cast<const void*>(action.sa_handler)));
    }
}

} // namespace
