/*
 * Runs the tests of two simulated health LEDs that share one output byte, and of the Common device
 * that covers both. The machine's seed decides the order in which a run shows its colours, so most
 * checks go through many seeds, while user answers the prompts, either from the lamps or wrongly.
 * The constructor builds a machine with good wiring, and Build can replace it. The checks look at
 * verdicts, the output byte and the colours that the lights recorded.
 */
#include "machine/board/Pivrel.h"
#include "machine/indicators/HealthLight.h"
#include "support/ComponentFixture.h"
#include "support/LightWatcher.h"

#include <set>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr unsigned seeds = 60;
// An LED is green when neither of its lines is lit: bits 1 and 2, active high, are 0 here, and
// bits 4 and 5 are 1.
constexpr auto bothGreen = 0xB8; // Bits 4 and 5 are the active-low lines; bits 3 and 7 are not the LEDs'.

/// Two LEDs in one output byte: the internal one active high, the external one active low.
class HealthLeds : public ComponentFixture {
protected:
    HealthLeds() {
        user = AnswerFromLights;
        Build("1800");
    }

    static XmlObject Build(const std::string& externalBase) {
        UseMachine(R"(<platform tavrinDriver="1"/><pivrel/>
            <healthLed name="Internal" port="0x30" redMask="0x02" amberMask="0x04"/>
            <healthLed name="External" port="0x30" redMask="0x10" redActiveLow="1"
                       amberMask="0x20" amberActiveLow="1"/>
            <unprobedDevices>
              <APPARATUS name="InternalHealthLED" ioPort="30" ioBase="1800" InternalRedLedBit="9"
                         InternalRedLedBitOn="2" InternalAmberLedBit="A" InternalAmberLedBitOn="1"/>
              <APPARATUS name="ExternalHealthLED" ioPort="30" ExternalRedLedBit="4" ExternalRedLedBitOn="8"
                         ExternalAmberLedBit="5" ExternalAmberLedBitOn="0" ioBase=")" +
                   externalBase + R"("/></unprobedDevices>)");
        // Set after UseMachine, which brings a new machine with its own output byte, and before
        // the component identifies it.
        Output() = bothGreen;
        return Identify();
    }

    static std::uint8_t& Output() { return Machine().Get<sim::Pivrel>().outputs.at(0x30); }

    static std::string Run(const std::string& led) {
        std::string test = led + "healthledtest";
        test[0] = static_cast<char>(std::tolower(test[0]));
        return Verdict(RunTest(led + "HealthLED0", test, {{"retries", "0"}}));
    }

    /// The different sequences of answers that the runs of all seeds needed.
    std::set<std::string> OrdersOfPassingRuns(const std::string& led) {
        std::set<std::string> orders;
        std::string order;
        // Holds a reference to the local order, so user must be set back before the function
        // returns.
        user = [&order](const XmlObject& prompt) {
            std::string answer = AnswerFromLights(prompt);
            order += answer;
            return answer;
        };
        for (unsigned seed = 0; seed < seeds; ++seed) {
            Machine().Seed(seed);
            order.clear();
            EXPECT_EQ(Run(led), "passed") << led << " " << order;
            EXPECT_EQ(Output(), bothGreen);
            orders.insert(order);
        }
        user = AnswerFromLights;
        return orders;
    }
};

TEST_F(HealthLeds, PassInEveryOrderWithTheWiringThatWasStored) {
    SaveAndReadBack();
    for (const char* led : {"Internal", "External"}) {
        // Three colours can come in 3! = 6 orders, and 60 seeds must bring up all of them. The set
        // is sorted, so they are listed in that order. The Common test takes two answers, which
        // leaves two orders.
        EXPECT_THAT(OrdersOfPassingRuns(led), ElementsAre("012", "021", "102", "120", "201", "210"));
    }
    EXPECT_THAT(OrdersOfPassingRuns("Common"), ElementsAre("01", "10"));
}

