#include "power/diagnosis/PowerSupplyDiagnosis.h"

#include "common/CardelXml.h"
#include "common/SystemIdentity.h"
#include "host/Debug.h"
#include "host/Platform.h"
#include "host/Text.h"
#include "host/Time.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "power/diagnosis/DiagnosisFiles.h"
#include "power/slot/PowerSlotDevice.h"

namespace {

constexpr unsigned minutesPerDay = 24 * 60;
constexpr std::uint8_t factoryFlagSet = 'P';

/// The one shutdown that is not the supply's fault.
constexpr std::uint8_t inputLoss = 0x10;

/// It applies when the bits of `mask` in the shutdown register equal `pattern`.
struct ShutdownCause {
    std::uint8_t mask;
    std::uint8_t pattern;
    int bit;
    const char* text;
    const char* helpPage; ///< Null for a cause that is only a warning.
};

constexpr std::array<ShutdownCause, 6> shutdownCauses{{
    {0xFF, 0x01, 0, "A power supply failure condition has been detected", "tccardel.psGeneralFailure.htm"},
    {0x02, 0x02, 1, "A power supply over voltage condition has been detected", "tccardel.psOverVoltage.htm"},
    {0x04, 0x04, 2, "A power supply over load condition has been detected", "tccardel.psOverCurrent.htm"},
    {0x08, 0x08, 3, "A power supply over temperature condition has been detected", "tccardel.psOverTemp.htm"},
    {inputLoss, inputLoss, 4,
     "Input loss from voltage source detected.  Ensure the power cable is connected and input voltage "
     "source is working properly.",
     nullptr},
    {0x41, 0x41, 6, "A power supply fan failure has been detected", "tccardel.psFanFailure.htm"},
}};

/// By bit of the warning register.
constexpr std::array warningTexts{
    "Warning: Input voltage exceeds register max level",
    "Warning: Input voltage lower than register min level",
    "Warning: Output voltage exceeds register max level",
    "Warning: Output voltage lower than register min level",
    "Warning: Inlet temperature exceeds register max level",
    "Warning: Internal temperature exceeds register max level",
};

/// A bit without a known cause is a fault too.
bool IsFault(std::uint8_t shutdownRegister) {
    return (shutdownRegister & ~inputLoss) != 0;
}

XmlObject NewRunRecord() {
    XmlObject psInfo = XmlObject::WithTag("PS_INFO");
    for (const char* name :
         {xmldef::device, xmldef::timeStamp, xmldef::currentState, cardelxml::systemSerialNumber,
          cardelxml::psSerialNumber, cardelxml::sparePartNumber, cardelxml::runtimeMinutes,
          cardelxml::factoryFlagSet, cardelxml::shutdownRegisterValue, cardelxml::warningRegisterValue}) {
        psInfo.SetAttribute(name, xmldef::unavailable);
    }
    psInfo.SetAttribute(xmldef::timeStamp, GetTimeDateString());
    return psInfo;
}

XmlObject ErrorEvent(const char* tag, const char* text, const char* advice) {
    XmlObject event = XmlObject::WithTag(tag);
    event.SetAttribute(cardelxml::errorMessage, text);
    event.SetAttribute(cardelxml::rraMessage, advice);
    return event;
}

XmlObject WarningEvent(const char* tag, const char* text) {
    XmlObject event = XmlObject::WithTag(tag);
    event.SetAttribute("warningMessage", text);
    return event;
}

void AddBitEvent(XmlObject& psInfo, XmlObject event, int bit) {
    event.SetAttribute("bitSet", bit);
    psInfo.AddObject(std::move(event));
}

void SetState(XmlObject& result, XmlObject& psInfo, const char* state) {
    result.SetAttribute(xmldef::currentState, state);
    psInfo.SetAttribute(xmldef::currentState, state);
}

void SetResultCaption(XmlObject& result, const std::string& serialNumber) {
    result.SetAttribute(xmldef::caption, trprintf("Power Supply Serial Number: %s", serialNumber.c_str()));
}

std::uint8_t GetFactoryFlag(PowerSlotDevice& slot) {
    return slot.ReadFRU_Byte(supplyfru::factoryFlag);
}

void ReportIdentity(PowerSlotDevice& slot, XmlObject& result, XmlObject& psInfo) {
    psInfo.SetAttribute(cardelxml::factoryFlagSet, GetFactoryFlag(slot) == factoryFlagSet ? "Yes" : "No");
    slot.SetSerialNumber();
    slot.SetSparePartNumber();
    psInfo.SetAttribute(cardelxml::psSerialNumber, slot.GetSerialNumber());
    psInfo.SetAttribute(cardelxml::sparePartNumber, slot.GetSparePartNumber());
    SetResultCaption(result, slot.GetSerialNumber());
}

/// The device's summary takes only the children of a result, so the result becomes its own child.
void Nest(XmlObject& result) {
    XmlObject whole = result;
    result.GetObjects().clear();
    result.AddObject(std::move(whole));
}

} // namespace

