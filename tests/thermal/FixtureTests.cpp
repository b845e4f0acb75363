/*
 * Runs the over-temperature, air-flow and EEPROM write-protect tests on a simulated factory
 * server, and judges each by its verdict and by the state in which it leaves the chips. Reset
 * builds the server from a description and identifies its devices; a test case then spoils one
 * thing, in a chip's model, in a single packet or in a single hardware access, and runs a test by
 * its device name. Faults belong to the installed machine, so they have to be set after Reset and
 * vanish with the next one. Where a run has to change a limit or a byte, the cases also check that
 * the old value is back.
 */
#include "machine/board/Platform.h"
#include "machine/thermal/FlowAdjuster.h"
#include "machine/thermal/FlowControl.h"
#include "machine/thermal/LimitSensor.h"
#include "machine/thermal/PassThroughService.h"
#include "machine/thermal/ProtectedEeprom.h"
#include "support/ComponentFixture.h"

#include <array>
#include <regex>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

/// The pass-through with a fault: it reports a failure for each packet that `fails` picks by its data.
struct FaultyPassThrough final : sim::Model, sim::ThessaService {
    // Names no field, so the predicate below is no part of the machine's description and can be
    // set from code only.
    void Describe(sim::Fields& /*fields*/) override {}

    // Answers only the packets that the predicate picks; false means that this model did not take
    // the packet.
    bool Transact(std::span<const std::uint8_t> request, std::span<std::uint8_t> response) override {
        // Byte 23 counts the data bytes written, which start at byte 25: for 35 written to
        // register 0x50 it is 2, and the predicate gets {0x50, 35}. The test for an empty
        // predicate comes first, since calling an empty std::function throws.
        if (!fails || !fails({request.begin() + 25, request.begin() + 25 + request[23]})) {
            return false;
        }
        // Only the reply is filled in. No chip is touched here, so a write that is reported as
        // failed has not changed its register through this model.
        response[11] = 0x01;
        response[25] = 0xFF;
        return true;
    }

    // Empty in a new machine. It sees the data but not the address or the bus, so the same bytes
    // sent to another chip are picked too.
    std::function<bool(const std::vector<std::uint8_t>& written)> fails;
};
// Ties the tag used in the description below to the model. It stands at namespace scope so that it
// is there before the first test builds a machine.
const sim::ModelKind<FaultyPassThrough> faultyKind("faultyPassThrough");

// The helpers are static and look up the installed machine at each call, so they go on working
// after Reset has put another in its place.
class FactoryFixtures : public ComponentFixture {
protected:
    using Bytes = std::vector<std::uint8_t>;

    FactoryFixtures() { Reset(); }

    /// The fixtures' server, with a text of its description replaced.
    static void Reset(const std::string& from = {}, const std::string& to = {}) {
        // The entries' numbers are hexadecimal and must match the chips above them: device='5c' is
        // the sensor at 0x5c, lowlimit='50' its register 0x50, and localtemp='126' is read from
        // register 0x26.
        std::string machine = R"(
            <platform factory='1' brannoc='1' tavrinDriver='1'/><controller name='PivrelController'/>
            <faultyPassThrough/><passThrough/>
            <limitSensor address='0x5c'/><flowControl address='0x40'/><flowAdjuster address='0x98'/>
            <protectedEeprom bus='4' address='0xa8'/>
            <unprobedDevices>
              <APPARATUS name='PivrelTempDevice0' type='pivreltemp' controller='PivrelController' bus='5'
                  device='5c' localtemp='126' remote1temp='25' remote2temp='27' lowlimit='50' hilimit='51' Status='41'/>
              <APPARATUS name='PivrelAirDevice0' type='pivrelair' controller='PivrelController' device='40' localtemp='98'/>
              <APPARATUS name='PivrelEEPROMDevice0' type='pivreleeprom' controller='PivrelController' bus='4' device='a8'/>
            </unprobedDevices>)";
        // Only the first place is replaced. A text that does not occur makes replace throw
        // std::out_of_range, so a mistyped edit cannot pass unnoticed.
        if (!from.empty()) {
            machine.replace(machine.find(from), from.size(), to);
        }
        UseMachine(machine);
        Identify();
    }

    // Compares the whole data: {0x51} fails the read of register 0x51 but not the write {0x51,
    // 25}. A second call replaces the first packet, and the lambda keeps its own copy because it
    // outlives the call.
    static void FailPacket(const Bytes& data) {
        Machine().Get<FaultyPassThrough>().fails = [data](const Bytes& written) { return written == data; };
    }

    static sim::LimitSensor& Sensor() { return Machine().Get<sim::LimitSensor>(); }
    static sim::ProtectedEeprom& Eeprom() { return Machine().Get<sim::ProtectedEeprom>(); }
    // The description gives the sensor no limits, so 5 and 75 are those that its model starts
    // with.
    static bool LimitsAsTheyWere() { return Sensor().lowLimit == 5 && Sensor().highLimit == 75; }

    static XmlObject OverTemp() { return RunTest("PivrelTempDevice0", "OverTempTest"); }
    static XmlObject WriteProtect() { return RunTest("PivrelEEPROMDevice0", "EEPromWriteProtectTest"); }
    static XmlObject AirFlow(const std::string& level = "") {
        return RunTest("PivrelAirDevice0", "AirFlowTest", {{"AirFlowAdjustment", level}});
    }
    // A braced list is evaluated from left to right, so the tests run in this order on the same
    // machine.
    static std::vector<std::string> AllVerdicts() {
        return {Verdict(OverTemp()), Verdict(AirFlow()), Verdict(WriteProtect())};
    }
};

