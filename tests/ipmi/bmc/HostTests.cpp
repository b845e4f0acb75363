// A host of the tests' own that loads the component, as a diagnostics host does, over a BMC on the LAN, and
// goes on running after it has ended the component. A program of its own: the other tests have the
// component linked in.

#include "ipmi/bmc/IpmiSim.h"
#include "runner/Component.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using testing::HasSubstr;

char* Ignore(const char* /*event*/) {
    return nullptr;
}

std::size_t Threads() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/task"), {}));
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

} // namespace
