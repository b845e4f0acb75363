/*
 * Checks the tests of board EEPROMs and generic I2C devices against simulated chips, down to the
 * bytes and the write protect line. Most cases build an image from patches, put it into a chip
 * with UseChip, which also identifies the devices, and then run a test by name; others start from
 * the shipped factory machine. The order matters, because some tests judge the image read at
 * identification, not the chip as it is now. Several cases count accesses or let them fail one at
 * a time, to show what a test touches and what it leaves behind.
 */
#include "host/Text.h"
#include "machine/board/Pivrel.h"
#include "machine/nvmem/BoardEeprom.h"
#include "machine/nvmem/PhysicalMemory.h"
#include "nvmem/eeprom/PcaRecord.h"
#include "support/ComponentFixture.h"

#include <numeric>
#include <optional>
#include <tuple>

#include <sys/stat.h>

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

/// Runs of bytes, by offset, in an image that is otherwise zero.
using Patches = std::vector<std::pair<std::size_t, std::string>>;

// The s suffix keeps the zero byte, at which a plain literal would end. With these three bytes at
// offset 0, the next item starts at 0x03.
const std::string header = "\x0a\x03\x00"s;
const std::string mismatch = "failed: Byte read from EEPROM did not match the byte written to it";
const std::string blank = "failed: Serial number field is blank";

// Where patches overlap, the later one wins. Nothing checks the offset, so a patch has to end
// within the image.
EepromImage Image(const Patches& patches) {
    EepromImage image{};
    for (const auto& [offset, bytes] : patches) {
        std::ranges::copy(bytes, image.begin() + offset);
    }
    return image;
}

class Eeprom : public ComponentFixture {
public:
    /// One chip, protected by bit 2 (or the mask) of output 0x10, that is both EEPROM0 and GenericI2C0.
    static XmlObject UseChip(const Patches& patches, const std::string& polarity = "1",
                             const std::string& controller = "PivrelController",
                             const std::string& mask = "4") {
        // The mask is text that both sides read as hexadecimal: the device's wiring and, behind
        // 0x, the simulated chip. The two therefore agree on which bits protect the chip, unless a
        // case changes the chip afterwards.
        const std::string wiring =
            " desc='Board' bus='1' device='a0' writeProtectRegister='10' writeProtectBit='" + mask +
            "' controller='" + controller + "' writeProtectPolarity='" + polarity + "'/>";
        UseMachine("<platform factory='1' healthDriver='1' tavrinDriver='1'/><pivrel/>"
                   "<controller name='PivrelController'/><controller name='HealthController'/>"
                   "<boardEeprom bus='1' address='0xa0' protectPort='0x10' protectMask='0x" +
                   mask + "' protectedWhenSet='" + polarity +
                   "'/><unprobedDevices><APPARATUS name='EEPROM0' type='eeprom'" + wiring +
                   "<APPARATUS name='GenericI2C0' type='generici2c'" + wiring + "</unprobedDevices>");
        // Image and output are set between making the machine, which brings a new chip, and
        // identifying it, which reads the image.
        Chip().bytes = Image(patches);
        // With the default mask the chip starts out protected under either polarity: 0x85 has bit
        // 2 set, 0x81 has it clear. A case with another mask sets the output itself.
        Output() = polarity == "1" ? 0x85 : 0x81;
        return Identify();
    }

    static void UseFactory() {
        UseShippedMachine("factory.xml");
        Identify();
    }

    static sim::BoardEeprom& Chip(std::size_t index = 0) { return Machine().Get<sim::BoardEeprom>(index); }
    static std::uint8_t& Output() { return Machine().Get<sim::Pivrel>().outputs[0x10]; }
    static std::string Check(const std::string& test, const Attributes& parameters = {}) {
        return Verdict(RunTest("EEPROM0", test, parameters));
    }
    static std::string ProgramFru() { return Verdict(RunTest("EEPROM1", "FRUSerialNumberProgramming")); }

    // Zero bytes are kept in the text. The end goes through at() too, so first + length must
    // itself be a valid index, or it throws.
    static std::string Text(std::size_t chip, std::size_t first, std::size_t length) {
        return {&Chip(chip).bytes.at(first), &Chip(chip).bytes.at(first + length)};
    }
};

