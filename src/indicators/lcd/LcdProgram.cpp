#include "indicators/lcd/LcdProgram.h"

#include "common/Bytes.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace std::string_view_literals;

constexpr std::size_t headerSize = 4;
constexpr std::uint16_t codeSize = std::tuple_size_v<LcdProgram> - headerSize;
constexpr std::uint8_t unusedByte = 0xFF;

/// Two sync bytes, and the number of bytes that follow.
constexpr std::array<std::uint8_t, headerSize> header{0x55, 0xAA, HighByte(codeSize), LowByte(codeSize)};

// The module's controller is of the 8051 family.
constexpr std::array<std::uint8_t, 3> entryJump{0x02, 0x5E, 0x00};
constexpr std::array<std::uint8_t, 8> readOutRoutine{0x53, 0xD0, 0xE7, 0xEB, 0x83, 0xF5, 0x38, 0x22};
constexpr std::array<std::uint8_t, 19> closingRoutine{
    0x00, 0x00, 0x00,
    0x00, 0x00, 0x00,
    0x00, 0x00, // NOP
    0x00, 0x00, 0x00,
    0x00, 0x00, 0x00,
    0x00,                          // NOP
    0x75, 0x90, lcdCompletionCode, // MOV P1, #code
    0x22,                          // RET
};

constexpr std::size_t screensOffset = 0x1004;
constexpr std::size_t rowLength = 16;

/// The display's memory holds the third row before the second.
constexpr std::array<std::size_t, 4> rowOrder{0, 2, 1, 3};

struct Screen {
    std::array<std::string_view, rowOrder.size()> rows{""sv, ""sv, ""sv, ""sv};
    std::uint8_t padding = ' ';
};

/// The characters 0 to 7 are user-defined.
constexpr std::array<Screen, 14> screens{{
    {.rows = {"Setting contrast", "Press any key", "when contrast is", "optimal."}},
    {.rows = {"   Press and", "    release", "  the Esc key.", ""}},
    {.rows = {"   Press and", "    release", "the select key.", ""}},
    {.rows = {"   Press and", "    release", "   the \5 key.", ""}},
    {.rows = {"   Press and", "    release", "   the \6 key.", ""}},
    {.padding = 0},
    {.padding = 1},
    {.padding = 2},
    {.padding = 3},
    {.padding = 0xFF},
    {.padding = ' '},
    {.rows = {"0123456789ABCDEF", "GHIJKLMNOPQRSTUV", "WXYZabcdefghijkl", "mnopqrstuvwxyz01"}},
    {.rows = {"  End of test", "", "", ""}},
    {.rows = {"Failed while", "reading panel.", "", ""}},
}};

static_assert(screensOffset + screens.size() * (readOutRoutine.size() + rowOrder.size() * rowLength) +
                  closingRoutine.size() ==
              std::tuple_size_v<LcdProgram>);

constexpr LcdProgram Assemble() {
    LcdProgram image{};
    image.fill(unusedByte);
    std::size_t position = 0;
    const auto put = [&](const auto& bytes) {
        for (const auto byte : bytes) {
            image.at(position++) = LowByte(byte);
        }
    };

    put(header);
    put(entryJump);
    position = screensOffset;
    for (const Screen& screen : screens) {
        put(readOutRoutine);
        for (const std::size_t row : rowOrder) {
            std::array<std::uint8_t, rowLength> cells{};
            cells.fill(screen.padding);
            std::ranges::copy(screen.rows.at(row), cells.begin());
            put(cells);
        }
    }
    put(closingRoutine);
    return image;
}

} // namespace

constexpr LcdProgram lcd_exe_tbl = Assemble();
