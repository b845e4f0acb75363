#include "indicators/varnex/VarnexLEDTest.h"

VarnexLEDTest::VarnexLEDTest(const std::string& name, VarnexLEDDevice* device) : Test(name, device) {
    SetFlags({.interactive = true, .complete = true, .singleThread = true, .fieldtest = true});
}

bool VarnexLEDTest::DoRun(const XmlObject& /*request*/) {
    WriteOutput(QuorWarning("Not Implemented").GetXml() + "\n");
    return false;
}
