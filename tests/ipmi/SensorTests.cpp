/*
 * Exercises the IPMI sensor devices, their status and light tests, and the compliance test on
 * devices that the tests build themselves. A sensor test fills the shared info record, has the
 * factory build a device from it, and checks the XML that ID returns. UseMachine or IdentifyWith
 * sets up the simulated machine, and Run then starts a test by name and reduces its result to a
 * verdict. The status tests take their values from that machine when they run, not from info.
 */
#include "discovery/CardelFactory.h"
#include "ipmi/compliance/ComplianceIPMITest.h"
#include "ipmi/sensors/CIM_NumericSensor.h"
#include "ipmi/sensors/IpmiUidTest.h"
#include "machine/ipmi/IdentifyLight.h"
#include "support/ComponentFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// For the devices that identification never creates.
class Undiscovered : public ComponentFixture {
protected:
    static std::string Run(Device& device, const std::string& test) {
        XmlObject request("<runTest retries='0' test='" + test + "'/>");
        return Verdict(device.RunTest(request));
    }

    // Loads the stored device into an empty pointer, so the result is a new object with just what
    // the stream carried. The original is destroyed on return, and pointers to it dangle.
    static std::unique_ptr<Device> ReadBack(std::unique_ptr<Device> device) {
        optstream out("device.dat");
        out.Transfer(device);
        out.close();
        std::unique_ptr<Device> read;
        iptstream in("device.dat");
        in.Transfer(read);
        in.close();
        return read;
    }
};

class Sensor : public Undiscovered {
protected:
    // The numbers come back in the expected texts: 12 and 3 in "12.0.3", 1 in "Processor 1", and
    // 0x1A as the "1A" of the CIM DeviceID.
    Sensor() {
        info.sensorName = "CPU 1";
        info.sensorType = "Temperature";
        info.subjectName = "Processor";
        info.units = "C";
        info.reading = "27.9";
        info.lowerLimit = "5";
        info.upperLimit = "80";
        info.sensorNumber = 12;
        info.idByte3 = 3;
        info.idByte4 = 0x1A;
        info.subjectNumber = 1;
        info.recordId = 7;
    }

    // Builds a new device from info as it stands now and destroys the previous one, so a test
    // edits info first and then calls this again.
    XmlObject IdentifyAnalog() {
        device = CardelFactory::Singleton()->NewIpmiAnalogSensor("sensor", &info);
        return device->ID(false);
    }

    IpmiCimSensorInfo info;
    std::unique_ptr<Device> device;
};

TEST_F(Sensor, DescribesItself) {
    const std::string common = "Description=CPU 1(12.0.3): Temperature for Processor 1; Type=Temperature; ";
    XmlObject element;
    EXPECT_THAT(DebugOutputOf([&] { element = IdentifyAnalog(); }),
                HasSubstr("CIM DeviceID = 1.12.0.3.1A.99 \n"));
    EXPECT_EQ(element.GetAttributeValue("caption"), "IPMI Device - CPU 1(12.0.3)");
    EXPECT_EQ(Properties(element), common + "Reading=27.90 C; Lower Limit=5.00 C; Upper Limit=80.00 C; ");

    // The discrete sensor adds its name, shows no limits and cuts 27.9 to 27, where the analog one
    // pads it to 27.90.
    element = CardelFactory::Singleton()->NewIpmiDiscreteSensor("sensor", &info)->ID(false);
    EXPECT_EQ(Properties(element), "Name=CPU 1(12.0.3); " + common + "Reading=27; ");
}

