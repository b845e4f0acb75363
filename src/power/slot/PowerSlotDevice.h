#pragma once

#include "framework/Device.h"
#include "host/PivrelController.h"
#include "host/Translator.h"
#include "power/slot/SupplyMicroController.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

/// One power-supply slot of the health driver, with the supply's FRU EEPROM and micro-controller.
class PowerSlotDevice final : public Persisted<PowerSlotDevice, Device> {
public:
    static constexpr auto className = "PowerSlotDevice";

    PowerSlotDevice() = default;

    /// Without an index it is the catalogue's template.
    explicit PowerSlotDevice(const std::string& name, int slotIndex = noSlot);

    /// A probe, for asking whether the slot is filled.
    explicit PowerSlotDevice(int slotIndex);

    std::string GetClassName() const override;
    void Initialize() override;
    void Uninitialize() override;
    void ReadAndWrite(ptstream& stream) override;

    /// The 0-based index of the slot.
    int GetId() const { return slotIndex_; }

    bool IsPresent() const;
    bool IsHealthy() const;
    bool IsDiagnosable();

    // FRU bytes up to the first zero, through the vendor controller; empty without it or the supply.
    std::string GetVendorName(std::uint8_t offset, std::uint8_t length) const {
        return ReadVendorText(offset, length);
    }
    std::string GetRevisionId(std::uint8_t offset, std::uint8_t length) const {
        return ReadVendorText(offset, length);
    }

    void OpenDiagnosisChannel();
    void CloseDiagnosisChannel();

    // These open the diagnosis channel and leave it open. They raise the communication error for a
    // supply that cannot be reached. FRU offsets wrap, and a write is not read back.
    RegisterData ReadUC_Register(std::uint8_t number);
    RegisterData ReadUC_EventLogRegister(std::uint8_t number);
    void ReadSequentialFRU_Bytes(std::uint8_t offset, unsigned count, std::span<std::uint8_t> bytes);
    void WriteSequentialFRU_Bytes(std::uint8_t offset, std::span<const std::uint8_t> bytes);
    std::uint8_t ReadFRU_Byte(std::uint8_t offset);

    // These read an identity text from the supply. Only the firmware version raises an error; the other
    // two fall back to Unavailable().
    void SetSerialNumber();
    void SetFirmwareVersion();
    void SetSparePartNumber();

    const std::string& GetSerialNumber() const { return serialNumber_; }
    const std::string& GetFirmwareVersion() const { return firmwareVersion_; }
    const std::string& GetSparePartNumber() const { return sparePartNumber_; }

    static std::string Unavailable() { return Translate("Unavailable"); }

private:
    static constexpr int noSlot = -1;

    struct IdentityField;

    void DoID(XmlObject& idXml, bool catalog) override;
    void AddStatus(XmlObject& idXml) const;
    void AddDiagnosisAndIdentity(XmlObject& idXml);

    std::string ApparatusName() const;
    void ReadBusSettings(const XmlObject& entry);
    void ReadDiagnosisSettings();

    bool IsReachable() const;
    PivrelController& Channel();
    std::optional<std::string> ReadIdentityText(const IdentityField& field);
    std::string ReadVendorText(std::uint8_t offset, std::uint8_t length) const;

    std::uint8_t vendorTestEnabled_ = 0;
    std::uint8_t diagnosisEnabled_ = 0;
    std::uint8_t bus_ = 0;
    std::uint8_t fruAddress_ = 0;
    std::uint8_t ucAddress_ = 0;
    std::uint8_t byteSelect_ = 0;
    std::uint8_t orMask_ = 0;
    std::uint8_t andMask_ = 0;
    std::int32_t slotIndex_ = noSlot;

    // Not kept in a stored device. The controllers belong to the host, and are null unless initialised.
    bool diagnosisChannelOpen_ = false;
    I2CController* vendorController_ = nullptr;
    PivrelController* diagnosisController_ = nullptr;
    std::string serialNumber_ = Unavailable();
    std::string firmwareVersion_ = Unavailable();
    std::string sparePartNumber_ = Unavailable();
};
