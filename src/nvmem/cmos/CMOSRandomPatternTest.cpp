#include "nvmem/cmos/CMOSRandomPatternTest.h"

#include "common/CardelXml.h"
#include "host/Cmos.h"
#include "host/Debug.h"
#include "host/Translator.h"

namespace {

constexpr std::uint16_t firstByte = 0x0E;
constexpr std::uint16_t lastByte = 0x7F;
constexpr auto failure = "CMOS RAM rd/wr/cmp test";

CMOSMemoryBuffer ReadCmos() {
    CMOSMemoryBuffer buffer(firstByte, lastByte);
    buffer.ReadFromCMOS();
    return buffer;
}

void Verify(const CMOSMemoryBuffer& expected, const char* lineOnMismatch) {
    if (ReadCmos() != expected) {
        dbgprintf("%s", lineOnMismatch);
        throw QuorError(failure);
    }
}

void TryPattern() {
    const CMOSMemoryBuffer saved = ReadCmos();
    Verify(saved, "Saved Buffer does not match original\n");

    CMOSMemoryBuffer pattern(firstByte, lastByte);
    pattern.Randomize();
    Restore contents([&saved] {
        saved.WriteToCMOS();
        Verify(saved, "Unable to restore original buffer\n");
    });
    pattern.WriteToCMOS();
    Verify(pattern, "Written buffer does not match random buffer\n");
    dbgprintf("Success\n");
    contents.Now();
}

} // namespace

CMOSRandomPatternTest::CMOSRandomPatternTest(Device* device)
    : Persisted(cardelxml::cmosRandomPatternTest, device) {
    SetCaption(Translate("Random Data Pattern Test"));
    SetDescription(
        Translate("This test performs a random data pattern write/read/compare test on standard CMOS"));
    SetFlags({.complete = true, .singleThread = true, .fieldtest = true});
}

bool CMOSRandomPatternTest::DoRun(const XmlObject& /*request*/) {
    try {
        TryPattern();
    } catch (int) {
        throw QuorError(failure);
    }
    return true;
}
