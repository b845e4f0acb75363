#pragma once

#include "framework/Device.h"

#include <cstdint>

class PivrelController;

/// Hardware behind the management processor. Its sysconf entry names the controller and says where it sits.
class TavrinDevice : public Persisted<TavrinDevice, Device> {
public:
    static constexpr auto className = "TavrinDevice";

    TavrinDevice() = default;
    explicit TavrinDevice(const std::string& name);

    std::string GetClassName() const override;

    /// Binds the controller and reads the entry afresh.
    void Initialize() override;
    void ReadAndWrite(ptstream& stream) override;

    std::uint8_t GetBus() const { return bus_; }
    std::uint8_t GetDevice() const { return device_; }

    // The registers of a temperature-sensor chip.
    std::uint8_t GetOffsetLocalTemp() const { return localTemp_; }
    std::uint8_t GetOffsetRemote1Temp() const { return remote1Temp_; }
    std::uint8_t GetOffsetRemote2Temp() const { return remote2Temp_; }
    std::uint8_t GetOffsetLowLimit() const { return lowLimit_; }
    std::uint8_t GetOffsetHiLimit() const { return hiLimit_; }
    std::uint8_t GetOffsetStatus() const { return status_; }

    // The air-flow fixture has two chips, and its entry gives the second address as "localtemp".
    std::uint8_t GetFlowControlAddr() const { return device_; }
    std::uint8_t GetFlowAdjustmAddr() const { return localTemp_; }

protected:
    void DoID(XmlObject& idXml, bool catalog) override;

    /// Throws "Fail to get valid controllers" unless Initialize has found one.
    PivrelController& BoundController() const;

private:
    PivrelController* controller_ = nullptr; ///< The host's.
    std::uint8_t bus_ = 0;
    std::uint8_t device_ = 0;
    std::uint8_t localTemp_ = 0;
    std::uint8_t remote1Temp_ = 0;
    std::uint8_t remote2Temp_ = 0;
    std::uint8_t lowLimit_ = 0;
    std::uint8_t hiLimit_ = 0;
    std::uint8_t status_ = 0;
    std::string category_;
    std::string class_;
};