// An item's position is that of its data, behind the tag and length. For 0x8e 0x0c 0x00 at 0x03
// the data starts at 0x06 and is 12 bytes long; for the short form 0x13 at 0x03 it starts at 0x04,
// with the length 3 in the low three bits.
TEST(PcaRecord, WalkFindsEachKindOfItemAndEndsOnAnyImage) {
    struct Case {
        Patches image;
        PcaTag tag;
        std::size_t position; // 0 for an item that is not found
        std::size_t length;
    };
    // After 0x8d and 0xbd the walk goes on right behind the three leading bytes, not behind the
    // declared length, so the 0x8f at 0x83 is found with its data at 0x86. An item starting at
    // 0x7b is still found, one at 0x7c is not. For 0x81 0xfd at 0x80 the next item would be at
    // 0x80 + 3 + 0xfd = 0x180, which cut to 8 bits is 0x80 again, an endless loop. The last two
    // rows start an item too close to the end to be complete.
    for (const Case& row : std::vector<Case>{
             {{{0, header + "\x8e\x0c"}}, PcaTag::chassisSerialNumber, 0x06, 12},
             {{{0, header + "\x13"}}, PcaTag::systemSku, 0x04, 3},
             {{{0x80, "\x8d\x10\x00\x8f\x0a"s}}, PcaTag::partNumber, 0x86, 10},
             {{{0x80, "\x6a\x11"}}, PcaTag::sparesPartNumber, 0x82, 2},
             {{{0x80, "\xbd\x04\x00\x8f\x01"s}}, PcaTag::boardSerialNumber, 0x83, 4},
             {{{0x80, "\xbd\x04\x00\x8f\x01"s}}, PcaTag::partNumber, 0x86, 1},
             {{{0x7b, "\x8e\x01"}}, PcaTag::chassisSerialNumber, 0x7e, 1},
             {{{0x7c, "\x8e\x01"}}, PcaTag::chassisSerialNumber, 0, 0},
             {{{0, "\x78\x8e\x01"}}, PcaTag::chassisSerialNumber, 0, 0},
             {{{0x80, "\x81\xfd"}}, PcaTag::partNumber, 0, 0}, // In 8 bits it would lead back to itself.
             {{{0xfc, "\x8d"}}, PcaTag::partNumber, 0, 0},
             {{{0xff, "\x68"}}, PcaTag::partNumber, 0, 0},
         }) {
        const PcaItem item = FindPcaItem(Image(row.image), row.tag).value_or(PcaItem{});
        EXPECT_EQ(std::pair(item.position, item.length), std::pair(row.position, row.length))
            << testing::PrintToString(row.image);
    }
}

TEST_F(Eeprom, IdentificationReportsTheRecordAndChoosesTheTests) {
    // The part number declares 0x20 bytes from 0xfd on, far more than are left up to 0xff, and is
    // reported as the three that are there.
    const XmlObject device =
        DeviceIn(UseChip({{0, header + "\x8e\x03\x00XYZ\x90\x02"s}, {0xfa, "\x8f\x20\x00PQR"s}}), "EEPROM0");
    EXPECT_EQ(device.GetAttributeValue("caption"), "EEPROM Board");
    EXPECT_EQ(device.GetProperty("ChassisSerialNumber"), "XYZ");
    EXPECT_EQ(device.GetProperty("SystemSKUNumber"), "Not programmed (blank)");
    EXPECT_EQ(device.GetProperty("PCAPartNumber"), "PQR");
    EXPECT_THAT(Names(device, "test"),
                ElementsAre("CheckSumTest", "PcaRevisionTest", "AutoRevVersionTest",
                            "SerialNumberNonZeroTest", "FbtTrackingTest", "EepromWriteByte", "EepromReadByte",
                            "NvramDump", "PcaSerialNumberTest"));
    EXPECT_EQ(Names(DeviceIn(Catalog(), "EEPROM"), "test"), Names(device, "test"));

    // With 2 instead of 3 in the second byte, the tests that depend on the record are not offered;
    // those that work on plain bytes remain.
    EXPECT_THAT(Names(DeviceIn(UseChip({{0, "\x0a\x02\xff"}}), "EEPROM0"), "test"),
                ElementsAre("CheckSumTest", "EepromWriteByte", "EepromReadByte", "NvramDump"));
}

TEST_F(Eeprom, WithoutItsControllerItIsAbsentAndItsTestsFail) {
    EXPECT_EQ(DeviceIn(UseChip({{0, header}}, "1", "ICHController"), "EEPROM0"), XmlObject());

    UseChip({{0, header}});
    // The devices are not identified again, so EEPROM0 is still known from the machine before,
    // while its controller is gone.
    UseMachine("");
    EXPECT_EQ(Check("PcaRevisionTest"), "failed: Fail to get valid controllers");
}

