/*
 * Turns the verdict of a TempDevice into a test result. DoRun reads the offset parameter, asks the
 * device and throws when it is too hot. Without a usable reading the device itself throws, so
 * returning true means that a reading was judged.
 */
#include "thermal/temperature/TemperatureCautionTest.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "thermal/temperature/TempDevice.h"

#include <limits>

TemperatureCautionTest::TemperatureCautionTest(Device* device)
    : Persisted(cardelxml::temperatureCautionTest, device) {
    SetCaption(Translate("Temperature Caution Test"));
    SetDescription(Translate("This test checks to see if system is overheating"));
    SetFlags({.quick = true, .complete = true, .singleThread = true, .fieldtest = true});
}

void TemperatureCautionTest::SetParameters() {
    thresholdOffset_.Set(cardelxml::thresholdOffset, Translate("Threshold Offset"),
                         Translate("Value that you want to subtract from Threshold Temperature"), 0L, 0L, 0L);
    AddParameter(&thresholdOffset_);
}

void TemperatureCautionTest::ReadAndWrite(ptstream& stream) {
    Test::ReadAndWrite(stream);
    stream.Transfer(reserved_);
}

bool TemperatureCautionTest::DoRun(const XmlObject& /*request*/) {
    const auto& sensor = DeviceAs<TempDevice>();
    const int offset = Offset();
    // For the BMC both calls give the same limit at offset 0; for the driver they are separate
    // questions.
    if (offset == 0 ? sensor.IsOverThreshold() : sensor.IsOverThresholdWithOffset(offset)) {
        throw QuorError("Temperature overheating");
    }
    return true;
}

/// The low 32 bits of the parameter, but never negative: that would raise the threshold over a hot sensor.
int TemperatureCautionTest::Offset() const {
    // Where long has 64 bits, 4294967301 becomes 5, while 4294967295 becomes -1 and so the largest
    // int, which puts the BMC limit far below any real temperature.
    const auto offset = static_cast<std::int32_t>(thresholdOffset_.GetValue());
    return offset < 0 ? std::numeric_limits<int>::max() : offset;
}
