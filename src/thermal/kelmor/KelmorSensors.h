#pragma once

#include "host/Errors.h"
#include "thermal/kelmor/KelmorPackets.h"

#include <string>
#include <vector>

/// A copy of the Kelmor service's sensor table, and the writes that change a sensor's offset. Monitoring is
/// running after each operation that succeeds.
class KelmorSensors {
public:
    static constexpr auto cannotStart = "Could not start Tavrin Kelmor monitoring service";
    static constexpr auto cannotStop = "Could not stop Tavrin Kelmor monitoring service";

    static QuorError CommunicationError(const char* message);

    /// Of more sensors than one answer holds, the rest are left out.
    explicit KelmorSensors(std::size_t count);

    std::size_t Count() const { return records_.size(); }

    /// As last read.
    const kelmor::FAN_TEMPERATURE& operator[](std::size_t sensor) const { return records_.at(sensor); }

    void ReadKelmorTempSensorData();

    // Only a later reading shows whether the service took the new offset.
    void SetTemperatureOffset(std::size_t sensor, std::int8_t offset) const;
    void SetTemperature(std::size_t sensor, std::int8_t temperature) const;

    /// Makes a second attempt after any error; false when even then no reading shows the offset. `note` goes
    /// to the debug output once the offset is written.
    bool RestoreTemperatureOffset(std::size_t sensor, std::int8_t offset, const std::string& note);

    void PrintTempSensorValues() const;
    void PrintTempSensorDetails(std::size_t sensor) const;

private:
    bool WriteOffset(std::size_t sensor, std::int8_t offset, const char* caller) const;
    bool FinalReadingShows(std::size_t sensor, std::int8_t offset);

    std::vector<kelmor::FAN_TEMPERATURE> records_;
};