TEST_F(Eeprom, IdentificationLeavesTheI2CEnginesOutOfReset) {
    UseShippedMachine("factory.xml");
    for (sim::PhysicalMemory* control : Machine().All<sim::PhysicalMemory>()) {
        control->bytes = {0x85};
    }
    Identify();
    for (const sim::PhysicalMemory* control : Machine().All<sim::PhysicalMemory>()) {
        // 0x85 becomes 0x05: bit 7 is cleared and the other bits stay as they were.
        EXPECT_THAT(control->bytes, ElementsAre(0x05));
    }
}

TEST_F(Eeprom, FactoryImagePassesAlsoWhenReadBackUntilAByteChanges) {
    UseFactory();
    SaveAndReadBack();
    for (const char* test : {"CheckSumTest", "PcaRevisionTest", "AutoRevVersionTest",
                             "SerialNumberNonZeroTest", "FbtTrackingTest"}) {
        EXPECT_EQ(Check(test), "passed") << test;
    }
    // The offset 1F0 is cut to 8 bits, so the byte goes to 0xf0. The checksum test still sees the
    // image read before the write, and notices the change only once the devices are identified
    // again.
    EXPECT_EQ(Check("EepromWriteByte", {{"offset", "1F0"}, {"byte", "5A"}}), "passed");
    EXPECT_EQ(Check("CheckSumTest"), "passed") << "the image is that of the identification";
    Identify();
    EXPECT_EQ(Check("CheckSumTest"), "failed: EEPROM checksum is incorrect");
}

TEST_F(Eeprom, TestsJudgeTheImage) {
    struct Case {
        Patches image;
        std::string test;
        std::string verdict;
        Attributes parameters = {};
    };
    const std::string badSum = "failed: EEPROM checksum is incorrect";
    const std::string tooLow = "failed: AutoRev version is too low";
    // In the checksum rows, 0xff + 0x03 = 0x102 is stored at 0xfe with the high byte first, so 01
    // 02 passes and 02 01 does not. In the serial number rows the five bytes of data run from 0x06
    // to 0x0a: an X at 0x0a counts, one at 0x0b lies outside. An item of 0x20 bytes is taken as
    // blank in spite of its X. In the revision rows the first 's' decides: 5 is below 6 though a 9
    // follows. A wanted revision of 256 is too high for a byte and must not wrap to 0.
    for (const Case& row : std::vector<Case>{
             {{{0, header}}, "CheckSumTest", badSum},
             {{{0, header}, {0x80, "\x40"}, {0xfc, "\xc0\x01"}}, "CheckSumTest", "passed"},
             {{{0x80, "\xff\x03"}, {0xfe, "\x01\x02"}}, "CheckSumTest", "passed"},
             {{{0x80, "\xff\x03"}, {0xfe, "\x02\x01"}}, "CheckSumTest", badSum},
             {{{0x76, "\x01\x02\x01\x02"}, {0xa6, "\xff\xff\x03\x01\x02\x01"}}, "CheckSumTest", "passed"},
             {{{0x76, "\x01\x02\x01\x03"}, {0xa6, "\xff\xff\x03\x01\x02\x01"}}, "CheckSumTest", badSum},
             {{{0, header}}, "SerialNumberNonZeroTest", "failed: PCA TAG not found in EEPROM contents"},
             {{{0, header + "\x8e\x05"}, {0x0a, "X"}}, "SerialNumberNonZeroTest", "passed"},
             {{{0, header + "\x8e\x05"}, {0x0b, "X"}}, "SerialNumberNonZeroTest", blank},
             {{{0, header + "\x8e\x20\x00X"s}}, "SerialNumberNonZeroTest", blank},
             {{{0, header}, {0x90, "s\x05"}}, "AutoRevVersionTest", "passed", {{"Revision", "5"}}},
             {{{0, header}, {0x90, "s\x05s\x09"}}, "AutoRevVersionTest", tooLow, {{"Revision", "6"}}},
             {{{0, header}, {0x90, "s\x05"}}, "AutoRevVersionTest", tooLow, {{"Revision", "256"}}},
             {{{0, header + "s\x05"}, {0xff, "s"}},
              "AutoRevVersionTest",
              "failed: Missing Error Description"},
             {{{0, header}, {0x80, "\xbd\x04"}}, "PcaSerialNumberTest", blank},
         }) {
        UseChip(row.image);
        EXPECT_EQ(Check(row.test, row.parameters), row.verdict) << testing::PrintToString(row.image);
    }
}

