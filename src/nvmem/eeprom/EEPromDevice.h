#pragma once

#include "nvmem/eeprom/PcaRecord.h"
#include "nvmem/i2c/I2CByteDevice.h"

/// A board's 256-byte EEPROM, which holds a PCA identity record, an IPMI FRU image or plain data.
class EEPromDevice final : public Persisted<EEPromDevice, I2CByteDevice> {
public:
    static constexpr auto className = "EEPromDevice";

    EEPromDevice() = default;
    explicit EEPromDevice(const std::string& name);

    std::string GetClassName() const override;
    void ReadAndWrite(ptstream& stream) override;

    /// The image as the last identification read it. Writes to the chip do not change it.
    const EepromImage& GetContents() const { return contents_; }
    std::size_t GetSize() const { return contents_.size(); }

    /// True when the chip, as it is now, holds a PCA record of at least that revision.
    bool iic_confirm_PCA(std::uint16_t minimumRevision = minimumPcaRevision) const;

    /// Searches the image, not the chip.
    std::optional<PcaItem> iic_find_PCA_tag(PcaTag tag) const { return FindPcaItem(contents_, tag); }

    // For the tests that cannot do without: what is missing is a QuorError.
    void RequirePcaRecord() const;
    PcaItem RequirePcaItem(PcaTag tag) const;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
    bool isEepromInstall() const { return ProbeChip(); }
    void FillBuffer();
    void DescribeRecord(XmlObject& idXml) const;
    void AddTest(XmlObject& idXml, bool catalog);

    template <class... Tests>
    void Attach(XmlObject& idXml) {
        (AddTestAndId(std::make_unique<Tests>(this), idXml), ...);
    }

    EepromImage contents_{};
};