TEST_F(HealthLeds, AStuckLedFailsInEveryOrder) {
    for (sim::HealthLight* led : Machine().All<sim::HealthLight>()) {
        for (const char* color : {"red", "amber", "green", "off"}) {
            led->lamp.stuck = color;
            for (unsigned seed = 0; seed < seeds / 4; ++seed) {
                Machine().Seed(seed);
                EXPECT_EQ(Run(led->name), "failed: " + led->name + " health led test failed") << color;
                EXPECT_THAT(Run("Common"), HasSubstr("health led test failed")) << color;
            }
        }
        // Without this, the lamp would stay stuck while the other LED is tested, and Common could
        // fail because of the wrong one.
        led->lamp.stuck.clear();
    }
}

TEST_F(HealthLeds, AWrongAnswerLeavesOneLedAsItIsButTheCommonTestEndsGreen) {
    std::vector<int> shown;
    user = [&](const XmlObject&) {
        shown.push_back(Output());
        return "3";
    };
    for (unsigned seed = 0; seed < 8; ++seed) {
        Machine().Seed(seed);
        shown.clear();
        EXPECT_NE(Run("Internal"), "passed");
        // Exactly one prompt came, and the output is still what it was when that prompt was
        // answered.
        EXPECT_THAT(shown, ElementsAre(Output()));

        EXPECT_NE(Run("Common"), "passed");
        EXPECT_EQ(Output(), bothGreen);
    }
}

TEST_F(HealthLeds, EachKeepsTheColoursItShowedInASavedMachine) {
    for (sim::HealthLight* led : Machine().All<sim::HealthLight>()) {
        led->driven.clear();
    }
    EXPECT_EQ(Run("Common"), "passed");
    Machine().Get<sim::HealthLight>(0).lamp.stuck = "red"; // What the lines do, not what the lamp shows.
    sim::Machine::Install(sim::Machine::FromText(Machine().ToText(), "saved machine"));
    // The lights are fetched again, since Install has replaced the machine that held the earlier
    // ones.
    for (sim::HealthLight* led : Machine().All<sim::HealthLight>()) {
        EXPECT_THAT(led->driven, ElementsAre("green", "amber", "green")) << led->name;
    }

    // A machine is saved as it stands after the last write, with no access to follow it.
    Machine().Get<sim::HealthLight>(0).driven.clear();
    Output() = 0x06; // Both lines of the internal LED lit.
    EXPECT_THAT(Machine().ToText(), HasSubstr(R"(driven="mixed")"));
}

TEST_F(HealthLeds, AHostErrorInTheCommonTestNamesTheLedOfItsStage) {
    Machine().Seed(1);
    // Finds out which LED the run will begin with by making its first draw here. The loop sets the
    // same seed again, so that the run draws the same.
    const bool internalFirst = Machine().Draw(2) == 0;

    // Each change of colour is a read and a write: five changes in the first stage, three in the second.
    for (unsigned access = 1; access <= 16; ++access) {
        Machine().Seed(1);
        Machine().FailAccess(access);
        // The first stage takes 5 * 2 = 10 accesses and the second 3 * 2 = 6. If the internal LED
        // comes first, access 10 still belongs to it and access 11 to the external one.
        const std::string led = (access <= 10) == internalFirst ? "Internal" : "External";
        EXPECT_EQ(Run("Common"), "failed: " + led + " health led test failed") << access;
    }
}

TEST_F(HealthLeds, BadWiringIsReportedAndAttachesNoTest) {
    const XmlObject answer = Build("nowhere");
    EXPECT_THAT(Names(DeviceIn(answer, "InternalHealthLED0"), "test"), ElementsAre("internalhealthledtest"));
    // The Common device needs both LEDs, so the bad ioBase of the external one costs it its test
    // too, with the same message.
    for (const char* name : {"ExternalHealthLED0", "CommonHealthLED0"}) {
        const XmlObject device = DeviceIn(answer, name);
        EXPECT_THAT(Names(device, "test"), IsEmpty());
        EXPECT_THAT(device.GetXmlString(),
                    HasSubstr("invalid ioBase for ExternalHealthLedDevice ExternalHealthLED"));
    }
}

} // namespace
