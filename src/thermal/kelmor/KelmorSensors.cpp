#include "thermal/kelmor/KelmorSensors.h"

#include "host/Debug.h"
#include "thermal/kelmor/KelmorExchanges.h"
#include "thermal/kelmor/KelmorMonitoring.h"

#include <algorithm>

namespace {

constexpr auto rule = "--------------------------------------------------------------------";

void StopMonitoringFor(const char* caller) {
    dbgprintf("\n ===> OverTempDeviceKelmor::IN %s", caller);
    if (!kelmor::StopTavrinMonitoring()) {
        dbgprintf("\n ===> In OverTempDeviceKelmor::%s, couldn't stop Tavrin temp monitoring service",
                  caller);
        throw KelmorSensors::CommunicationError(KelmorSensors::cannotStop);
    }
}

void RestartMonitoringFor(const char* caller) {
    if (!kelmor::StartTavrinMonitoring()) {
        dbgprintf("\n        ERROR:  Could not restart Tavrin monitoring service in %s", caller);
        throw KelmorSensors::CommunicationError(KelmorSensors::cannotStart);
    }
}

} // namespace

QuorError KelmorSensors::CommunicationError(const char* message) {
    return QuorError("Kelmor communication error during over temperature test", message);
}

KelmorSensors::KelmorSensors(std::size_t count) : records_(std::min(count, kelmor::mostSensors)) {}

void KelmorSensors::ReadKelmorTempSensorData() {
    dbgprintf("\n ===> In OverTempDeviceKelmor::ReadKelmorTempSensorData ");
    if (!kelmor::StartTavrinMonitoring()) {
        dbgprintf("\n        ERROR: %s", cannotStart);
        throw CommunicationError(cannotStart);
    }
    if (!kelmor::GetSensorRecords(records_)) {
        dbgprintf("\n ===> OverTempDeviceKelmor::ReadKelmorTempSensorData couldn't read temp sensors");
        throw CommunicationError("Could not read temp sensor data");
    }
    dbgprintf("\n ===> readTemp transaction PASSED! woohoo!!\n");
}

void KelmorSensors::SetTemperatureOffset(std::size_t sensor, std::int8_t offset) const {
    StopMonitoringFor(__func__);
    dbgprintf("\n ===> SENDING SET TEMP OFFSET Thessa");
    dbgprintf("\n ===> Changing Sensor %zu temp_offset to %d ", sensor, offset);
    if (WriteOffset(sensor, offset, __func__)) {
        dbgprintf("\n ===> SetTemperatureOffset PASSED -- sensor %zu temp_offset now reads: %d", sensor,
                  offset);
    }
    RestartMonitoringFor(__func__);
}

void KelmorSensors::SetTemperature(std::size_t sensor, std::int8_t temperature) const {
    const kelmor::FAN_TEMPERATURE& record = records_.at(sensor);
    const auto offset = static_cast<std::int8_t>(record.temp_offset + temperature - record.temp_adjusted);

    StopMonitoringFor(__func__);
    dbgprintf("\n ===> SENDING SET TEMP Thessa");
    dbgprintf("\n ===> Changing Sensor %zu temp_offset from %d to %d ", sensor, record.temp_offset, offset);
    if (WriteOffset(sensor, offset, __func__)) {
        dbgprintf("\n ===> SetTemp PASSED -- sensor %zu temp_adjusted now reads: %d", sensor, temperature);
    }
    RestartMonitoringFor(__func__);
}

bool KelmorSensors::RestoreTemperatureOffset(std::size_t sensor, std::int8_t offset,
                                             const std::string& note) {
    try {
        SetTemperatureOffset(sensor, offset);
        dbgprintf("%s", note.c_str());
        if (FinalReadingShows(sensor, offset)) {
            return true;
        }
    } catch (const QuorError& error) {
        dbgprintf("\n        ERROR: %s, writing the offset once more", error.GetCaption().c_str());
    }

    // The last resort: the record is sent even if monitoring seems not to stop.
    try {
        kelmor::StopTavrinMonitoring();
    } catch (const QuorError& error) {
        dbgprintf("\n        ERROR: %s", error.GetCaption().c_str());
    }
    WriteOffset(sensor, offset, __func__);
    return FinalReadingShows(sensor, offset);
}

bool KelmorSensors::WriteOffset(std::size_t sensor, std::int8_t offset, const char* caller) const {
    kelmor::FAN_TEMPERATURE record = records_.at(sensor);
    record.temp_offset = offset;
    return kelmor::SetSensorRecord(sensor, record, caller);
}

bool KelmorSensors::FinalReadingShows(std::size_t sensor, std::int8_t offset) {
    dbgprintf("\nFinal Reading (things should be back to normal):\n");
    ReadKelmorTempSensorData();
    PrintTempSensorValues();
    PrintTempSensorDetails(sensor);
    return records_.at(sensor).temp_offset == offset;
}

void KelmorSensors::PrintTempSensorValues() const {
    dbgprintf("\n%s\n PrintTempSensorValues%s", rule, rule);
    for (std::size_t sensor = 0; sensor < records_.size(); ++sensor) {
        const kelmor::FAN_TEMPERATURE& record = records_[sensor];
        dbgprintf("\nSensor: %zu   status: %d   temp: %d   caution: %d   critical: %d", sensor,
                  record.temp_status, record.temp_adjusted, record.temp_caution, record.temp_critical);
    }
    dbgprintf("\n");
}

void KelmorSensors::PrintTempSensorDetails(std::size_t sensor) const {
    const kelmor::FAN_TEMPERATURE& record = records_.at(sensor);
    const auto print = [](const char* name, int value) { dbgprintf("  %-13s: %d\n", name, value); };

    dbgprintf("\n%s\n PrintTempSensorDetails\n%s\n", rule, rule);
    dbgprintf("Sensor Detail: %zu\n", sensor);
    print("temp_raw", record.temp_raw);
    print("temp_offset", record.temp_offset);
    print("temp_hysteresis", record.temp_hysteresis);
    print("temp_adjusted", record.temp_adjusted);
    print("temp_caution", record.temp_caution);
    print("temp_critical", record.temp_critical);
    print("temp_status", record.temp_status);
    print("temp_options", record.temp_options);
    print("temp_post", record.temp_post);
    print("temp_throttle", record.temp_throttle);
}
