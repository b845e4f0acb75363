#include "nvmem/eeprom/EepromImage.h"

#include "host/Debug.h"
#include "host/Text.h"

#include <algorithm>

std::span<const std::uint8_t> BytesAt(const EepromImage& image, std::size_t first, std::size_t length) {
    const auto rest = std::span(image).subspan(std::min(first, image.size()));
    return rest.first(std::min(length, rest.size()));
}

std::string TextOf(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), std::ranges::find(bytes, 0)};
}

void DebugDumpHalf(const EepromImage& image, std::size_t first) {
    constexpr std::size_t rowLength = 16;

    dbgprintf("     00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n");
    for (std::size_t row = first; row < first + eepromHalfSize; row += rowLength) {
        std::string line = strprintf("%2zx =", row);
        for (const std::uint8_t byte : BytesAt(image, row, rowLength)) {
            line += strprintf(" %2x", byte);
        }
        dbgprintf("%s\n", line.c_str());
    }
}
