/*
 * Checks how identification finds a TPM and which state it shows. Each case installs a simulated
 * machine described in XML, identifies it and picks TPMDevice0 from the answer. One test varies a
 * value in an SMBIOS structure; the other varies the ACPI tables or the scan chain, where only
 * presence counts.
 */
#include "support/ComponentFixture.h"

namespace {

using Tpm = ComponentFixture;

/// An ACPI machine whose root table, of that length, lists a FACP table and then a TCPA table.
std::string AcpiMachine(const std::string& length, const std::string& pointerAddress = "0xf0000") {
    // The header takes 0x24 bytes, so the two table pointers start at 0x7f001024 and a complete
    // root table is 0x24 + 8 = 0x2c bytes long. Numbers are little-endian: 00 10 00 7f is
    // 0x7f001000.
    return "<platform acpi='1'/><physicalMemory address='" + pointerAddress +
           "' bytes='52 53 44 20 50 54 52 20 0000000000000000 00 10 00 7f'/>"
           "<physicalMemory address='0x7f001000' bytes='52 53 44 54 " +
           length +
           "'/>"
           "<physicalMemory address='0x7f001024' bytes='00 20 00 7f 00 30 00 7f'/>"
           "<physicalMemory address='0x7f002000' bytes='46 41 43 50'/>"
           "<physicalMemory address='0x7f003000' bytes='54 43 50 41'/>";
}

TEST_F(Tpm, ReportsTheStateThatSmbiosHolds) {
    // The low three bits decide. 6 is 110b: the upper bit gives Yes, the lower two
    // Present/Disabled. 300 ends in 100b, hence Yes Not Present. 70000 ends in 000b, yet must read
    // like 111b, so a number this large is not simply cut to its low bits.
    for (const auto& [value, expected] : Attributes{
             {"1", "No Present/Enabled"},
             {"6", "Yes Present/Disabled"},
             {"3", "No "},
             {"300", "Yes Not Present"},
             {"junk", "No Not Present"},
             {"70000", "Yes "},
         }) {
        UseMachine("<smbios><structure type='224'><property name='TPMSTATUS' value='" + value +
                   "'/></structure></smbios>");
        const XmlObject tpm = DeviceIn(Identify(), "TPMDevice0");
        EXPECT_EQ(tpm.GetProperty("optionRomMeasuring") + " " + tpm.GetProperty("Status"), expected);
    }
}

TEST_F(Tpm, IsFoundThroughAcpiOrTheScanChain) {
    const std::string listed =
        "<unprobedDevices><APPARATUS desc='Trusted Platform Module'/></unprobedDevices>";
    const auto chain = [](const std::string& reg, const std::string& item) {
        return "<scanChain register='" + reg + "' items='0000 0000 0000 0000 " + item + "'/>";
    };
    // A length of 0x2b cuts the second pointer short, which hides the TCPA table, while an
    // oversized length must not stop the search. On the scan chain, the listed apparatus, the
    // register and the item must all fit.
    for (const auto& [machine, caption] : Attributes{
             {AcpiMachine("2c 00 00 00"), "TPM Device"},
             {AcpiMachine("ff ff ff ff"), "TPM Device"},
             {AcpiMachine("2b 00 00 00"), ""},
             {AcpiMachine("04 00 00 00"), ""},
             {AcpiMachine("2c 00 00 00", "0xffff0"), ""}, // The end of the ROM cuts the pointer off.
             {listed + chain("0xb8", "0300"), "TPM Device"},
             {listed + chain("0xb8", "0310"), ""},
             {listed + chain("0xb7", "0300"), ""},
             {chain("0xb8", "0300"), ""},
         }) {
        UseMachine(machine);
        const XmlObject tpm = DeviceIn(Identify(), "TPMDevice0");
        EXPECT_EQ(tpm.GetAttributeValue("caption"), caption) << machine;
        EXPECT_EQ(tpm.GetProperty("Status"), "") << machine;
    }
}

} // namespace
