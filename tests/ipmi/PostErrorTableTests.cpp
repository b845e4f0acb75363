#include "host/Text.h"
#include "ipmi/post/PostError.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The POST errors as the system ROM stores them and as the screen shows them. The dash in 46h and D5h is
// the Windows-1252 en dash, and the double blanks in 4Dh and A1h belong to the texts.
const std::vector<PostError> postErrors = {
    {0x04, 101, "System ROM error"},
    {0x05, 101, "I/O ROM error"},
    {0x06, 102, "System board error"},
    {0x07, 162, "Systems options not set"},
    {0x08, 162, "System options error"},
    {0x09, 163, "Time and date not set"},
    {0x0A, 164, "Memory size error"},
    {0x0B, 201, "Memory data error"},
    {0x0C, 203, "Memory address error"},
    {0x0D, 301, "Keyboard error or test fixture installed"},
    {0x0E, 301, "Keyboard error"},
    {0x0F, 303, "Keyboard controller error"},
    {0x10, 304, "Keyboard or system unit error"},
    {0x13, 601, "Diskette Controller failed"},
    {0x14, 605, "Diskette Drive type error"},
    {0x15, 1780, "Disk 0 failure"},
    {0x16, 1781, "Disk 1 failure"},
    {0x17, 1782, "Disk Controller Failure"},
    {0x18, 1790, "Disk 0 Configuration error"},
    {0x19, 1791, "Disk 1 error"},
    {0x20, 105, "Selected image is corrupt"},
    {0x26, 209, "Unable to size memory"},
    {0x27, 205, "L2/L3 cache error"},
    {0x28, 207, "Memory installation error"},
    {0x29, 208, "Memory speed error"},
    {0x2A, 218, "Invalid Coherency Filter Memory Configuration"},
    {0x2B, 219, "Tag update rules SRAM failure"},
    {0x2C, 220, "Tag RAM failure"},
    {0x2D, 401, "Parallel port 1 address conflict"},
    {0x2E, 402, "Parallel port 2 address conflict"},
    {0x2F, 403, "Parallel port 3 address conflict"},
    {0x34, 611, "Primary Floppy Port Address conflict"},
    {0x35, 612, "Secondary Floppy Port Address conflict"},
    {0x37, 702, "Coprocessor detected, not reported in CMOS"},
    {0x38, 703, "Coprocessor not detected, reported in CMOS"},
    {0x3B, 1151, "Comm port 1 address conflict"},
    {0x3C, 1152, "Comm port 2 address conflict"},
    {0x3D, 1771, "Primary Disk port Address conflict"},
    {0x3E, 1772, "Secondary Disk port Address conflict"},
    {0x42, 170, "EISA expansion device not Responding"},
    {0x43, 172, "Configuration NVRAM invalid"},
    {0x44, 173, "PCI Config Slot Mismatch"},
    {0x45, 174, "PCI Config Slot Mismatch - Not Found"},
    {0x46, 175, "PCI Config Slot Mismatch \x96 Device Found"},
    {0x47, 176, "EISA slot yields Valid ID"},
    {0x48, 177, "EISA configuration not complete"},
    {0x49, 178, "Processor Configuration Invalid"},
    {0x4A, 1730, "Fixed Disk 0 does not support DMA Mode"},
    {0x4B, 1731, "Fixed Disk 1 does not support DMA Mode"},
    {0x4C, 1740, "Fixed Disk 0 failed set Block Mode"},
    {0x4D, 1741, "Fixed Disk 1 failed set  Block Mode"},
    {0x4E, 1750, "Fixed Disk 0 failed ID command"},
    {0x4F, 1751, "Fixed Disk 1 failed ID command"},
    {0x50, 1760, "Fixed Disk 0 does not support Block Mode"},
    {0x51, 1761, "Fixed Disk 1 does not support Block Mode"},
    {0x52, 1773, "Primary Fixed Disk port Address conflict"},
    {0x53, 1783, "Drive Array controller failure"},
    {0x54, 1784, "Drive Array Drive Failure"},
    {0x55, 1785, "Drive array not configured"},
    {0x56, 1786, "Drive array recovery needed"},
    {0x57, 1787, "Drive Array operating in interim recovery mode"},
    {0x58, 1788, "Incorrect Drive array drive replaced"},
    {0x59, 1789, "Drive not responding"},
    {0x5A, 1778, "Resuming Automatic Data Recovery"},
    {0x5B, 1779, "Replacement drives detected & marked OK"},
    {0x5C, 1792, "Data found in Array Accelerator"},
    {0x5D, 1793, "Array Accelerator data loss - battery depleted"},
    {0x5E, 1794, "Array Accelerator battery charge low - temp disabled"},
    {0x5F, 1795, "Array Accelerator data does not match drives"},
    {0x60, 1796, "Array Accelerator not responding"},
    {0x61, 1797, "Array Accelerator read error"},
    {0x62, 1798, "Array Accelerator write error"},
    {0x63, 1799, "Drives disabled due to Array Accelerator data loss"},
    {0x64, 1777, "Stratiq Storage Subsystem problem detected"},
    {0x65, 1776, "SCSI Port Termination Error"},
    {0x66, 1775, "Stratiq Storage Subsystem not responding"},
    {0x70, 501, "PCI Card needs to be in alternate slot"},
    {0xA0, 1614, "Redundant Fan Failure"},
    {0xA1, 1609,
     "Server may have a failed system battery.  Some settings may have been lost and restored to defaults"},
    {0xA6, 222, "Processor bus disabled"},
    {0xB1, 206, "Cache controller error"},
    {0xB2, 179, "System revision mismatch"},
    {0xB3, 213, "CPU disabled"},
    {0xB4, 212, "CPU failed"},
    {0xB5, 104, "Velk timer failure"},
    {0xB6, 1600, "Fennik failure"},
    {0xB9, 1610, "Temperature violation detected"},
    {0xBA, 1611, "Fan failure detected"},
    {0xBB, 180, "Event log reset due to failed length check"},
    {0xBC, 1612, "Primary power supply failure"},
    {0xBD, 1613, "Low System battery warning"},
    {0xBE, 1774, "Obsolete data found in cache RAM"},
    {0xBF, 1768, "Resuming Capacity Expansion"},
    {0xC0, 1769, "Expand Failure"},
    {0xC1, 1767, "Option ROM not programmed correctly"},
    {0xC3, 1723,
     "Slot X Drive Array - To improve signal integrity, internal SCSI connector should be removed if external drives are attached to the same SCSI port"},
    {0xC4, 215, "Non-functioning/Not Installed VRM for Processor X"},
    {0xC5, 1765, "Option conflict with 16-bit ISA memory"},
    {0xC6, 1766, "Newer system ROMs needed"},
    {0xC7, 1764, "Capacity Expansion Process is Temporarily Disabled"},
    {0xC8, 1720, "S.M.A.R.T. hard drive detects imminent failure"},
    {0xC9, 1724, "Physical Drive Position Change(s) Detected"},
    {0xCA, 1725, "Optional SIMM Failure Detected"},
    {0xCB, 1726, "Array Accelerator Memory Size Change Detected"},
    {0xCC, 1727, "New Logical Drive(s) Attachment Detected"},
    {0xCD, 1728, "Abnormal Shut-Down Detected With Write Cache"},
    {0xCE, 1729, "Background Parity Initialization Not Yet Complete"},
    {0xCF, 1721, "Slot x Drive Array - parameter tracking predicts imminent failure"},
    {0xD0, 1615, "Power Supply Failure"},
    {0xD1, 1722, "Slot x Drive Array - Redundant controller pair not operating redundantly"},
    {0xD2, 1770, "Firmware Upgrade Required"},
    {0xD3, 1758,
     "17xx-Slot xx Drive Array - Array Accelerator Size Mismatch Between Controllers 64MB Array Accelerator should be attached to both controllers. Array accelerator is temporarily disabled."},
    {0xD4, 1759,
     "17xx-Slot xx Drive Array - Array Accelerator Failed on Redundant Controller Array accelerator is temporarily disabled."},
    {0xD5, 1622, "SCSI jumper card not installed \x96 Pomrel"},
};

TEST(PostErrorTable, NamesEveryCodeOfTheRomAndNoOther) {
    ASSERT_EQ(postErrors.size(), 114U);
    std::map<int, const PostError*> rows;
    for (const PostError& row : postErrors) {
        rows[row.raw] = &row;
    }
    for (int raw = 0; raw <= 0xFF; ++raw) {
        const PostError error = TranslateEvPostError(static_cast<std::uint8_t>(raw));
        const auto row = rows.find(raw);
        const PostError expected = row != rows.end()
                                       ? *row->second
                                       : PostError{static_cast<std::uint8_t>(raw), PostError::unknownDisplay,
                                                   strprintf("Unknown post error - %02xh", raw)};
        EXPECT_EQ(error.raw, expected.raw);
        EXPECT_EQ(error.display, expected.display) << strprintf("%02Xh", raw);
        EXPECT_EQ(error.text, expected.text) << strprintf("%02Xh", raw);
    }
}

} // namespace