TEST_F(FactoryFixtures, AllPassOnTheFactoryServerAndFailOnADeadBus) {
    UseShippedMachine("factory.xml");
    const XmlObject answer = Identify();
    for (
        const auto& [device, test, listing] : std::vector<std::array<const char*, 3>>{
            {"PivrelAirDevice0", "AirFlowTest",
             "Air Flow Control Test | Air Flow Control Test | interactive "
             "singleThread"},
            {"PivrelEEPROMDevice0", "EEPromWriteProtectTest",
             "EEPROM Write Protect Test | Verify Hardware Protection on Flashing Write Protect EEPROM Device | "},
        }) {
        EXPECT_EQ(TestListing(DeviceIn(answer, device), test), listing) << device << " " << test;
    }
    // The tests then run on devices that were read back from the stored state, not on those just
    // identified.
    SaveAndReadBack();
    EXPECT_THAT(AllVerdicts(), testing::Each("passed"));

    // Set after the identification, so that the tests are still attached and it is their own
    // transfers that fail.
    Machine().Get<sim::PassThroughService>().busDead = true;
    EXPECT_THAT(AllVerdicts(), testing::Each(StartsWith("failed")));
    EXPECT_TRUE(LimitsAsTheyWere());
    // Byte 0x90 is the one that the write-protect test tries to overwrite.
    EXPECT_EQ(Eeprom().bytes[0x90], 0x90);
}

TEST_F(FactoryFixtures, ATestIsOfferedOnlyWithTheDriverAndAChipThatAnswers) {
    const auto tests = [](const XmlObject& answer, const char* device) {
        return Names(DeviceIn(answer, device), "test");
    };
    // Two of the three chips are spoiled and the EEPROM is left alone, which shows that each
    // device is judged by itself. The temperature device keeps its caption and loses only its
    // test.
    Sensor().remote2 = -1;
    Machine().Get<sim::FlowAdjuster>().answers = false;
    XmlObject answer = Identify();
    EXPECT_EQ(DeviceIn(answer, "PivrelTempDevice0").GetAttributeValue("caption"),
              "System Board Over-Temperature Circuitry");
    EXPECT_THAT(tests(answer, "PivrelTempDevice0"), IsEmpty());
    EXPECT_THAT(tests(answer, "PivrelAirDevice0"), IsEmpty());
    EXPECT_THAT(tests(answer, "PivrelEEPROMDevice0"), ElementsAre("EEPromWriteProtectTest"));

    Machine().Get<sim::Platform>().tavrinDriver = false;
    answer = Identify();
    EXPECT_THAT(tests(answer, "PivrelEEPROMDevice0"), IsEmpty());
    EXPECT_THAT(DeviceIn(answer, "PivrelEEPROMDevice0").GetProperty("TavrinDriver"),
                StartsWith("Driver not"));

    // The catalog lists the tests by kind of device, so neither the missing driver nor the spoiled
    // chips take any away.
    answer = Catalog();
    EXPECT_THAT(tests(answer, "PivrelTempDevice"), ElementsAre("OverTempTest"));
    EXPECT_THAT(tests(answer, "PivrelAirDevice"), ElementsAre("AirFlowTest"));
}

TEST_F(FactoryFixtures, NoneRunsWithoutItsController) {
    UseMachine("");
    EXPECT_THAT(AllVerdicts(), testing::Each("failed: Fail to get valid controllers"));
}