TEST_F(Eeprom, TrackingTextIsWrittenAndVerified) {
    // The item's data starts at 0x06 and the tracking text 12 bytes into it, at 0x12. Start byte 2
    // therefore writes to 0x14 up to 0x18, the fifth byte being the zero after WXYZ.
    UseChip({{0, header + "\x84\x30"}});
    EXPECT_EQ(Check("FbtTrackingTest",
                    {{"write", "1"}, {"trackingstring", "WXYZ"}, {"length", "5"}, {"startbyte", "2"}}),
              "passed");
    EXPECT_EQ(Text(0, 0x13, 6), "\0WXYZ\0"s);
    // Start byte 3 is 0x15, where XYZ stands. With length 2 the same text must fail, since only
    // part of it would be compared.
    EXPECT_EQ(Check("FbtTrackingTest",
                    {{"verify", "1"}, {"trackingstring", "XYZ"}, {"length", "3"}, {"startbyte", "3"}}),
              "passed");
    EXPECT_EQ(Check("FbtTrackingTest",
                    {{"verify", "1"}, {"trackingstring", "XYZ"}, {"length", "2"}, {"startbyte", "3"}}),
              "failed: FBT tracking string is incorrect or does not match.");

    const auto accesses = Machine().AccessCount();
    // Refused before the chip is touched, as the equal access count shows. 256 is there because it
    // would become 0 in 8 bits.
    for (const auto& tooLong :
         Attributes{{"length", "32"}, {"length", "256"}, {"trackingstring", std::string(32, 'x')}}) {
        EXPECT_EQ(Check("FbtTrackingTest", {{"write", "1"}, tooLong}),
                  "failed: Parameter outside acceptable range");
    }
    EXPECT_EQ(Machine().AccessCount(), accesses);
}

TEST_F(Eeprom, TrackingTextGivesTheChipAMillisecondAfterEachByte) {
    struct Case {
        Attributes parameters;
        bool writeProtected;
        std::uint64_t ms;
    };
    const Attributes write{{"write", "1"}, {"trackingstring", "WXYZ"}, {"length", "5"}};
    const Attributes verify{{"verify", "1"}, {"trackingstring", "XYZ"}, {"length", "3"}, {"startbyte", "1"}};
    // A write sleeps once after lifting the protection, then once after each byte written and read back.
    for (const auto& [parameters, writeProtected, ms] : std::vector<Case>{
             {write, true, 1 + 2 * 5},
             {write, false, 2 * 5},
             {verify, true, 3},
             {{}, true, 0},
         }) {
        UseChip({{0, header + "\x84\x30"}, {0x13, "XYZ"}});
        if (!writeProtected) {
            // Clears bit 2, which under polarity 1 leaves the chip writable from the start.
            Output() = 0x81;
        }
        const std::uint64_t start = Machine().NowMs();
        EXPECT_EQ(Check("FbtTrackingTest", parameters), "passed") << testing::PrintToString(parameters);
        EXPECT_EQ(Machine().NowMs() - start, ms) << testing::PrintToString(parameters);
    }
}

TEST_F(Eeprom, TrackingTextIsNotWrittenPastItsItem) {
    // The item's data runs from 0x06 to 0x13; the next item follows.
    UseChip({{0, header + "\x84\x0e"}, {0x14, "\x8e\x02XY"}});
    const auto write = [](const std::string& length, const std::string& start) {
        return Check("FbtTrackingTest",
                     {{"write", "1"}, {"trackingstring", "AB"}, {"length", length}, {"startbyte", start}});
    };
    EXPECT_EQ(write("2", "0"), "passed");
    EXPECT_EQ(Text(0, 0x12, 6), "AB\x8e\x02XY"s);
    // One byte too many by length, then by start. With start 255 the sum 255 + 2 = 257 would be 1
    // in 8 bits and seem to fit, so the range has to be checked in a wider type.
    for (const auto& [length, start] : Attributes{{"3", "0"}, {"2", "1"}, {"2", "255"}}) {
        EXPECT_EQ(write(length, start), "failed: Parameter outside acceptable range")
            << length << " " << start;
        EXPECT_EQ(Text(0, 0x12, 6), "AB\x8e\x02XY"s) << length << " " << start;
    }
}

