#include "indicators/pentrel/PentrelLedTest.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "common/Sysconf.h"
#include "host/Debug.h"
#include "host/Inventory.h"
#include "host/Platform.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "indicators/BitMask.h"
#include "indicators/pentrel/PentrelBoardDevice.h"

#include <utility>

namespace {

constexpr auto defaultBase = "2800";
constexpr auto defaultOffset = "B5";
constexpr long defaultBit = 2;
constexpr int decimal = 10;

/// 0 when the host cannot tell.
std::uint16_t MachineId() {
    try {
        return kryGetMachineId();
    } catch (const std::exception& error) {
        dbgprintf("Exception in kryGetMachineId: %s\n", error.what());
    } catch (...) {
        dbgprintf("Unknown Exception in kryGetMachineId\n");
    }
    return 0;
}

const XmlObject* FindPanelEntry(const XmlObject& sysconf) {
    const XmlObject* system = FindSystem(sysconf, strprintf("%x", MachineId()));
    return system != nullptr ? system->FindFirstMatch("APPARATUS", sysconfig::PentrelTag) : nullptr;
}

void SetDefault(XmlObject& entry, const char* name, const char* text) {
    if (entry.GetAttributeValue(name).empty()) {
        entry.SetAttribute(name, text);
    }
}

/// An empty attribute means `fallback`, and so does one that is not a number, after a debug line.
long DecimalAttribute(const XmlObject& entry, const char* name, long fallback) {
    if (entry.GetAttributeValue(name).empty()) {
        return fallback;
    }
    return NumberAttribute(entry, name, decimal).value_or(fallback);
}

std::optional<std::uint16_t> AddressAttribute(const XmlObject& entry, const char* name) {
    const std::optional<long> number = HexAttribute(entry, name);
    if (!number || !std::in_range<std::uint16_t>(*number)) {
        return std::nullopt;
    }
    return LowWord(*number);
}

} // namespace

PentrelLedTest::PentrelLedTest(Device* device) : Persisted(cardelxml::pentrelBoardLedTest, device) {
    SetCaption(Translate("Pentrel board LED Test"));
    SetDescription(Translate("Verify all LEDs on Pentrel board are working"));
    SetFlags({.interactive = true, .singleThread = true});
}

void PentrelLedTest::SetParameters() {
    base_.reset();
    offset_.reset();

    const XmlObject sysconf = kryGetSysConfXml();
    const XmlObject* entry = FindPanelEntry(sysconf);
    if (entry == nullptr) {
        return;
    }
    const long enable = DecimalAttribute(*entry, sysconfig::Enable, 0);
    dbgprintf("Vector Content: %s\n", entry->GetXmlString().c_str());
    if (enable != 0) {
        ReadEntry(*entry);
    }
}

void PentrelLedTest::ReadEntry(XmlObject entry) {
    SetDefault(entry, sysconfig::DBaseAdd, defaultBase);
    SetDefault(entry, sysconfig::DataOffset, defaultOffset);
    dataBaseAddr_ = entry.GetAttributeValue(sysconfig::DBaseAdd);
    dataOffset_ = entry.GetAttributeValue(sysconfig::DataOffset);
    dataBit_ = static_cast<std::int32_t>(DecimalAttribute(entry, sysconfig::Databit_default, defaultBit));
    base_ = AddressAttribute(entry, sysconfig::DBaseAdd);
    offset_ = AddressAttribute(entry, sysconfig::DataOffset);
}

void PentrelLedTest::ReadAndWrite(ptstream& stream) {
    TavrinTest::ReadAndWrite(stream);
    stream.Transfer(dataBaseAddr_, dataOffset_, dataBit_);
}

bool PentrelLedTest::DoRun(const XmlObject& /*request*/) {
    if (IsCanceled()) {
        return true;
    }
    if (dynamic_cast<const PentrelBoardDevice*>(GetDevice()) == nullptr) {
        return false;
    }
    if (!base_ || !offset_) {
        throw QuorError("Pentrel board is not configured");
    }

    const auto write = [base = *base_, offset = *offset_](std::uint8_t value) {
        PentrelBoardDevice::WriteByte(base, offset, value);
    };
    const std::uint8_t mask = BitMask(dataBit_);
    const std::uint8_t saved = PentrelBoardDevice::ReadByte(*base_, *offset_);
    Restore panel([&] { write(saved); });

    write(WithBits(saved, mask, true));
    RequireYes("Did all Pentrel board LEDs turn ON? (ignore CPU, SPI and I/O Interlock)",
               "Pentrel board LED test failed to turn the LEDs ON.");
    write(WithBits(saved, mask, false));
    RequireYes("Did all Red and Amber Pentrel board LEDs turn OFF? (ignore CPU, SPI and I/O Interlock)",
               "Pentrel board LED test failed to turn the LEDs OFF.");
    panel.Now();
    return true;
}

void PentrelLedTest::RequireYes(const char* question, const char* failure) {
    if (PromptUser(Translate(question), Translate("Yes"), Translate("No")) != 0) {
        throw QuorError(failure);
    }
}
