/*
 * Runs the power supply hot-plug tests against a simulated machine and a simulated user. The
 * fixture's user callback turns each prompt into a noted step and, depending on the chosen
 * conduct, into operations on the machine, whose supplies and sensors then show the test under way
 * what happened. A case therefore sets up the machine, adjusts its supplies and the user's
 * conduct, runs one test, and compares the verdict with the expected one, often the steps too. The
 * cases cover conduct, BMC trouble, late notice of a change, pairing, and supplies that cannot be
 * spared.
 */
#include "machine/board/Documents.h"
#include "machine/ipmi/IpmiSummary.h"
#include "machine/power/PowerSupply.h"
#include "machine/power/SupplySensors.h"
#include "support/ComponentFixture.h"

namespace {

using testing::ElementsAre;

/// What the user does at a prompt that asks for something to be done to a supply.
enum class Hands {
    obey,       ///< Does it; a supply that is to go back in is inserted and its cord plugged in.
    ignore,     ///< Does nothing.
    insertOnly, ///< Does it, but leaves the cord of a supply put back out.
};

// The argument is spliced in as further attributes of the platform element, for example
// machineId='0x777'.
std::string FourSupplies(const std::string& platform = {}) {
    return "<platform healthDriver='1' factory='1' " + platform +
           "/><powerSupply/><powerSupply/><powerSupply/><powerSupply/>";
}

// Tests set hands and atAllCordsPrompt before Run. The callback reads them when a prompt arrives,
// so a change takes effect from the next prompt on.
class HotPlug : public ComponentFixture {
protected:
    /// The user notes each prompt's request like "unplug 1 2", and answers with its one button.
    HotPlug() {
        user = [this](const XmlObject& prompt) {
            EXPECT_EQ(prompt.GetNumberOfObjects(), 1U);
            EXPECT_EQ(prompt.GetObjects().front().GetAttributeValue("caption"), "OK");
            const std::string question = prompt.GetContent();
            // This prompt names no supply, so it is answered by a fixed operation and left out of
            // steps.
            if (question.find("all power supplies") != std::string::npos) {
                Machine().Operate(atAllCordsPrompt);
                return "0";
            }
            // The 7 is the length of "Please ". The verbs unplug and remove both have six letters,
            // so the first six characters of the request are the verb; install is renamed to the
            // machine's own word, insert.
            const std::string request = question.substr(question.find("Please ") + 7);
            const std::string verb = request.starts_with("install") ? "insert" : request.substr(0, 6);
            steps.push_back(verb);
            // Each digit counts as a supply of its own, so supply numbers must stay below 10. A
            // request for supplies 1 and 2 leads to two operations but a single step, "unplug 1
            // 2". The step is noted even if the user then ignores the request.
            for (const char digit : request) {
                if (digit >= '1' && digit <= '9') {
                    Act(verb, digit);
                    steps.back() += std::string(" ") + digit;
                }
            }
            return "0";
        };
    }

    // Takes either the name of a shipped machine or the machine's XML itself, told apart by the
    // ending. It installs a new machine, so changes to supplies or sensors must come after this
    // call. The test framework does not call it, because it takes an argument.
    static void SetUp(const std::string& machine) {
        if (machine.ends_with(".xml")) {
            UseShippedMachine(machine);
        } else {
            UseMachine(machine);
        }
        Identify();
    }

    /// The verdict, and the error's message after a bar: "failed: Did not ... number | 1".
    std::string Run(const std::string& test) {
        // Several runs may share one fixture; steps is to hold the prompts of the latest only.
        steps.clear();
        const XmlObject result = RunTest("PowerSupplyDevice0", test, oneTry);
        const std::string message = Message(result);
        // The message is added as it stands. The space after the bar in " | 1" is therefore the
        // message's own, and a message without one follows the bar directly.
        return Verdict(result) + (message.empty() ? "" : " |" + message);
    }

