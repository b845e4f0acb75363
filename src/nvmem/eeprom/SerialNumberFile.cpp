#include "nvmem/eeprom/SerialNumberFile.h"

#include "host/Errors.h"

#include <fstream>

namespace {

constexpr auto fileName = "sn.txt";
constexpr auto fileFailure = "File open failed";

std::string ReadLine(std::istream& file) {
    std::string line;
    std::getline(file, line);
    if (line.ends_with('\r')) {
        line.pop_back();
    }
    return line;
}

} // namespace

SerialNumberFile ReadSerialNumberFile(const std::string& prefix) {
    std::ifstream file(prefix + fileName);
    SerialNumberFile lines;
    lines.serialNumber = ReadLine(file);
    lines.skuPrefix = ReadLine(file);
    if (!file.is_open() || file.bad()) {
        throw QuorError(fileFailure);
    }
    return lines;
}

void WriteSerialNumberFile(const std::string& prefix, const std::string& serialNumber) {
    std::ofstream file(prefix + fileName);
    file << serialNumber;
    file.close();
    if (file.fail()) {
        throw QuorError(fileFailure);
    }
}