PowerSupplyDiagnosis::PowerSupplyDiagnosis(const std::string& name, Device* device)
    : Persisted(name, device) {
    SetCaption(Translate("Power Supply Diagnosis"));
}

void PowerSupplyDiagnosis::ReadAndWrite(ptstream& stream) {
    std::uint32_t fruSize = supplyfru::size;
    std::uint8_t extendedRecordLength = supplyfru::extendedRecordLength;

    Diagnosis::ReadAndWrite(stream);
    stream.Transfer(fruSize, extendedRecordLength, totalRuntime_);
    if (extendedRecordLength != supplyfru::extendedRecordLength) {
        stream.Fail("a power-supply diagnosis has a record of the wrong length");
    }
}

PowerSlotDevice* PowerSupplyDiagnosis::GetPowerSlotDevice() const {
    return dynamic_cast<PowerSlotDevice*>(GetDevice());
}

void PowerSupplyDiagnosis::ReadFRU(std::span<std::uint8_t> bytes) const {
    if (PowerSlotDevice* slot = GetPowerSlotDevice()) {
        slot->ReadSequentialFRU_Bytes(0, static_cast<unsigned>(supplyfru::size), bytes);
    }
}

void PowerSupplyDiagnosis::DoRun(XmlObject& /*request*/, XmlObject& result) {
    ClearErrorFlag();
    result.SetAttribute(xmldef::currentState, xmldef::unavailable);
    XmlObject psInfo = NewRunRecord();
    try {
        PowerSlotDevice* slot = GetPowerSlotDevice();
        if (slot == nullptr) {
            dbgprintf("In PowerSupplyDiagnosis::DoRun, no powerSlotDevice found!\n");
            throw QuorError(supplyCommunicationError);
        }
        Diagnose(*slot, result, psInfo);
    } catch (const QuorError& error) {
        ReportCommunicationError(error, result, psInfo);
    }
    Nest(result);
}

void PowerSupplyDiagnosis::Diagnose(PowerSlotDevice& slot, XmlObject& result, XmlObject& psInfo) {
    const unsigned number = static_cast<unsigned>(slot.GetId()) + 1;
    dbgprintf("In PowerSupplyDiagnosis::DoRun(), Power Supply %d\n", static_cast<int>(number));
    psInfo.SetAttribute(xmldef::device, strprintf("Power Supply %u", number));

    const Restore initialised = slot.Use();
    Restore channel([&slot] { slot.CloseDiagnosisChannel(); });
    slot.OpenDiagnosisChannel();
    BuildRecord(slot, psInfo);
    ReportRuntime(result, psInfo);
    ReportIdentity(slot, result, psInfo);
    DiagnoseShutdownEvents(result, psInfo);
    DiagnoseWarnings(psInfo);
    WriteExtendedFRU_Data(slot);
    const std::uint8_t factoryFlag = GetFactoryFlag(slot);
    channel.Now();

    // No hardware access may follow: its failure would come after a pass, and log the run twice.
    if (!IsFault(extendedRecord_.ShutdownRegister())) {
        SetState(result, psInfo, xmldef::passed);
        AddFormattedTextFile(result, "tccardel.pspass.htm");
    }
    PrintInfoFiles(slot, psInfo, factoryFlag);
}

