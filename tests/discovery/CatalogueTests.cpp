/*
 * Checks which device templates the component's catalog holds, in which order, and which tests
 * each template carries. Each test describes a simulated machine in XML or names a shipped one,
 * installs it, and only then asks for the catalog, since the answer depends on the machine in use.
 * The name lists below are joined into the expected answers, and ElementsAreArray compares them
 * element by element, so the order within a list and between lists matters as much as the names.
 */
#include "support/ComponentFixture.h"

#include <map>

namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

using Catalogue = ComponentFixture;

const std::vector<std::string> everywhere = {"MotherBoard",
                                             "LCD",
                                             "CMOS",
                                             "SEL",
                                             "YORL",
                                             "fanSlot",
                                             "temp",
                                             "powerSlot",
                                             "PowerSupplyDevice",
                                             "POST",
                                             "uid",
                                             "InternalHealthLED",
                                             "ExternalHealthLED",
                                             "CommonHealthLED"};
const std::vector<std::string> withIpmi = {"BMC", "analogsensor"};
const std::vector<std::string> boardAndFixtures = {"EEPROM", "GenericI2C", "PentrelBoard", "TPMDevice",
                                                   "busbar"};
const std::vector<std::string> inFactory = {"fanSpeed", "SmbiosPowerDevice", "PivrelTempDevice"};
// Expected only when the platform has factory set as well: the row with brannoc alone lists
// neither of them.
const std::vector<std::string> onBrannoc = {"PivrelAirDevice", "PivrelEEPROMDevice"};