TEST_F(Eeprom, ProtectionIsBackAfterAnyErrorButThatOfPuttingItBack) {
    // One set of parameters serves all three tests. Offset and byte are hexadecimal: 57 is 'W',
    // and 12 is the place where the tracking text of this item starts, so each test leaves a 'W'
    // at 0x12.
    const Attributes parameters = {
        {"offset", "12"}, {"byte", "57"}, {"write", "1"}, {"trackingstring", "WX"}, {"length", "2"}};
    for (const char* polarity : {"0", "1"}) {
        for (const auto& target : Attributes{{"EEPROM0", "EepromWriteByte"},
                                             {"EEPROM0", "FbtTrackingTest"},
                                             {"GenericI2C0", "GenericI2CWriteByte"}}) {
            UseChip({{0, header + "\x84\x30"}}, polarity);
            const std::uint8_t before = Output();
            int leftWritable = 0;
            // Each run has one failing access. Wherever it falls, the write itself succeeds; the
            // verdict turns to a failure only if the line was not put back, which must not go
            // unreported.
            ForEachFailingAccess([&] { return RunTest(target.first, target.second, parameters); },
                                 [&](const XmlObject& result) {
                                     const bool restored = Output() == before;
                                     leftWritable += restored ? 0 : 1;
                                     EXPECT_EQ(Verdict(result), restored ? "passed" : mismatch)
                                         << Machine().FailedAccess();
                                     EXPECT_EQ(Chip().bytes[0x12], 'W');
                                 });
            EXPECT_EQ(leftWritable, 2)
                << target.second << ": only the read and the write that restore the line";
        }
    }
}

TEST_F(Eeprom, ALineOfSeveralBitsProtectsAsAWhole) {
    // With polarity 1 the chip is protected only while every bit of the mask is set; with 0, while any is
    // clear. A write lifts the line and then sets it to protect again, all bits at once.
    struct Case {
        std::string polarity;
        std::uint8_t output;
        std::vector<std::uint8_t> written; // port and value, for each write of the output byte
    };
    // The mask 6 covers bits 1 and 2. Under polarity 1, 0x87 is protected and is lifted to 0x81,
    // while 0x85 and 0x83 have a bit clear, are writable already and cause no output. Under
    // polarity 0, 0x85 is protected by its clear bit 1; it is lifted to 0x87 and ends at 0x81,
    // with both bits clear.
    for (const auto& [polarity, output, written] : std::vector<Case>{
             {"1", 0x87, {0x10, 0x81, 0x10, 0x87}},
             {"1", 0x85, {}},
             {"1", 0x83, {}},
             {"0", 0x81, {0x10, 0x87, 0x10, 0x81}},
             {"0", 0x85, {0x10, 0x87, 0x10, 0x81}},
             {"0", 0x87, {}},
         }) {
        for (const auto& target : Attributes{{"EEPROM0", "EepromWriteByte"},
                                             {"EEPROM0", "FbtTrackingTest"},
                                             {"GenericI2C0", "GenericI2CWriteByte"}}) {
            UseChip({{0, header + "\x84\x30"}}, polarity, "PivrelController", "6");
            Output() = output;
            // Forgets the output bytes written until now, so that the record holds those of this
            // run alone.
            Machine().Get<sim::Pivrel>().written.clear();
            const XmlObject result = RunTest(target.first, target.second,
                                             {{"offset", "12"},
                                              {"byte", "57"},
                                              {"write", "1"},
                                              {"trackingstring", "WX"},
                                              {"length", "2"}});
            const std::string row = polarity + " " + std::to_string(output) + " " + target.second;
            EXPECT_EQ(Verdict(result), "passed") << row;
            EXPECT_EQ(Chip().bytes[0x12], 'W') << row;
            EXPECT_EQ(Machine().Get<sim::Pivrel>().written, written) << row;
        }
    }
}

TEST_F(Eeprom, ProtectLineBehindAnotherControllerIsAnErrorThatTouchesNothing) {
    // The controller exists, so the device is identified and the test starts, but it must stop at
    // the protect line before any access to the chip.
    UseChip({}, "1", "HealthController");
    const auto accesses = Machine().AccessCount();
    const XmlObject result = RunTest("EEPROM0", "EepromWriteByte", {{"byte", "1"}});
    EXPECT_EQ(Verdict(result), mismatch);
    EXPECT_THAT(result.GetXmlString(), testing::HasSubstr("Write protect failed: "));
    EXPECT_EQ(Machine().AccessCount(), accesses);
}

