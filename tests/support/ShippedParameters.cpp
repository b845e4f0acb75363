#include "support/ShippedParameters.h"

#include <map>

ComponentFixture::Attributes ShippedParameters(const std::string& test) {
    static const std::map<std::string, ComponentFixture::Attributes> parameters = {
        // A byte of the board EEPROM that no record uses, and the second register of the generic chip.
        {"EepromWriteByte", {{"offset", "F0"}, {"byte", "5A"}}},
        {"GenericI2CWriteByte", {{"offset", "1"}, {"byte", "A5"}}},
        {"FbtTrackingTest",
         {{"write", "1"}, {"verify", "1"}, {"trackingstring", "FBT-0002"}, {"length", "8"}}},
        {"PcaSerialNumberTest", {{"path", boardSerialDirectory}}},
    };
    const auto found = parameters.find(test);
    return found != parameters.end() ? found->second : ComponentFixture::Attributes{};
}
