#include "indicators/lcd/ModuleTest.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "indicators/lcd/LCDDevice.h"

ModuleTest::ModuleTest(LCDDevice* device) : Persisted(cardelxml::moduleTest, device) {
    SetCaption(Translate("Module Test"));
    SetDescription(Translate("This test verifies proper operation of the Sorrel module"));
    SetFlags({.interactive = true, .quick = true, .complete = true, .singleThread = true, .fieldtest = true});
}

bool ModuleTest::DoRun(const XmlObject& /*request*/) {
    const LCDDevice::Progress progress = [this](unsigned done, unsigned total) { SetProgress(done, total); };

    DeviceAs<LCDDevice>().Reset();
    if (!LCDDevice::DownloadEmbeddedApplication(progress)) {
        Warn("Test Failed");
        return false;
    }
    if (!LCDDevice::Verify(progress)) {
        Warn(Translate("User failed to push LCD buttons within 30 seconds."));
        return false;
    }
    return true;
}

void ModuleTest::Warn(const std::string& text) {
    WriteOutput(QuorWarning(text).GetXml() + "\n");
}