TEST_F(Eeprom, WriteThatTheChipDropsFails) {
    UseChip({});
    // The chip now obeys bit 7, which is set in 0x85 and also in the 0x81 that lifts bit 2. It
    // stays protected and ignores the byte, which shows only when it is read back. The line must
    // return to 0x85 even so.
    Chip().protectMask = 0x80;
    EXPECT_EQ(Check("EepromWriteByte", {{"byte", "1"}}), mismatch);
    EXPECT_EQ(Output(), 0x85);
}

TEST_F(Eeprom, ServiceTestsShowTheBytes) {
    UseChip({{0x0f, "\xab\x07"}});
    std::string shown;
    // The tests show their result in a prompt; the answer to it does not matter here, and shown
    // keeps the text of the last one.
    user = [&](const XmlObject& prompt) {
        shown = prompt.GetContent();
        return "0";
    };
    // 10F is cut to 8 bits and reads offset 0x0f. Numbers are shown without leading zeros, as the
    // 7 below.
    EXPECT_EQ(Check("EepromReadByte", {{"offset", "10F"}}), "passed");
    EXPECT_EQ(shown, "EEPROM byte read from offset f = ab\n");
    EXPECT_EQ(Verdict(RunTest("GenericI2C0", "GenericI2CReadByte", {{"offset", "10"}})), "passed");
    EXPECT_EQ(shown, "GenericI2C byte read from offset 10 = 7\n");
    EXPECT_EQ(Check("NvramDump"), "passed");
    // A row of the dump takes 16 bytes of three characters and 14 more, 62 in all, and 16 rows
    // make 992. Position 42 is byte 0x0e of the first row, so the piece compared runs over the
    // row's end to byte 0x10.
    EXPECT_EQ(shown.size(), 992U);
    EXPECT_EQ(shown.substr(42, 23), "00 AB --------------07 ");
}

TEST_F(Eeprom, ByteTextWithoutAHexadecimalNumberIsRefusedBeforeAnyAccess) {
    UseChip({});
    user = [](const XmlObject&) { return "0"; };
    const std::vector<std::tuple<std::string, std::string, std::string>> parameters = {
        {"EEPROM0", "EepromReadByte", "offset"},          {"EEPROM0", "EepromWriteByte", "offset"},
        {"EEPROM0", "EepromWriteByte", "byte"},           {"GenericI2C0", "GenericI2CReadByte", "offset"},
        {"GenericI2C0", "GenericI2CReadByte", "mask"},    {"GenericI2C0", "GenericI2CReadByte", "verifybyte"},
        {"GenericI2C0", "GenericI2CWriteByte", "offset"}, {"GenericI2C0", "GenericI2CWriteByte", "byte"}};
    for (const auto& [device, test, parameter] : parameters) {
        // Three texts without a digit, and one of 40 digits, a number too large to hold, which is
        // refused with the same message.
        for (const std::string& text : {"zz"s, " "s, "-"s, std::string(40, 'f')}) {
            const auto accesses = Machine().AccessCount();
            const XmlObject result = RunTest(device, test, {{parameter, text}});
            EXPECT_EQ(Verdict(result), "failed: Parameter outside acceptable range")
                << test << " " << parameter << "=" << text;
            EXPECT_EQ(Message(result),
                      "You entered '" + text + "', please enter a hexadecimal number instead.\n");
            EXPECT_EQ(Machine().AccessCount(), accesses) << test << " " << parameter << "=" << text;
        }
    }

    // What the host reads of a text with a number in front, it reads.
    for (const auto& [text, offset] :
         std::vector<std::pair<std::string, std::size_t>>{{"0x", 0}, {"1f zz", 0x1f}}) {
        EXPECT_EQ(Check("EepromWriteByte", {{"offset", text}, {"byte", "5A"}}), "passed") << text;
        EXPECT_EQ(Chip().bytes[offset], 0x5A) << text;
    }
}