TEST_F(FactoryFixtures, EachLimitMustRaiseTheFlag) {
    // One circuit is broken at a time, so a test that tried only one of the limits would pass in
    // one of the two rounds.
    for (const auto circuit : {&sim::LimitSensor::lowLimitWorks, &sim::LimitSensor::highLimitWorks}) {
        Reset();
        Sensor().*circuit = false;
        EXPECT_THAT(Verdict(OverTemp()), StartsWith("failed"));
        EXPECT_TRUE(LimitsAsTheyWere());
    }
}

TEST_F(FactoryFixtures, TheTestFindsEachRegisterWhereTheEntryPutsIt) {
    using Registers = sim::LimitSensor::Registers;
    for (const auto& [attribute, moved] : std::vector<std::pair<std::string, std::uint8_t Registers::*>>{
             {"localtemp='126'", &Registers::local},
             {"lowlimit='50'", &Registers::lowLimit},
             {"hilimit='51'", &Registers::highLimit},
             {"Status='41'", &Registers::status},
         }) {
        const std::string name = attribute.substr(0, attribute.find('='));
        for (const bool entryFollows : {true, false}) {
            // With entryFollows false the attribute is replaced by itself, so the entry names the
            // old register while the chip has moved to 0x60.
            Reset(attribute, entryFollows ? name + "='60'" : attribute);
            Sensor().registers.*moved = 0x60;
            EXPECT_THAT(Verdict(OverTemp()), StartsWith(entryFollows ? "passed" : "failed"))
                << name << (entryFollows ? " moved" : " left behind");
            EXPECT_TRUE(LimitsAsTheyWere()) << name;
        }
    }
}

TEST_F(FactoryFixtures, OnlyTheFirstReadOfTheChipIsDumped) {
    const std::string output = DebugOutputOf([] { EXPECT_EQ(Verdict(OverTemp()), "passed"); });
    // A dumped request's second line: the address, bus 0, one byte written, two read, and the register.
    const std::regex read("0 0 0 0 5c 0 0 1 2 ([0-9a-f]+) ");
    std::vector<std::string> dumped;
    for (auto match = std::sregex_iterator(output.begin(), output.end(), read);
         match != std::sregex_iterator(); ++match) {
        dumped.push_back((*match)[1]);
    }
    // The reply has its data at the same place as the request, so it matches as well: 26 is the
    // register asked for and 1e, 16 + 14, the reading of 30.
    EXPECT_THAT(dumped, ElementsAre("26", "1e")) << "the local temperature's request, and its 30 degrees";
}

TEST_F(FactoryFixtures, AFlagThatStaysUpProvesNothing) {
    // Each lowered or raised limit now seems to raise the flag, so only a look at the flag with
    // the limits back can tell the difference.
    Sensor().flagHeld = true;
    EXPECT_THAT(Verdict(OverTemp()), StartsWith("failed"));
    EXPECT_TRUE(LimitsAsTheyWere());
}

TEST_F(FactoryFixtures, AFailedTransferIsNoRegisterValue) {
    // The reads of the temperature, the limits and the status; the writes that move the limits.
    for (const Bytes& packet : std::vector<Bytes>{{0x26}, {0x50}, {0x51}, {0x41}, {0x50, 35}, {0x51, 25}}) {
        Reset();
        // One byte is a register read, two are a write. The chip reads 30 degrees, so a low limit
        // of 35 or a high limit of 25 lies 5 degrees past the reading and trips.
        FailPacket(packet);
        EXPECT_THAT(Verdict(OverTemp()), StartsWith("failed")) << testing::PrintToString(packet);
        EXPECT_TRUE(LimitsAsTheyWere()) << testing::PrintToString(packet);
    }
}

TEST_F(FactoryFixtures, WhatCannotBeWrittenBackFailsTheRun) {
    FailPacket({0x51, 75});
    EXPECT_EQ(Verdict(OverTemp()), "failed: Thessa Command Failed");

    // With the protection working the byte would never change, and there would be nothing to write
    // back.
    Eeprom().protectionWorks = false;
    FailPacket({0x90, 0x90});
    EXPECT_EQ(Verdict(WriteProtect()), "failed: Thessa Command Failed");
}

