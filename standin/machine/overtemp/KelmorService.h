#pragma once

#include "machine/Buses.h"

#include <array>
#include <string>
#include <vector>

namespace sim {

/// The management processor's fan and thermal service, with a record for each of the machine's temperature
/// sensors. While it monitors, it takes no record, logs an overheat when a sensor passes its threshold, and
/// marks that repaired when the sensor is back. Of a record that it takes, it applies the offset and keeps
/// the bytes that it does not compute itself.
struct KelmorService final : Model, ThessaService {
    static constexpr std::size_t mostSensors = 64;

    /// Like "write Kelmor 0x0c".
    static std::string AccessName(std::span<const std::uint8_t> request);

    void Describe(Fields& fields) override;
    void Update() override;
    bool Transact(std::span<const std::uint8_t> request, std::span<std::uint8_t> response) override;

    bool monitoring = true;
    std::uint8_t options = 0;
    std::array<std::uint8_t, mostSensors> offsets{}; ///< Signed degrees.
    std::uint8_t criticalMargin = 10;  ///< From a sensor's caution threshold to its critical one.
    unsigned nvramWrites = 0;          ///< Records taken while the options allowed storing them.
    std::vector<std::uint8_t> records; ///< The records' bytes, 32 to a sensor, of which it keeps its own.
    bool logs = true;
    std::string cause = "Overheat condition"; ///< As its log entries give it.
    bool obeys = true;                        ///< False: it acknowledges start and stop, but does neither.
    /// The record sent to it that it acknowledges and drops, counting from 1 for the next; it counts down
    /// to that one, and 0 is none.
    unsigned ignoresSet = 0;

private:
    std::vector<std::uint8_t> DataArea() const;
    bool Set(std::size_t address, std::span<const std::uint8_t> data);
    void TakeRecord(std::size_t sensor, std::span<const std::uint8_t> record);
    std::size_t SensorCount() const;
    std::int8_t Adjusted(std::size_t sensor) const;
    void LogOverheat(std::size_t sensor);
    void MarkRepaired(std::size_t sensor);

    /// For each overheated sensor, the place of its entry in the log.
    std::array<std::optional<std::size_t>, mostSensors> openEntries_;
};

} // namespace sim
