/*
 * Pins down the text layouts of bytes and the timing of the two polling loops. Measure runs one
 * loop against a condition that holds at a chosen check, and reads the time from the simulated
 * machine's clock, so the milliseconds can be compared exactly.
 */
#include "common/HexText.h"
#include "common/Polling.h"
#include "support/ComponentFixture.h"

#include <array>

namespace {

using Polling = ComponentFixture;

TEST(HexText, KeepsTheLayoutsOfRecordAndDebugLine) {
    constexpr std::array<std::uint8_t, 3> bytes{0x0A, 0xFF, 0x00};
    // The space follows each byte in the upper-case form and precedes it in the lower-case one.
    EXPECT_EQ(HexBytes(bytes), "0A FF 00 ");
    EXPECT_EQ(DebugHexBytes(bytes), " 0a ff 00");
    EXPECT_EQ(HexBytes({}), "");
}

/// The checks made and the simulated time spent, when the condition holds at the check numbered `holdsAt`.
struct Poll {
    int checks;
    std::uint64_t elapsedMs;
    bool held;
};

Poll Measure(bool pauseFirst, int holdsAt) {
    int checks = 0;
    // The count is raised before it is compared, so the first check is number 1 and a `holdsAt` of
    // 0 never holds: all 4 checks are made, with 4 pauses of 10 ms, 40 in all.
    const auto holds = [&] { return ++checks == holdsAt; };
    const std::uint64_t start = sim::Machine::Current().NowMs();
    const bool held = pauseFirst ? PauseThenCheck(4, 10, holds) : CheckThenPause(4, 10, holds);
    return {checks, sim::Machine::Current().NowMs() - start, held};
}

TEST_F(Polling, PausesOnTheRightSideOfEachCheckAndStopsAtTheFirstThatHolds) {
    struct Case {
        bool pauseFirst;
        int holdsAt;
        Poll expected;
    };
    for (const Case& row : std::vector<Case>{
             {true, 1, {1, 10, true}},
             {true, 3, {3, 30, true}},
             {true, 0, {4, 40, false}},
             {false, 1, {1, 10, true}}, // The pause after a check that holds is kept.
             {false, 3, {3, 30, true}},
             {false, 0, {4, 40, false}},
         }) {
        const Poll poll = Measure(row.pauseFirst, row.holdsAt);
        EXPECT_EQ(poll.checks, row.expected.checks) << row.pauseFirst << row.holdsAt;
        EXPECT_EQ(poll.elapsedMs, row.expected.elapsedMs) << row.pauseFirst << row.holdsAt;
        EXPECT_EQ(poll.held, row.expected.held) << row.pauseFirst << row.holdsAt;
    }
}

} // namespace