TEST_F(FactoryFixtures, LimitsAndByteGoBackAfterATransportError) {
    // The unprotected byte really changes in each run, so that the run depends on its write-back.
    Eeprom().protectionWorks = false;
    int damaged = 0;
    const auto check = [&](const XmlObject& result) {
        if (!LimitsAsTheyWere() || Eeprom().bytes[0x90] != 0x90) {
            ++damaged;
            EXPECT_NE(Verdict(result), "passed");
        }
    };
    ForEachFailingAccess(OverTemp, check);
    EXPECT_EQ(damaged, 2) << "only the two writes that put a limit back may leave it changed";

    Reset();
    Eeprom().protectionWorks = false;
    damaged = 0;
    ForEachFailingAccess(
        [] {
            // An unprotected EEPROM fails the test, which would then be tried again. A single try
            // has a single write-back, hence the count of 1.
            return RunTest("PivrelEEPROMDevice0", "EEPromWriteProtectTest", {{"retries", "0"}});
        },
        check);
    EXPECT_EQ(damaged, 1);
}

TEST_F(FactoryFixtures, AnUnprotectedOrBlankEepromFails) {
    for (const auto& [protectionWorks, byte] : std::vector<std::pair<bool, std::uint8_t>>{
             {false, 0x41}, {false, 0xFE}, {true, 0x00}, {true, 0xFF}}) {
        // Both fields are set in each row, so no Reset is needed. With the protection working,
        // 0x00 and 0xFF fail by their value alone. The plus below prints the byte as a number, not
        // as a character.
        Eeprom().protectionWorks = protectionWorks;
        Eeprom().bytes[0x90] = byte;
        EXPECT_EQ(Verdict(WriteProtect()), "failed: Missing Error Description") << +byte;
        EXPECT_EQ(Eeprom().bytes[0x90], byte);
    }
}

TEST_F(FactoryFixtures, TheAirRampsInStepsOfFiftyAndStaysOn) {
    for (const auto& [requested, reached] :
         std::vector<std::pair<std::string, int>>{{"", 200}, {"10", 50}, {"1535", 1550}, {"0", 0}}) {
        // A level is rounded up to the next 50: 1535 takes 31 steps and ends at 1550. No level
        // means 200, and 1536 is refused. The rows share one machine, so the last has to turn off
        // the air that the third left on.
        EXPECT_EQ(Verdict(AirFlow(requested)), "passed") << requested;
        EXPECT_EQ(Machine().Get<sim::FlowAdjuster>().level, reached) << requested;
        EXPECT_EQ(Machine().Get<sim::FlowControl>().AirFlows(), reached != 0) << requested;
    }
    EXPECT_NE(Verdict(AirFlow("1536")), "passed");
}

TEST_F(FactoryFixtures, AnyFailedPacketFailsTheAirFlowTest) {
    for (const auto& [packet, reached] : std::vector<std::pair<Bytes, int>>{
             {{0x01, 0x20, 0}, 0}, {{0x03, 0xF0}, 200}, {{0x01, 0xFE}, 0}, {{0x01, 0x20, 100}, 200}}) {
        Reset();
        FailPacket(packet);
        // A failed packet does not always stop the ramp: when the step to 100 is lost, the later
        // steps still bring the level to 200, but the verdict remains a failure.
        EXPECT_THAT(Verdict(AirFlow()), StartsWith("failed")) << testing::PrintToString(packet);
        EXPECT_EQ(Machine().Get<sim::FlowAdjuster>().level, reached) << testing::PrintToString(packet);
    }
}

TEST_F(FactoryFixtures, TheAccessWordIsASettingThatIsNeverShownOrStored) {
    Machine().Get<sim::PassThroughService>().accessWord = "Zyxwvut";
    EXPECT_THAT(AllVerdicts(), testing::Each(StartsWith("failed")));

    // The same word given as a setting lets every test through again, so the failures above came
    // from the word alone.
    Start({{"thessaAccessWord", "Zyxwvut"}});
    const std::string output = DebugOutputOf([] {
        Identify();
        EXPECT_THAT(AllVerdicts(), testing::Each("passed"));
    });
    // The second line starts at byte 16 of the request: address a8, bus 4, two bytes written, one
    // read, then register 0x90 and its new value 0x91.
    EXPECT_THAT(output,
                HasSubstr("39 0 0 0 72 0 0 0 0 0 0 0 0 0 0 0 \n0 0 0 0 a8 0 4 2 1 90 91 0 0 0 0 0 \n"));
    // The word as text, then its first four and last three letters in hexadecimal, so that a dump
    // broken between the two parts is caught as well.
    for (const char* secret : {"Zyxwvut", "5a 79 78 77", "76 75 74"}) {
        EXPECT_THAT(output, Not(HasSubstr(secret)));
    }
    SaveAndReadBack();
    EXPECT_THAT(ReadFile("state.dat"), Not(HasSubstr("Zyxwvut")));
}

} // namespace
