#include "indicators/lcd/LCDDevice.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/LowLevel.h"
#include "host/Time.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "indicators/lcd/LcdProgram.h"
#include "indicators/lcd/ModuleTest.h"

namespace {

// A word written to the data port is a flag byte over a data byte; one read is a ready bit over the reply.
constexpr std::uint16_t dataPort = 0x18A0;
constexpr std::uint16_t readyBit = 0x0100;
constexpr std::uint8_t dataFlag = 0x05;
constexpr std::uint8_t boundaryFlag = 0x01; ///< Opens and closes the transfer.
constexpr std::uint8_t attention = 0xAA;
constexpr std::uint8_t loaderWaiting = 0x55;
constexpr std::size_t syncBytes = 2;

constexpr int maxReadyWaits = 1600;
constexpr std::uint64_t keyTimeoutMs = 30'000;

struct ResetLine {
    std::uint16_t port;
    std::uint8_t keptWhileLow;
    std::uint8_t bit;
};

constexpr ResetLine type1Line{.port = 0x18B0, .keptWhileLow = 0xFD, .bit = 0x02};
constexpr ResetLine type2Line{.port = 0x0C52, .keptWhileLow = 0x0E, .bit = 0x01};
constexpr std::uint16_t type1ControlPort = 0x18A8;
constexpr std::uint16_t resetPulseMs = 3;
constexpr std::uint16_t longResetPulseMs = 5;

void Pulse(const ResetLine& line, std::uint16_t lowMs) {
    Restore release([&line] { kryIoportoutb(line.port, kryIoportinb(line.port) | line.bit); });
    kryIoportoutb(line.port, kryIoportinb(line.port) & line.keptWhileLow);
    SleepMS(lowMs);
    release.Now();
}

} // namespace

LCDDevice::LCDDevice(const std::string& name) : Persisted(name) {}

std::string LCDDevice::GetClassName() const {
    return cardelxml::LCD;
}

void LCDDevice::ReadAndWrite(ptstream& stream) {
    Device::ReadAndWrite(stream);
    stream.Transfer(lcdType_);
}

void LCDDevice::DoID(XmlObject& idXml, bool /*catalog*/) {
    SetCaption(Translate("Sorrel Module"));
    idXml.SetAttribute(xmldef::caption, GetCaption());
    AddTestAndId(std::make_unique<ModuleTest>(this), idXml);
}

void LCDDevice::Reset() const {
    if (lcdType_ == ResetWiring::type1) {
        Pulse(type1Line, resetPulseMs);
        kryIoportoutb(type1ControlPort, 0);
    } else if (lcdType_ == ResetWiring::type2) {
        Pulse(type2Line, resetPulseMs);
    } else {
        dbgprintf("Invalid LCD type. No reset performed.\n");
    }
}

void LCDDevice::ResetLCD() {
    Pulse(type1Line, longResetPulseMs);
}

bool LCDDevice::DownloadEmbeddedApplication(const Progress& progress) {
    constexpr unsigned last = std::tuple_size_v<LcdProgram> - 1;
    constexpr unsigned syncShare = 1000;

    WriteLCDPort(MakeWord(attention, dataFlag));
    for (std::size_t i = 0; i < syncBytes; ++i) {
        WriteLCDPort(MakeWord(lcd_exe_tbl[i], dataFlag));
    }
    progress(syncShare, last);

    const bool accepted = LowByte(ReadLCDPort()) == loaderWaiting;
    if (accepted) {
        WriteLCDPort(MakeWord(attention, boundaryFlag));
        for (std::size_t i = syncBytes; i <= last; ++i) {
            WriteLCDPort(MakeWord(lcd_exe_tbl[i], i < last ? dataFlag : boundaryFlag));
        }
    } else {
        dbgprintf("LCD - download failed.\n");
    }
    progress(50, 100);
    return accepted;
}

bool LCDDevice::Verify(const Progress& progress) {
    const StopWatch watch;
    progress(75, 100);
    while (watch.ElapsedTimeMillisecs() < keyTimeoutMs) {
        if (LowByte(ReadLCDPort()) == lcdCompletionCode) {
            return true;
        }
    }
    return false;
}

void LCDDevice::Delay(std::uint64_t milliseconds) {
    const StopWatch watch;
    while (watch.ElapsedTimeMillisecs() < milliseconds) {
        // A sleep would last far longer than the module needs for a word.
    }
}

std::uint16_t LCDDevice::CheckReady() {
    std::uint16_t word = kryIoportinw(dataPort);
    for (int waits = 0; (word & readyBit) == 0 && waits < maxReadyWaits; ++waits) {
        Delay(1);
        word = kryIoportinw(dataPort);
    }
    return word;
}

void LCDDevice::WriteLCDPort(std::uint16_t word) {
    CheckReady();
    kryIoportoutw(dataPort, word);
}