    Hands hands = Hands::obey;
    // The operation carried out on the machine when the prompt concerns all power supplies, such
    // as "plug 2".
    std::string atAllCordsPrompt;
    std::vector<std::string> steps;

private:
    void Act(const std::string& verb, char number) const {
        if (hands == Hands::ignore) {
            return;
        }
        // Unplugging and removing are the same for obey and insertOnly. The two differ only after
        // an insert, where obey also plugs in the cord.
        Machine().Operate(verb + " " + number);
        if (verb == "insert" && hands == Hands::obey) {
            Machine().Operate(std::string("plug ") + number);
        }
    }
};

constexpr auto notUnplugged = "failed: Did not unplug power supply or bad power supply number";
constexpr auto notBack = "failed: Did not insert nor plug in power supply or bad power supply number";

TEST_F(HotPlug, PassesOnlyWhenEachSupplyIsBackAndPowered) {
    struct Conduct {
        Hands hands;
        bool restarts;
        std::string verdict;
    };
    // The last two conducts fail alike for different reasons: in one the user leaves the cord out,
    // in the other the supply gets its cord but does not restart.
    const std::vector<Conduct> conducts{
        {Hands::obey, true, "passed"},
        {Hands::ignore, true, notUnplugged + std::string(" | 1")},
        {Hands::insertOnly, true, notBack + std::string(" | 1")},
        {Hands::obey, false, notBack + std::string(" | 1")},
    };
    for (const auto& [machine, test, allSteps] :
         std::vector<std::tuple<std::string, std::string, std::vector<std::string>>>{
             {"factory.xml",
              "PowerSupplyHotPlugTest",
              {"unplug 1", "remove 1", "insert 1", "unplug 2", "remove 2", "insert 2"}},
             {"factory.xml",
              "PairPowerSupplyHotPlugTest",
              {"unplug 1", "remove 1", "insert 1", "unplug 2", "remove 2", "insert 2"}},
             {"ipmi-only.xml",
              "PowerSupplyHotPlugTestIPMI",
              {"unplug 1", "remove 1", "insert 1", "unplug 2", "remove 2", "insert 2"}},
             {FourSupplies(),
              "PairPowerSupplyHotPlugTest",
              {"unplug 1 2", "remove 1 2", "insert 1", "insert 2", "unplug 3 4", "remove 3 4", "insert 3",
               "insert 4"}},
         }) {
        for (const auto& [conduct, restarts, verdict] : conducts) {
            SCOPED_TRACE(test + " on " + machine + ", wanting " + verdict);
            SetUp(machine);
            // Only one supply is changed, the one that the expected messages name as 1.
            Machine().Get<sim::PowerSupply>().restarts = restarts;
            hands = conduct;
            EXPECT_EQ(Run(test), verdict);
            // A failure ends the test at once. An ignored unplug request is noticed before the
            // second prompt; a supply that does not come back is noticed after the third, its
            // insert prompt. With four supplies these are "unplug 1 2", "remove 1 2" and "insert
            // 1", so "insert 2" is not reached.
            const std::size_t asked = verdict == "passed"        ? allSteps.size()
                                      : conduct == Hands::ignore ? 1
                                                                 : 3;
            EXPECT_EQ(steps, std::vector(allSteps.begin(), allSteps.begin() + static_cast<long>(asked)));
        }
    }
}

TEST_F(HotPlug, OverIpmiFailsWhenTheBmcCannotTell) {
    constexpr auto test = "PowerSupplyHotPlugTestIPMI";
    SetUp("ipmi-only.xml");
    Machine().Get<sim::SupplySensors>().settleRequests = 10'000;
    EXPECT_EQ(Run(test), "failed: IPMI sensor reading did not settle");

    SetUp("ipmi-only.xml");
    Machine().Get<sim::SupplySensors>().warmResetCode = 0xC1;
    EXPECT_EQ(Run(test), "failed: Failed to reset IPMI devices");
    // The reset comes after the first prompt, so its failure must end the test before anything is
    // to be removed.
    EXPECT_EQ(steps, std::vector<std::string>{"unplug 1"});

    // Without a fault sensor in the summary, health cannot be told.
    SetUp("ipmi-only.xml");
    for (XmlObject& sensor : Machine().Get<sim::IpmiSummary>().xml.GetObjects()) {
        if (sensor.GetAttributeValue("value").find("Status") != std::string::npos) {
            sensor.SetAttribute("value", "Bay Fault");
        }
    }
    EXPECT_EQ(Run(test), "failed: Found no IPMI sensor numbers");
}

/// Each check after the insert prompt resets the BMC twice, and so samples the sensors twice: for presence,
/// then for health. A supply that reports a fault at 19 samplings once it has power is healthy at the 10th
/// check's second sampling, the last that the test takes. A supply that has had power all along is healthy
/// at once.
TEST_F(HotPlug, OverIpmiGivesAPutBackSupplyTenChecksToComeUp) {
    UseShippedMachine("ipmi-only.xml");
    const std::string shipped = Machine().ToText();
    const std::string quick = "powerUpSamples=\"0\"";
    // Without the attribute the replacement below would have no valid position and would throw.
    ASSERT_NE(shipped.find(quick), std::string::npos);
    for (const auto& [samplings, conduct, verdict] : std::vector<std::tuple<std::string, Hands, std::string>>{
             {"19", Hands::obey, "passed"},
             {"20", Hands::obey, notBack + std::string(" | 1")},
             {"19", Hands::ignore, notUnplugged + std::string(" | 1")},
         }) {
        // Each case starts from the shipped text again, since the replacement uses up the
        // attribute it looks for. Only the first occurrence is changed.
        std::string machine = shipped;
        machine.replace(machine.find(quick), quick.size(), "powerUpSamples=\"" + samplings + "\"");
        sim::Machine::Install(sim::Machine::FromText(machine, "ipmi-only.xml with slow supplies"));
        Identify();
        hands = conduct;
        EXPECT_EQ(Run("PowerSupplyHotPlugTestIPMI"), verdict) << samplings;
    }
}

/// The health driver notices a supply's change late, by as much as a wait allows, or a moment more.
TEST_F(HotPlug, WaitsItsTimeForTheHealthDriverToNotice) {
    // Both texts end inside the second powerSupply element, so that the loop can add the lag and
    // close it.
    const std::string two = "<platform healthDriver='1' factory='1'/><powerSupply/><powerSupply ";
    const std::string second = two + "plugged='0' ";
    const std::string noSecond =
        "failed: No hot-plug power supplies available for testing |No hot-plug power supplies available for testing";
    // Each pair of cases straddles a limit: a lag equal to the wait still passes, one millisecond
    // more does not. The waits are 30 s when supplies are tested singly, 10 s in pairs, and 20 s
    // after the prompt for all cords, which matters where the second supply starts unplugged.
    for (const auto& [machine, lagMs, test, verdict] :
         std::vector<std::tuple<std::string, int, std::string, std::string>>{
             {two, 30'000, "PowerSupplyHotPlugTest", "passed"},
             {two, 30'001, "PowerSupplyHotPlugTest", notUnplugged + std::string(" | 2")},
             {two, 10'000, "PairPowerSupplyHotPlugTest", "passed"},
             {two, 10'001, "PairPowerSupplyHotPlugTest", notUnplugged + std::string(" | 2")},
             {second, 20'000, "PowerSupplyHotPlugTest", "passed"},
             {second, 20'001, "PowerSupplyHotPlugTest", noSecond},
         }) {
        SCOPED_TRACE(test + " with a lag of " + std::to_string(lagMs));
        SetUp(machine + "lagMs='" + std::to_string(lagMs) + "'/>");
        atAllCordsPrompt = "plug 2";
        EXPECT_EQ(Run(test), verdict);
    }

    // In pairs, the second supply of the pair is the one that is late.
    for (const auto& [lagMs, verdict] : std::vector<std::tuple<int, std::string>>{
             {10'000, "passed"}, {10'001, notUnplugged + std::string(" | 2")}}) {
        SetUp(FourSupplies());
        // The index counts from zero, so this is the supply that the message calls 2.
        Machine().Get<sim::PowerSupply>(1).lagMs = lagMs;
        EXPECT_EQ(Run("PairPowerSupplyHotPlugTest"), verdict) << lagMs;
    }
}

TEST_F(HotPlug, TakesPairsUnlessTheMachineForbidsIt) {
    for (const auto& [machineId, firstSteps] : std::vector<std::tuple<std::string, std::vector<std::string>>>{
             {"0x777", {"unplug 1", "remove 1", "insert 1", "unplug 2"}},
             {"0x778", {"unplug 1 2", "remove 1 2", "insert 1", "insert 2"}},
         }) {
        SetUp(FourSupplies("machineId='" + machineId + "'"));
        EXPECT_EQ(Run("PairPowerSupplyHotPlugTest"), "passed");
        // One at a time, four supplies take 4 * 3 = 12 prompts. In pairs, each pair is unplugged
        // and removed together but inserted one by one, which makes 2 * 4 = 8.
        EXPECT_EQ(steps.size(), machineId == "0x777" ? 12U : 8U) << machineId;
        EXPECT_EQ(std::vector(steps.begin(), steps.begin() + 4), firstSteps) << machineId;
    }
}

// Slot 2 is empty, so supplies 1, 3 and 4 work. While 1 and 3 are out, 4 carries the machine; then
// 4 is tested alone. With 1 unplugged, taking 3 and 4 together would leave none, so they go
// singly. With 3 unplugged too, 4 is the last one and the test finds nothing to ask for.
TEST_F(HotPlug, NeverAsksForTheLastWorkingSupplies) {
    UseMachine(
        "<platform healthDriver='1' factory='1'/><powerSupply/><powerSupply present='0'/><powerSupply/><powerSupply/>");
    Identify();
    EXPECT_EQ(Run("PairPowerSupplyHotPlugTest"), "passed");
    EXPECT_THAT(steps, ElementsAre("unplug 1 3", "remove 1 3", "insert 1", "insert 3", "unplug 4", "remove 4",
                                   "insert 4"));

    Machine().Operate("unplug 1");
    EXPECT_EQ(Run("PairPowerSupplyHotPlugTest"), "passed");
    EXPECT_THAT(steps, ElementsAre("unplug 3", "remove 3", "insert 3", "unplug 4", "remove 4", "insert 4"));

    Machine().Operate("unplug 3");
    EXPECT_THAT(Run("PowerSupplyHotPlugTest"),
                testing::StartsWith("failed: No hot-plug power supplies available for testing"));
}

} // namespace
