// A host of the tests' own that loads the component, as a diagnostics host does, over a BMC on the LAN, and
// goes on running after it has ended the component. A program of its own: the other tests have the
// component linked in.

#include "ipmi/bmc/IpmiSim.h"
#include "runner/Component.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>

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

} // namespace