void PowerSupplyDiagnosis::BuildRecord(PowerSlotDevice& slot, XmlObject& psInfo) {
    extendedRecord_.SetMachineId(kryGetMachineId());

    const std::string systemSerialNumber = SystemSerialNumber();
    extendedRecord_.SetSystemSerialNumber(systemSerialNumber);
    psInfo.SetAttribute(cardelxml::systemSerialNumber, systemSerialNumber);

    extendedRecord_.GetUC_DiagnosisData(slot);
    psInfo.SetAttribute(cardelxml::shutdownRegisterValue,
                        strprintf("0x%02x", extendedRecord_.ShutdownRegister()));
    psInfo.SetAttribute(cardelxml::warningRegisterValue,
                        strprintf("0x%02x", extendedRecord_.WarningRegister()));
    extendedRecord_.Seal();
}

void PowerSupplyDiagnosis::ReportRuntime(XmlObject& result, XmlObject& psInfo) {
    totalRuntime_ = extendedRecord_.RuntimeMinutes();
    dbgprintf(" totalRuntime: %u \n", totalRuntime_);
    AddInfo(result, trprintf("Accumulated power-on time for this power supply: %u days",
                             totalRuntime_ / minutesPerDay));
    psInfo.SetAttribute(cardelxml::runtimeMinutes, totalRuntime_);
}

void PowerSupplyDiagnosis::DiagnoseShutdownEvents(XmlObject& result, XmlObject& psInfo) {
    constexpr auto tag = "SHUTDOWN_EVENT";

    const std::uint8_t value = extendedRecord_.ShutdownRegister();
    if (value == 0) {
        return;
    }
    if (IsFault(value)) {
        dbgprintf("Power supply shutdown event (non bit 4) found\n");
        SetState(result, psInfo, xmldef::failed);
    }
    dbgprintf("Power supply shutdown event found\n");
    for (const ShutdownCause& cause : shutdownCauses) {
        if ((value & cause.mask) != cause.pattern) {
            continue;
        }
        if (cause.helpPage != nullptr) {
            AddError(result, cause.text, "");
            AddFormattedTextFile(result, cause.helpPage);
            AddBitEvent(psInfo, ErrorEvent(tag, cause.text, cause.helpPage), cause.bit);
        } else {
            AddWarning(result, cause.text, "");
            AddBitEvent(psInfo, WarningEvent(tag, cause.text), cause.bit);
        }
        dbgprintf("DIAGNOSIS ERROR bit %d!\n", cause.bit);
    }
}

void PowerSupplyDiagnosis::DiagnoseWarnings(XmlObject& psInfo) const {
    for (int bit = 0; const char* text : warningTexts) {
        if ((extendedRecord_.WarningRegister() >> bit & 1) != 0) {
            AddBitEvent(psInfo, WarningEvent("WARNING_EVENT", text), bit);
            dbgprintf("DIAGNOSIS WARNING bit %d!", bit);
        }
        ++bit;
    }
}

void PowerSupplyDiagnosis::WriteExtendedFRU_Data(PowerSlotDevice& slot) const {
    dbgprintf("In WriteExtendedFRU_Data, Writing 55 bytes to FRU!\n");
    slot.WriteSequentialFRU_Bytes(supplyfru::extendedRecord, extendedRecord_.Bytes());
}

void PowerSupplyDiagnosis::PrintInfoFiles(const PowerSlotDevice& slot, const XmlObject& psInfo,
                                          std::uint8_t factoryFlag) const {
    UpdateSupplyEventLog(psInfo);
    const bool serialNumberKnown = slot.GetSerialNumber() != PowerSlotDevice::Unavailable();
    SaveSupplyInfoFile(serialNumberKnown ? slot.GetSerialNumber() : slot.GetName(), psInfo,
                       extendedRecord_.Bytes(), factoryFlag);
}

void PowerSupplyDiagnosis::ReportCommunicationError(const QuorError& error, XmlObject& result,
                                                    XmlObject& psInfo) {
    const PowerSlotDevice* slot = GetPowerSlotDevice();
    SetResultCaption(result, slot != nullptr ? slot->GetSerialNumber() : xmldef::unavailable);
    dbgprintf("PowerSupplyDiagnosis::DoRun() line %d, %s\n", __LINE__, error.GetCaption().c_str());

    SetState(result, psInfo, xmldef::failed);
    AddError(result, supplyCommunicationError, "");
    AddFormattedTextFile(result, "tccardel.psCommError.htm");
    psInfo.AddObject(ErrorEvent("COMMUNICATION_ERROR_EVENT", supplyCommunicationError,
                                "Re-run the test, System re-boot may be required"));
    UpdateSupplyEventLog(psInfo);
}
