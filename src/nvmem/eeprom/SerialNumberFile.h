#pragma once

#include <string>

// "sn.txt", the file in which the factory's steps pass on a board's serial number. Its name is put directly
// after `prefix`. Both functions fail with the QuorError "File open failed".

struct SerialNumberFile {
    std::string serialNumber; ///< The first line.
    std::string skuPrefix;    ///< The second line.
};

/// Lines end in LF or CR LF; one that is missing is empty. Only a regular file is read, and only its first
/// 4 KiB: any other file, such as a FIFO or a device, fails as a missing one does.
SerialNumberFile ReadSerialNumberFile(const std::string& prefix);

/// Replaces the file by one that holds the serial number alone, without a line end.
void WriteSerialNumberFile(const std::string& prefix, const std::string& serialNumber);
