#pragma once

#include "framework/Diagnosis.h"
#include "host/Errors.h"
#include "power/diagnosis/ExtendedRecord.h"

#include <cstdint>
#include <span>

class PowerSlotDevice;

/// Tells why a supply shut down and how long it has run. It leaves a record in the supply's FRU, and
/// keeps each run's findings, the element `psInfo`, in files.
class PowerSupplyDiagnosis final : public Persisted<PowerSupplyDiagnosis, Diagnosis> {
public:
    static constexpr auto className = "PowerSupplyDiagnosis";

    PowerSupplyDiagnosis() = default;
    PowerSupplyDiagnosis(const std::string& name, Device* device);

    void ReadAndWrite(ptstream& stream) override;

    /// Reads the FRU image, as far as `bytes` reaches. The slot must be initialised; its channel stays open.
    void ReadFRU(std::span<std::uint8_t> bytes) const;

private:
    void DoRun(XmlObject& request, XmlObject& result) override;

    /// Null when the device is of another kind.
    PowerSlotDevice* GetPowerSlotDevice() const;

    void Diagnose(PowerSlotDevice& slot, XmlObject& result, XmlObject& psInfo);
    void BuildRecord(PowerSlotDevice& slot, XmlObject& psInfo);
    void ReportRuntime(XmlObject& result, XmlObject& psInfo);
    void DiagnoseShutdownEvents(XmlObject& result, XmlObject& psInfo);
    void DiagnoseWarnings(XmlObject& psInfo) const;
    void WriteExtendedFRU_Data(PowerSlotDevice& slot) const;
    void PrintInfoFiles(const PowerSlotDevice& slot, const XmlObject& psInfo, std::uint8_t factoryFlag) const;
    void ReportCommunicationError(const QuorError& error, XmlObject& result, XmlObject& psInfo);

    std::uint32_t totalRuntime_ = 0; ///< In minutes, as the last run found it.
    ExtendedRecord extendedRecord_;  ///< Not stored.
};
