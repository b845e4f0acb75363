#pragma once

#include "thermal/kelmor/KelmorPackets.h"

#include <optional>
#include <span>

// The exchanges with the Kelmor service. Each tells whether its answer was accepted. A transaction that
// fails throws "Thessa Command Failed", except in SetSensorRecord.

namespace kelmor {

std::optional<std::uint8_t> GetOptionsByte();
bool SetOptionsByte(std::uint8_t value);
std::optional<std::uint8_t> GetStatusByte();
bool SetCommandByte(std::uint8_t command);

/// Fills `records`, of which there may be `mostSensors`, from the start of the table.
bool GetSensorRecords(std::span<FAN_TEMPERATURE> records);

/// Monitoring must be stopped for this.
bool SetSensorRecord(std::size_t sensor, const FAN_TEMPERATURE& record, const char* caller);

} // namespace kelmor