// The type is matched by case, so "temperature" gets no test, and one unknown limit is enough to
// withhold it. The catalog entry lists the tests of all three types.
TEST_F(Sensor, GetsTheStatusTestOfItsTypeWhenAllValuesAreKnown) {
    info.sensorType = "temperature";
    EXPECT_THAT(Names(IdentifyAnalog(), "test"), IsEmpty());
    info.sensorType = "Voltage";
    EXPECT_THAT(Names(IdentifyAnalog(), "test"), ElementsAre("IPMIVoltageStatusTest"));
    info.sensorType = "Fan";
    EXPECT_THAT(Names(IdentifyAnalog(), "test"), ElementsAre("IPMIFanSpeedStatusTest"));
    info.lowerLimit = "Unknown";
    EXPECT_THAT(Names(IdentifyAnalog(), "test"), IsEmpty());

    IdentifyWith("");
    EXPECT_THAT(Names(DeviceIn(Catalog(), "analogsensor"), "test"),
                ElementsAre("IPMITemperatureStatusTest", "IPMIVoltageStatusTest", "IPMIFanSpeedStatusTest"));
}

// Both thresholds are excluded: with 10 and 200, the readings 11 and 199 pass while 10 and 200
// fail. That 199 passes although info has an upper limit of 80 shows that the machine's thresholds
// count. One device serves all four machines, found by sensor number 12.
TEST_F(Sensor, StatusTestPassesStrictlyBetweenTheThresholdsAlsoWhenReadBack) {
    IdentifyAnalog();
    device = ReadBack(std::move(device));
    const std::string failed = "failed: Temperature Status Test Error";
    EXPECT_EQ(Run(*device, "IPMITemperatureStatusTest"), failed) << "no such sensor";
    for (const auto& [reading, verdict] :
         Attributes{{"10", failed}, {"11", "passed"}, {"199", "passed"}, {"200", failed}}) {
        UseMachine(
            "<platform ipmi='1'/><ipmiSummary><property sensornumber='12' lowerlimit='10' upperlimit='200' reading='" +
            reading + "'/></ipmiSummary>");
        EXPECT_EQ(Run(*device, "IPMITemperatureStatusTest"), verdict) << reading;
    }
}

// The BMC gives the reading and the thresholds as raw bytes, which the test compares as they stand. Where
// a conversion or a signed format changes their order, its verdict is not that of the values in units.
TEST_F(Sensor, StatusTestComparesTheRawBytesOfTheBmc) {
    IdentifyAnalog();
    const std::string failed = "failed: Temperature Status Test Error";
    // The raw byte is the value in units with the result exponent undone, less B times its power
    // of ten, divided by M. For B = -5 and exponent 1 the offset is -50, so 25 becomes 75. Values
    // beyond a byte stop at 255, so 300 and 400 become equal and the strict comparison fails.
    for (const auto& [sensor, verdict] : Attributes{
             // 255, 20 and 255 without conversion; 150, 10 and 200 with M = 2.
             {"reading='300' lowerlimit='20' upperlimit='400'", failed},
             {"m='2' reading='300' lowerlimit='20' upperlimit='400'", "passed"},
             // B = -5, with its exponent 1: 75, 40 and 110.
             {"b='-5' bexponent='1' reading='25' lowerlimit='-10' upperlimit='60'", "passed"},
             // The result exponent -1: 123, 50 and 200, then the reading on the upper threshold.
             {"rexponent='-1' reading='12.3' lowerlimit='5' upperlimit='20'", "passed"},
             {"rexponent='-1' reading='20' lowerlimit='5' upperlimit='20'", failed},
             // Within its limits in units, but FBh, F6h and 50h in two's complement, and FAh, F5h and 0Ah
             // in ones' complement.
             {"format='2s' reading='-5' lowerlimit='-10' upperlimit='80'", failed},
             {"format='2s' reading='30' lowerlimit='-10' upperlimit='80'", failed},
             {"format='2s' reading='30' lowerlimit='5' upperlimit='80'", "passed"},
             {"format='1s' reading='-5' lowerlimit='-10' upperlimit='-1'", "passed"},
             {"format='1s' reading='-5' lowerlimit='-10' upperlimit='10'", failed},
             // A threshold that the sensor lacks reads as 0.
             {"reading='50' lowerlimit='10'", failed},
             {"reading='50' upperlimit='80'", "passed"},
             {"reading='Unknown' lowerlimit='10' upperlimit='80'", failed},
         }) {
        UseMachine("<platform ipmi='1'/><ipmiSummary><property sensornumber='12' " + sensor +
                   "/></ipmiSummary>");
        EXPECT_EQ(Run(*device, "IPMITemperatureStatusTest"), verdict) << sensor;
    }
}

