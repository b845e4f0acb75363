#include "nvmem/eeprom/AutoRevVersionTest.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "nvmem/eeprom/EEPromDevice.h"

namespace {

/// The version is the byte after the first "s" of the upper half.
std::optional<std::uint8_t> FindVersion(const EepromImage& image) {
    for (std::size_t offset = eepromHalfSize; offset + 1 < image.size(); ++offset) {
        if (image[offset] == 's') {
            return image[offset + 1];
        }
    }
    return std::nullopt;
}

} // namespace

AutoRevVersionTest::AutoRevVersionTest(Device* device) : Persisted(cardelxml::AutoRevVersionTest, device) {
    SetCaption(Translate("AutoRev Version Test"));
    SetDescription(Translate("This test confirms the AutoRev version of this PCA"));
}

void AutoRevVersionTest::SetParameters() {
    minimum_.Set(cardelxml::revision, Translate("Minimum acceptable revision"),
                 Translate("The AutoRev version of the PCA must be equal or greater then this value"), 0, 0,
                 0);
    AddParameter(&minimum_);
}

bool AutoRevVersionTest::DoRun(const XmlObject& /*request*/) {
    const std::optional<std::uint8_t> version = FindVersion(GetEEPromDevice().GetContents());
    if (!version) {
        return false;
    }
    if (*version < minimum_.GetValue()) {
        throw QuorError("AutoRev version is too low");
    }
    return true;
}
