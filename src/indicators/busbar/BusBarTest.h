#pragma once

#include "framework/Test.h"

#include <array>
#include <cstdint>

/// The outline of the bus-bar production test: its steps are declared, but check nothing. No device
/// attaches it; it exists for the stored files that name it.
class BusBarTest : public Persisted<BusBarTest, Test> {
public:
    static constexpr auto className = "BusBarTest";

    BusBarTest() = default;
    explicit BusBarTest(Device* device);

    virtual void DetermineCableEnd(const std::string& /*barCode*/) {}
    virtual std::string ScanBarCode() { return {}; }
    virtual int WriteSerialNumberToBBTxt() { return 1; }
    virtual void WritePassFailFlagToFile(std::uint8_t /*flag*/) {}
    virtual std::int32_t ReadPortSanityTest() { return 0; }
    virtual std::int32_t PolarityUutLedTest() { return 0; }
    virtual std::int32_t CheckVDropsTest() { return 0; }
    virtual std::int32_t BreakerOverloadTest() { return 0; }
    virtual std::int32_t PartialShortsTest() { return 0; }
    virtual std::int32_t BreakerRecoveryTest() { return 0; }
    virtual bool CableExist(std::uint8_t /*cable*/) { return true; }

    /// For cables 1 and 3, true when a later cable is missing; false for any other.
    virtual bool VerifyScanSerialNum(std::uint8_t cable);

    void ReadAndWrite(ptstream& stream) override;

private:
    bool LocksDevice() const override { return true; }
    bool DoRun(const XmlObject& /*request*/) override { return true; }

    // Part of the stored record, and used by nothing else.
    std::array<bool, 2> reservedFlags_{};
    std::uint8_t reservedNumber_ = 1;
    std::array<std::string, 2> reservedTexts_;
    bool reservedLastFlag_ = false;
};