// Three things must hold together: the type Light, the name UID, and a recordId equal to that of
// the machine's light, here 7. Each check breaks one of them or completes the set.
TEST_F(Sensor, OnlyATestableUidSensorGetsTheLightTest) {
    UseMachine("<platform ipmi='1'/><identifyLight recordId='7'/>");
    info.sensorType = "Light";
    info.sensorName = "Health LED";
    EXPECT_THAT(Properties(IdentifyAnalog()), Not(HasSubstr("Reading")));
    EXPECT_THAT(Names(IdentifyAnalog(), "test"), IsEmpty());
    info.sensorName = "UID";
    EXPECT_THAT(Names(IdentifyAnalog(), "test"), ElementsAre("IpmiUidTest"));
    info.recordId = 8;
    EXPECT_THAT(Names(IdentifyAnalog(), "test"), IsEmpty());
}

// The first answer must match the light as it is, and the second must match it after the test has
// switched it. From off, {0, 1} passes; {1} fails at once and leaves the light off; {0, 0} fails
// after the switch and leaves it on, as a failed test does not switch it back.
TEST_F(Sensor, UidTestNeedsUserAndBmcToAgreeTwice) {
    struct Case {
        bool onBefore;
        std::vector<int> answers; // 1 is "ON".
        bool passes;
        bool onAfter;
    };
    IdentifyWith("<identifyLight/>");
    IdentifyAnalog();
    device->AddTest(std::make_unique<IpmiUidTest>(device.get(), IpmiUidTest::uidLight));
    bool& light = Machine().Get<sim::IdentifyLight>().on;
    for (const auto& [onBefore, answers, passes, onAfter] : std::vector<Case>{
             {false, {0, 1}, true, true},
             {true, {1, 0}, true, false},
             {false, {1}, false, false},
             {false, {0, 0}, false, true},
         }) {
        light = onBefore;
        Answer(answers);
        EXPECT_EQ(Run(*device, "IpmiUidTest"), passes ? "passed" : "failed: UID state unchanged");
        EXPECT_EQ(light, onAfter);
    }

    // One answer is enough here, since the test ends when the light cannot be switched. The
    // reference light belongs to the earlier machine and is not used from here on.
    IdentifyWith("");
    Answer({0});
    EXPECT_EQ(Run(*device, "IpmiUidTest"), "failed: UID state unchanged") << "a BMC without the command";
    EXPECT_FALSE(IpmiUidTest(device.get(), 2).DirectDoRun({}));
}

using Compliance = Undiscovered;

TEST_F(Compliance, AStoredTestPasses) {
    auto device = std::make_unique<ComplianceDevice>();
    device->AddTest(std::make_unique<ComplianceIPMITest>(device.get()));
    EXPECT_EQ(Run(*ReadBack(std::move(device)), "ComplianceIPMITest"), "passed");
}

// The order matters: without a file the result is an empty object, then the good file is loaded,
// and the malformed one must leave that result standing.
TEST_F(Compliance, TheLastGoodConfigurationStandsIn) {
    EXPECT_EQ(ComplianceDevice::GetComplianceCfgObject(), XmlObject());
    for (const char* text : {"<good/>", "<malformed>"}) {
        WriteFile("complianceconfig.xml", text);
        EXPECT_EQ(ComplianceDevice::GetComplianceCfgObject().GetTag(), "good");
    }
}

} // namespace
