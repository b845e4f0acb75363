// The cipher suite that a session is opened with, from what a BMC's channel offers.

#include "quorcommon/bmc/CipherSuites.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(CipherSuites, AreTheNumbersOfTheStandardRecords) {
    // Suites 0 to 3 as a BMC lists them: each start byte C0h, the number, then one byte for each algorithm.
    const std::vector<std::uint8_t> standard = {0xc0, 0x00, 0x00, 0x40, 0x80, 0xc0, 0x01, 0x01, 0x40, 0x80,
                                                0xc0, 0x02, 0x01, 0x41, 0x80, 0xc0, 0x03, 0x01, 0x41, 0x81};
    EXPECT_THAT(bmc::StandardCipherSuites(standard), ElementsAre(0, 1, 2, 3));

    // A vendor's record (C1h) names its vendor after the number, bytes that may look like a record's start;
    // its number is its own, not a standard suite's.
    const std::vector<std::uint8_t> mixed = {0xc1, 0x11, 0xc0, 0x11, 0x00, 0x03, 0x44, 0x81,
                                             0xc0, 0x11, 0x03, 0x44, 0x81, 0xc0, 0x03};
    EXPECT_THAT(bmc::StandardCipherSuites(mixed), ElementsAre(17, 3));

    // A list that a BMC gives again and again names each suite once.
    const std::vector<std::uint8_t> again = {0xc0, 0x03, 0x01, 0x41, 0x81, 0xc0, 0x11, 0x03, 0x44, 0x81,
                                             0xc0, 0x03, 0x01, 0x41, 0x81, 0xc0, 0x11, 0x03, 0x44, 0x81};
    EXPECT_THAT(bmc::StandardCipherSuites(again), ElementsAre(3, 17));

    EXPECT_THAT(bmc::StandardCipherSuites(std::vector<std::uint8_t>{0xc0}), IsEmpty()) << "cut short";
    EXPECT_THAT(bmc::StandardCipherSuites({}), IsEmpty());
}

TEST(CipherSuites, SeventeenWhereOfferedElseThree) {
    struct Case {
        std::vector<std::uint8_t> offered;
        std::optional<std::uint8_t> chosen;
        const char* refusal;
    };
    const std::vector<Case> cases = {
        {{0, 1, 2, 3, 6, 7, 8, 11, 12, 15, 16, 17}, 17, ""},
        {{17, 3}, 17, ""},
        {{3, 17}, 17, ""},
        {{17}, 17, ""},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 3, ""},
        {{3}, 3, ""},
        {{0, 1, 2, 16},
         std::nullopt,
         "the BMC offers only cipher suites 0, 1, 2, 16, not 17 (HMAC-SHA256, AES-CBC-128) nor 3 (HMAC-SHA1, "
         "AES-CBC-128)"},
        {{},
         std::nullopt,
         "the BMC offers no cipher suite, not 17 (HMAC-SHA256, AES-CBC-128) nor 3 (HMAC-SHA1, AES-CBC-128)"},
    };
    for (const auto& [offered, chosen, refusal] : cases) {
        const std::string row = testing::PrintToString(offered);
        if (chosen) {
            EXPECT_EQ(bmc::ChooseCipherSuite(offered), *chosen) << row;
            continue;
        }
        try {
            bmc::ChooseCipherSuite(offered);
            ADD_FAILURE() << "chosen from " << row;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), refusal) << row;
        }
    }
}

TEST(CipherSuites, FromAListCutOffTheBestReadElseThreeThenSeventeen) {
    struct Case {
        const char* name;
        std::optional<bmc::ListedSuites> listed;
        std::vector<std::uint8_t> asked;
    };
    const std::vector<Case> cases = {
        {"a whole list", bmc::ListedSuites{{0, 1, 3, 17}}, {17}},
        {"a list cut off, naming 17", bmc::ListedSuites{{0, 17}, false}, {17}},
        {"a list cut off, naming 3", bmc::ListedSuites{{0, 1, 2, 3}, false}, {3}},
        {"a list cut off, naming neither", bmc::ListedSuites{{0, 1, 2}, false}, {3, 17}},
        {"no list", std::nullopt, {3, 17}},
    };
    for (const auto& [name, listed, asked] : cases) {
        EXPECT_EQ(bmc::SuitesToAsk(listed), asked) << name;
    }
    EXPECT_THROW(bmc::SuitesToAsk(bmc::ListedSuites{{0, 1, 2}}), std::runtime_error)
        << "a whole list that names neither is what the BMC offers";
}

} // namespace
