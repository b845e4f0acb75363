#include "support/ComponentFixture.h"

namespace {

struct HealthyMachine : ComponentFixture, testing::WithParamInterface<const char*> {
    /// Runs each test that needs neither a user nor a parameter.
    static void ExpectUnattendedTestsToPass(const XmlObject& answer) {
        for (const XmlObject* device : answer.FindMatchingObjects("device")) {
            for (const XmlObject* test : device->FindMatchingObjects("test[@interactive='0']")) {
                const std::string deviceName = device->GetAttributeValue("name");
                const std::string testName = test->GetAttributeValue("name");
                if (testName != "VendorAndRevisionTest") {
                    EXPECT_EQ(Verdict(RunTest(deviceName, testName)), "passed")
                        << deviceName << " " << testName;
                }
            }
        }
    }
};

TEST_P(HealthyMachine, PassesAfterAnIdAndAfterAReadBack) {
    for (const bool readBack : {false, true}) {
        UseShippedMachine(GetParam());
        const XmlObject answer = Identify();
        EXPECT_EQ(answer.FindFirstMatch("error"), nullptr);
        if (readBack) {
            SaveAndReadBack();
        }
        ExpectUnattendedTestsToPass(answer);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, HealthyMachine,
                         testing::Values("field.xml", "factory.xml", "ipmi-only.xml"));

using Catalogue = ComponentFixture;

TEST_F(Catalogue, ListsTheKindsThatThePlatformCanHave) {
    for (const auto& [platform, kinds] : std::vector<std::pair<std::string, std::size_t>>{
             {"", 19}, {"ipmi='1'", 21}, {"factory='1'", 22}, {"ipmi='1' factory='1' brannoc='1'", 26}}) {
        UseMachine("<platform " + platform + "/>");
        EXPECT_EQ(Names(Catalog(), "device").size(), kinds) << platform;
    }
}

} // namespace