TEST_F(Eeprom, GenericReadComparesUnderTheMask) {
    UseChip({{0, "\xa7"}});
    const auto passes = [](const std::string& expected, const std::optional<std::string>& mask) {
        Attributes parameters = {{"flag", "1"}, {"verifybyte", expected}};
        if (mask) {
            parameters.emplace_back("mask", *mask);
        }
        return Verdict(RunTest("GenericI2C0", "GenericI2CReadByte", parameters)) == "passed";
    };
    // An empty mask means the same as none at all: the whole byte is compared.
    EXPECT_TRUE(passes("A7", ""));
    EXPECT_TRUE(passes("A7", std::nullopt));
    EXPECT_TRUE(passes("A0", "F0"));
    // 0xa7 & 0x08 is 0 and so equals the expected 0, yet this must not pass: a comparison in which
    // no bit is left proves nothing about the chip.
    EXPECT_FALSE(passes("0", "08")) << "a masked zero";
    EXPECT_FALSE(passes("0", "0")) << "a mask of 0";
    for (int bit = 0; bit < 8; ++bit) {
        // The shift binds tighter than the exclusive or, so each round flips a single bit of 0xa7:
        // a6 for bit 0, 27 for bit 7.
        const std::string expected = strprintf("%x", 0xa7 ^ 1 << bit);
        EXPECT_FALSE(passes(expected, "")) << "without a mask every bit counts: " << expected;
        EXPECT_FALSE(passes(expected, std::nullopt)) << expected;
    }
}

TEST_F(Eeprom, AnAddressWithoutANumberKeepsItsValueAndSaysWhy) {
    UseMachine(
        "<platform factory='1' healthDriver='1'/><controller name='HealthController'/>"
        "<unprobedDevices><APPARATUS name='GenericI2C0' type='generici2c' controller='HealthController' "
        "asic='x' bus='1ff'/></unprobedDevices>");
    const std::string debug = DebugOutputOf([] { Identify(); });
    // The asic 'x' has no number in it and the write protect bit is not given; both are reported
    // with the exception and the identification goes on. The bus 1ff is a number, so no complaint
    // about it may appear.
    EXPECT_THAT(debug, HasSubstr("I2CDevice::Initialize() = GenericI2C0\nno asic \nexception: "));
    EXPECT_THAT(debug, testing::Not(HasSubstr("no bus ")));
    EXPECT_THAT(debug, HasSubstr("no write protect bit \nexception: "));
}

TEST_F(Eeprom, BoardSerialNumberIsSavedOrTheTestFails) {
    UseFactory();
    EXPECT_EQ(Check("PcaSerialNumberTest"), "passed");
    EXPECT_EQ(ReadFile("sn.txt"), "PCA000067890");

    // The directory does not exist yet, so the file cannot be created.
    EXPECT_EQ(Check("PcaSerialNumberTest", {{"path", "full"}}), "failed: File open failed");
    std::filesystem::create_directory("full");
    // /dev/full can be opened, but writing to it fails for lack of space. The test must notice
    // that too, and not only a failure to open.
    std::filesystem::create_symlink("/dev/full", "full/sn.txt");
    EXPECT_EQ(Check("PcaSerialNumberTest", {{"path", "full"}}), "failed: File open failed");
}

TEST_F(Eeprom, FruProgrammingWritesTheFieldsAndTheirChecksums) {
    UseFactory();
    // Both ends are included, hence the + 1. The sum is an int, so it does not wrap and is reduced
    // only in the comparison.
    const auto sum = [](std::ptrdiff_t first, std::ptrdiff_t last) {
        return std::accumulate(Chip(1).bytes.begin() + first, Chip(1).bytes.begin() + last + 1, 0);
    };
    // The first line gives 12 characters and the second 6. Longer lines are cut, either kind of
    // line end is accepted, and a short or absent line is filled with zero bytes, so that nothing
    // of the round before remains.
    for (const auto& [file, fields] : Attributes{
             {"ABCDEFGHIJKL\r\n123456\r\n", "ABCDEFGHIJKL123456"},
             {"MNOPQRSTUVWXYZ!\n7654321", "MNOPQRSTUVWX765432"},
             {"ABCDEFGHIJ\n", "ABCDEFGHIJ\0\0\0\0\0\0\0\0"s},
         }) {
        WriteFile("sn.txt", file);
        EXPECT_EQ(ProgramFru(), "passed");
        EXPECT_EQ(Text(1, 0x1a, 12) + Text(1, 0x8e, 6), fields);
        // The serial number stands in the chip twice, and both places must agree.
        EXPECT_EQ(Text(1, 0xa6, 12), fields.substr(0, 12));
        // Each area adds up to 0 modulo 256 with its checksum. The byte at 0xa3 lies apart from
        // the data it completes, 0xa5 to 0xb3, and also counts in the sum from 0xa0 to 0xa4, so it
        // has to be settled before that one.
        for (const int area :
             {sum(0x10, 0x37), sum(0x78, 0x9f), sum(0xa0, 0xa4), sum(0xa5, 0xb3) + sum(0xa3, 0xa3)}) {
            EXPECT_EQ(area % 256, 0) << file;
        }
    }
}