// Keeps the order of the parts and any duplicates, so the order of the arguments is the order
// expected of the catalog.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> joined;
    for (const auto& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

TEST_F(Catalogue, ListsOneTemplateOfEachKindThatThePlatformCanHaveInAFixedOrder) {
    struct Case {
        std::string platform;
        std::vector<std::string> names;
        std::string overTempKind;
    };
    // Each row adds its lists at a fixed place: the IPMI kinds come between the common ones and
    // the boards, the factory ones after the boards. The plain platform thus has 14 + 5 = 19
    // templates, and the last row 14 + 2 + 5 + 3 + 2 = 26.
    for (const auto& [platform, names, overTempKind] : std::vector<Case>{
             {"", Joined({everywhere, boardAndFixtures}), ""},
             {"ipmi='1'", Joined({everywhere, withIpmi, boardAndFixtures}), ""},
             {"factory='1'", Joined({everywhere, boardAndFixtures, inFactory}), "PivrelTempDevice"},
             {"brannoc='1'", Joined({everywhere, boardAndFixtures}), ""},
             {"ipmi='1' factory='1' brannoc='1'",
              Joined({everywhere, withIpmi, boardAndFixtures, inFactory, onBrannoc}), "TAVRIN"},
         }) {
        UseMachine("<platform " + platform + "/>");
        const XmlObject answer = Catalog();
        EXPECT_THAT(Names(answer, "device"), ElementsAreArray(names)) << platform;
        // The device keeps its name while its class varies: PivrelTempDevice with factory alone,
        // TAVRIN when ipmi and brannoc are set too. The rows without factory list no such device,
        // and an empty class is expected there.
        EXPECT_EQ(DeviceIn(answer, "PivrelTempDevice").GetAttributeValue("class"), overTempKind) << platform;
    }
}

TEST_F(Catalogue, EachTemplateCarriesEveryTestItsKindCanHave) {
    // Only the order inside each test list counts here, as the devices are looked up by name. BMC
    // and EEPROM are absent because their tests vary with the machine, which the next test covers.
    // An empty list means that the template must carry no test.
    const std::map<std::string, std::vector<std::string>> tests = {
        {"MotherBoard", {"NMIPortTest", "SerialNumberTest"}},
        {"LCD", {"ModuleTest"}},
        {"CMOS", {"cmosBatteryTest", "cmosRandomPatternTest"}},
        {"SEL", {"SelVerifyTest"}},
        {"YORL", {"YorlVerifyTest"}},
        {"fanSlot", {"FanStatusTest", "FanDetectTest"}},
        {"temp", {"TemperatureCautionTest"}},
        {"powerSlot", {"PowerSupplyStatusTest", "VendorAndRevisionTest"}},
        {"PowerSupplyDevice", {"PowerSupplyHotPlugTest", "PairPowerSupplyHotPlugTest"}},
        {"POST", {"POSTTest"}},
        {"uid", {"UIDTest"}},
        {"InternalHealthLED", {"internalhealthledtest"}},
        {"ExternalHealthLED", {"externalhealthledtest"}},
        {"CommonHealthLED", {"commonhealthledtest"}},
        {"analogsensor", {"IPMITemperatureStatusTest", "IPMIVoltageStatusTest", "IPMIFanSpeedStatusTest"}},
        {"GenericI2C", {"GenericI2CReadByte", "GenericI2CWriteByte"}},
        {"PentrelBoard", {"pentrelBoardLedTest"}},
        {"TPMDevice", {}},
        {"busbar", {}},
        {"fanSpeed", {"FanSpeedTest"}},
        {"SmbiosPowerDevice", {"PowerUsageTest"}},
        {"PivrelTempDevice", {"OverTempTest"}},
    };
    // One machine serves the whole table, so it needs both ipmi and factory: analogsensor is
    // listed only with the first, and fanSpeed, SmbiosPowerDevice and PivrelTempDevice only with
    // the second.
    UseMachine("<platform healthDriver='1' ipmi='1' factory='1'/>");
    const XmlObject answer = Catalog();
    for (const auto& [device, expected] : tests) {
        const XmlObject element = DeviceIn(answer, device);
        EXPECT_THAT(Names(element, "test"), ElementsAreArray(expected)) << device;
        EXPECT_THAT(Names(element, "diagnosis"), IsEmpty()) << device;
    }
}

TEST_F(Catalogue, TestsThatDependOnTheMachineOrItsMode) {
    const std::vector<std::string> pcaSet = {
        "CheckSumTest",    "PcaRevisionTest", "AutoRevVersionTest", "SerialNumberNonZeroTest",
        "FbtTrackingTest", "EepromWriteByte", "EepromReadByte",     "NvramDump"};
    // Switches the IPMI apparatus off for the system with key 1. Joined to a platform with
    // machineId 1, it takes ChassisUidTest from the BMC but leaves the BMC and its BmcSelfTest in
    // the catalog.
    const std::string noUid =
        "<sysconf><SYSTEM key='1'><APPARATUS type='IPMI' enable='0'/></SYSTEM></sysconf>";
    struct Case {
        std::string machine;
        std::string device;
        std::vector<std::string> tests;
    };
    for (const auto& [machine, device, tests] : std::vector<Case>{
             {"<platform/>", "EEPROM", pcaSet},
             {"<platform factory='1'/>", "EEPROM", Joined({pcaSet, {"PcaSerialNumberTest"}})},
             {"<platform ipmi='1'/>", "BMC", {"BmcSelfTest", "ChassisUidTest"}},
             {"<platform ipmi='1' machineId='1'/>" + noUid, "BMC", {"BmcSelfTest"}},
             {"factory.xml", "PivrelTempDevice", {"OverTempTest"}},
             {"factory.xml", "PivrelAirDevice", {"AirFlowTest"}},
             {"factory.xml", "PivrelEEPROMDevice", {"EEPromWriteProtectTest"}},
             {"<platform factory='1' brannoc='1'/>", "PivrelEEPROMDevice", {"EEPromWriteProtectTest"}},
         }) {
        // A row's machine is either XML text, told by its leading '<', or the name of a shipped
        // machine file.
        if (machine.starts_with('<')) {
            UseMachine(machine);
        } else {
            UseShippedMachine(machine);
        }
        // The catalog is asked for again in each row, after the row's machine is in place; an
        // answer kept from an earlier row would describe another machine.
        EXPECT_THAT(Names(DeviceIn(Catalog(), device), "test"), ElementsAreArray(tests)) << machine << device;
    }
}

} // namespace
