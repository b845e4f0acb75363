#include "support/ComponentFixture.h"
#include "thermal/dunmar/dunmardriver.h"
#include "thermal/fixtures/WriteProtEEPROMDevice.h"
#include "thermal/tavrin/TavrinTest.h"

namespace {

using testing::ElementsAre;

using TavrinHelpers = ComponentFixture;
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
using Reader = std::function<bool(TavrinTest&, std::FILE*, std::string&)>;

std::vector<std::string> Tokens(const std::string& text, const Reader& read) {
    ComponentFixture::WriteFile("input", text);
    const File in(std::fopen("input", "r"), std::fclose);
    TavrinTest test;
    std::vector<std::string> tokens;
    for (std::string token; read(test, in.get(), token);) {
        tokens.push_back(token);
    }
    return tokens;
}

TEST_F(TavrinHelpers, ReadersSplitAtBreaksAndAtTheLengthLimit) {
    EXPECT_THAT(Tokens(" ab;c.d ! comment\n" + std::string(31, 'x') + " !", &TavrinTest::GetToken),
                ElementsAre("ab", ";", "c.d", std::string(30, 'x'), "x"));
    EXPECT_THAT(Tokens("two words;" + std::string(51, 'x'), &TavrinTest::GetString),
                ElementsAre("two words", ";", std::string(50, 'x'), "x"));
}

TEST_F(TavrinHelpers, IniReaderCopiesItsInputOnce) {
    const std::string text = "! comment\n[two words]\r\nkey;value\n";
    File out(std::fopen("output", "w"), std::fclose);
    const auto read = [&](TavrinTest& test, std::FILE* in, std::string& token) {
        return test.GetTokenIni(in, out.get(), token);
    };
    EXPECT_THAT(Tokens(text, read), ElementsAre("[two words", "key", ";", "value"));
    out.reset();
    EXPECT_EQ(ReadFile("output"), text);
}

TEST_F(TavrinHelpers, TextHelpersStayInsideShortTexts) {
    EXPECT_EQ(TavrinTest::ConvertStringtoWord("1aF07"), 0x1AF0);
    EXPECT_EQ(TavrinTest::ConvertStringtoWord("1"), 0x1000);
    EXPECT_EQ(TavrinTest::ConvertStringtoByte("aF"), 0x0F);
    EXPECT_EQ(TavrinTest::strncasecmp("abc", "ABCD", 3), 0);
    EXPECT_EQ(TavrinTest::strncasecmp("abc", "ABCD", 10), -1);
    EXPECT_EQ(TavrinTest::strncasecmp("abe", "ABC", 10), 2);
}

TEST_F(TavrinHelpers, TagWalkFindsEachKindOfItemAndAlwaysEnds) {
    const auto find = [](const std::vector<std::uint8_t>& image, std::uint8_t tag) {
        std::uint8_t position = 99;
        std::uint16_t length = 99;
        const int result = TavrinTest::iic_find_PCA_tag(image, tag, position, length);
        return std::vector<int>{result, position, length};
    };
    const std::vector<std::uint8_t> record{0x0A, 1, 2, 0x82, 1, 0, 7, 0x69, 0xC5, 7, 0x79, 0x10};
    EXPECT_THAT(find(record, 0x08), ElementsAre(0, 1, 2));
    EXPECT_THAT(find(record, 0x82), ElementsAre(0, 6, 1));
    EXPECT_THAT(find(record, 0x05), ElementsAre(0, 9, 1));
    EXPECT_THAT(find(record, 0x79), ElementsAre(0, 10, 99));
    EXPECT_THAT(find(record, 0x10), ElementsAre(1, 99, 99));

    // A length that would carry a 16-bit position back to the start, and headers that the record cuts off.
    EXPECT_THAT(find({0x82, 0xFD, 0xFF}, 0x10), ElementsAre(1, 99, 99));
    for (const std::uint8_t last : std::vector<std::uint8_t>{0x82, 0x69}) {
        std::vector<std::uint8_t> image(256);
        image.back() = last;
        EXPECT_THAT(find(image, last), ElementsAre(1, 99, 99));
    }
}

TEST_F(TavrinHelpers, RecordIsReadThroughTheDevice) {
    UseMachine(R"(<platform tavrinDriver='1'/><controller name='PivrelController'/>
        <protectedEeprom bus='4' address='0xa8' bytes='0a 01 02'/>
        <unprobedDevices><APPARATUS name='Chip0' controller='PivrelController' bus='4' device='a8'/></unprobedDevices>)");
    WriteProtEEPROMDevice device("Chip0");
    device.Initialize();
    const TavrinTest test("test", &device);
    EXPECT_EQ(test.iic_confirm_PCA(0x0102), 0);
    EXPECT_EQ(test.iic_confirm_PCA(0x0103), 1);
    EXPECT_EQ(TavrinTest().iic_confirm_PCA(0), 1);

    std::vector<std::uint8_t> buffer(5);
    test.FillBuffer(buffer);
    EXPECT_THAT(buffer, ElementsAre(0x0A, 1, 2, 3, 4));
}

TEST_F(TavrinHelpers, BoardDriverReportsAMissingNode) {
    EXPECT_FALSE(dunmardriver::checkdunmardriver());
    EXPECT_EQ(DebugOutputOf([] { EXPECT_EQ(dunmardriver::submitioctl(1, nullptr), 1); }),
              "DUNMAR ioctl errno = 2 \n");
}

} // namespace