TEST_F(Eeprom, FruProgrammingFailsWithoutASerialNumberOrOnAProtectedChip) {
    UseFactory();
    const auto before = Chip(1).bytes;
    std::filesystem::remove("sn.txt");
    EXPECT_EQ(ProgramFru(), "failed: File open failed");
    // Only a regular file is read: a FIFO that nothing writes to, or an endless device, fails at once.
    ASSERT_EQ(mkfifo("sn.txt", S_IRUSR | S_IWUSR), 0);
    EXPECT_EQ(ProgramFru(), "failed: File open failed");
    std::filesystem::remove("sn.txt");
    std::filesystem::create_symlink("/dev/zero", "sn.txt");
    EXPECT_EQ(ProgramFru(), "failed: File open failed");
    std::filesystem::remove("sn.txt");
    // The second line is in order, but an empty first line leaves no serial number to program.
    WriteFile("sn.txt", "\r\n123456\r\n");
    EXPECT_EQ(ProgramFru(), blank);

    WriteFile("sn.txt", "ABCDEFGHIJKL");
    // Moves the chip's protection to bit 0 of another output, protected while it is clear. The
    // test does not lift that line, so its writes have no effect and the comparison after them
    // fails.
    Chip(1).protectPort = 0x11;
    Chip(1).protectMask = 0x01;
    Chip(1).protectedWhenSet = false;
    EXPECT_EQ(ProgramFru(), mismatch);
    // The copy was taken before the first attempt, so this covers all the failures above.
    EXPECT_EQ(Chip(1).bytes, before);
}

} // namespace

namespace {

using NvmemTests = ComponentFixture;

// A listing joins a test's caption, its description and its flags with " | ". A test without
// flags, such as PcaRevisionTest, still ends in the separator and its blank, and a change in the
// wording or order of the flags fails here.
TEST_F(NvmemTests, AreListedWithTheirTextsAndFlags) {
    UseShippedMachine("factory.xml");
    const XmlObject answer = Identify();
    for (
        const auto& [device, test, listing] : std::vector<std::tuple<std::string, std::string, std::string>>{
            {"CMOS0", "cmosBatteryTest",
             "CMOS Battery condition Test | This test verifies the condition of the CMOS Battery | complete "
             "singleThread"},
            {"CMOS0", "cmosRandomPatternTest",
             "Random Data Pattern Test | This test performs a random data pattern write/read/compare test on "
             "standard CMOS | complete singleThread fieldtest"},
            {"MotherBoard0", "NMIPortTest",
             "NMI Port Test | Checks whether any parity error has occurred in the system | singleThread"},
            {"MotherBoard0", "SerialNumberTest",
             "Serial Number Test | Scan the serial number and compare to the serial number on the system | "
             "interactive"},
            {"EEPROM0", "CheckSumTest",
             "Checksum Test | This test confirms a correct checksum of the data in non-volatile memory | "
             "singleThread"},
            {"EEPROM0", "PcaRevisionTest",
             "PCA Revision Test | This test confirms the revision of the PCA data format in non-volatile memory | "},
            {"EEPROM0", "FbtTrackingTest",
             "FBT Tracking Test | Confirm FBT Tracking string present in EEPROM | singleThread"},
            {"EEPROM0", "EepromWriteByte",
             "EEPROM Write Byte | Write a byte to an EEPROM on an I2C bus | interactive destructive"},
            {"EEPROM0", "PcaSerialNumberTest",
             "PCA Board Serial Number Test | This test reads the Board serial number from EEPROM | interactive"},
            {"EEPROM1", "FRUSerialNumberProgramming",
             "FRU Serial Number Programming Function | This function programs an FRU EEPROM with a serial number "
             "and SKU prefix provided by the user in SN.TXT. | singleThread"},
            {"GenericI2C0", "GenericI2CReadByte",
             "Read Byte | Read a byte from a generic I2C device on an I2C bus | interactive"},
            {"GenericI2C0", "GenericI2CWriteByte",
             "Write Byte | Write a byte to a generic I2C device on an I2C bus | interactive destructive"},
        }) {
        EXPECT_EQ(TestListing(DeviceIn(answer, device), test), listing) << device << " " << test;
    }
}

} // namespace
