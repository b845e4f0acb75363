#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The server health driver. Ask for the facade and its objects afresh for each question; indices start
// at 0. Any question may raise QuorError.

struct PropertyData {
    std::string name;
    std::string value;
};

enum class FanSpeedState { off = 0, normal = 1, high = 2 };

class FanObject {
public:
    explicit FanObject(std::size_t index) : index_(index) {}

    bool IsPresent() const;
    bool IsFailed() const;

    /// The 1-based number of the fan that backs this one up; 0 for none, -1 when it needs none.
    int GetRedundantPartner() const;
    unsigned GetZone() const;
    FanSpeedState GetSpeedState() const;
    std::vector<PropertyData> GetProperties() const;

private:
    std::size_t index_;
};

class TemperatureSensorObject {
public:
    explicit TemperatureSensorObject(std::size_t index) : index_(index) {}

    // A sensor works when both of these are true.
    bool IsPresent() const;
    bool IsReadingValid() const;

    bool IsOverThreshold() const;
    bool IsOverThresholdWithOffset(int offset) const;

    /// Bits 0 to 4 are the kind of location, bits 5 to 9 the instance.
    std::uint32_t GetLocation() const;
    std::vector<PropertyData> GetProperties() const;

    // The sensor chip, addressed by the 1-based sensor number. Both answer whether they succeeded.
    bool Read(unsigned sensorNumber, std::uint8_t& temperature, std::uint8_t& highLimit) const;
    bool WriteHighLimit(unsigned sensorNumber, std::uint8_t highLimit);

private:
    std::size_t index_;
};

class PowerSupplyObject {
public:
    explicit PowerSupplyObject(std::size_t index) : index_(index) {}

    /// False once the supply is pulled out.
    bool IsPresent() const;

    /// False once its power cord is unplugged.
    bool IsHealthy() const;

private:
    std::size_t index_;
};

/// Gives null for an index out of range.
class Facade {
public:
    int GetFanCount();
    FanObject* GetFan(int index);

    int GetTemperatureSensorCount();
    TemperatureSensorObject* GetTemperatureSensor(int index);

    int GetPowerSupplyCount();
    PowerSupplyObject* GetPowerSupply(int index);

    /// Unlike the indices, `number` counts from 1.
    bool IsSupplyHotPluggable(int number);

private:
    std::deque<FanObject> fans_;
    std::deque<TemperatureSensorObject> sensors_;
    std::deque<PowerSupplyObject> supplies_;
};

/// Null without the health driver.
Facade* getFacade();
