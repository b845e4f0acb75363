/*
 * Simulates a temperature monitoring service driven by request packets that read or write a data
 * area. Transact checks a packet, then either copies from a fresh image built by DataArea or
 * passes the data to Set, which changes options, starts or stops monitoring, or stores a sensor
 * record. Update compares adjusted temperatures with thresholds while monitoring runs and opens or
 * repairs log entries. Sensor indexes are shared by the temperature sensors, the offsets, the
 * records and the open entries.
 */
#include "machine/overtemp/KelmorService.h"

#include "host/Text.h"
#include "host/Time.h"
#include "machine/Machine.h"
#include "machine/board/Documents.h"
#include "machine/thermal/TemperatureSensor.h"

#include <algorithm>
#include <utility>

namespace sim {
namespace {

const ModelKind<KelmorService> kind("kelmor");

constexpr std::size_t serviceType = 0x10;
constexpr std::size_t get = 0x40;
constexpr std::size_t set = 0x42;

/// A little-endian number in a packet.
struct PacketField {
    std::size_t offset;
    std::size_t size;

    std::size_t In(std::span<const std::uint8_t> packet) const {
        std::size_t value = 0;
        // Goes from the last byte to the first, so the bytes 34 12 give 0x1234. Bounds are not
        // checked here; IsWellFormed has to come first for a request.
        for (std::size_t i = size; i > 0; --i) {
            value = value << 8 | packet[offset + i - 1];
        }
        return value;
    }

    void Put(std::span<std::uint8_t> packet, std::size_t value) const {
        for (std::size_t i = 0; i < size; ++i) {
            packet[offset + i] = static_cast<std::uint8_t>(value >> 8 * i);
        }
    }
};

constexpr PacketField packetLength{0, 2};
constexpr PacketField command{4, 2};
constexpr PacketField service{6, 2};
constexpr PacketField subtype{8, 1};
constexpr PacketField requestBase{12, 4};
constexpr PacketField requestLength{16, 4};
// Shares offset 12 with requestBase: a response header has no base, so its data begins four bytes
// earlier than a request's.
constexpr PacketField responseLength{12, 4};
constexpr std::size_t requestData = 20;
constexpr std::size_t responseData = 16;

// The data area.
constexpr std::size_t commandAddress = 0x01;
constexpr std::size_t statusAddress = 0x02;
constexpr std::size_t optionsAddress = 0x0C;
constexpr std::size_t tableAddress = 0x20;
constexpr std::uint8_t started = 1; ///< As a command and as a status.
constexpr std::uint8_t stopped = 2;
constexpr std::uint8_t noNvramWrites = 2;

// A sensor record.
constexpr std::size_t recordSize = 32;
constexpr std::size_t rawField = 16;
constexpr std::size_t offsetField = 17;
constexpr std::size_t adjustedField = 19;
constexpr std::size_t cautionField = 20;
constexpr std::size_t criticalField = 21;
constexpr std::size_t statusField = 22;
// DataArea works these out itself, so TakeRecord does not store them as record bytes.
constexpr auto computedFields =
    std::to_array({rawField, offsetField, adjustedField, cautionField, criticalField, statusField});

bool IsWellFormed(std::span<const std::uint8_t> request) {
    // The size test has to stay first, as it guarantees the header bytes that the other tests
    // read. The length field must equal the packet's size exactly, and the subtype must repeat the
    // command.
    return request.size() >= requestData && packetLength.In(request) == request.size() &&
           service.In(request) == serviceType && subtype.In(request) == command.In(request);
}

} // namespace

std::string KelmorService::AccessName(std::span<const std::uint8_t> request) {
    if (!IsWellFormed(request)) {
        return "write Kelmor";
    }
    // Names any command other than get a write. A get at the start of the table gives "read Kelmor
    // 0x20".
    return strprintf("%s Kelmor 0x%02zx", command.In(request) == get ? "read" : "write",
                     requestBase.In(request));
}

void KelmorService::Describe(Fields& fields) {
    fields.Flag("monitoring", monitoring);
    fields.Hex("options", options);
    fields.Memory("offsets", offsets);
    fields.Number("criticalMargin", criticalMargin);
    fields.Number("nvramWrites", nvramWrites);
    fields.Bytes("records", records);
    fields.Flag("logs", logs);
    fields.Text("cause", cause);
    fields.Flag("obeys", obeys);
    fields.Number("ignoresSet", ignoresSet);
}

void KelmorService::Update() {
    for (std::size_t sensor = 0; monitoring && sensor < SensorCount(); ++sensor) {
        const bool overheated = Adjusted(sensor) > GetMachine().Get<TemperatureSensor>(sensor).threshold;
        // An open entry keeps a lasting overheat from being logged on every update. A temperature
        // equal to the threshold counts as normal and closes the entry.
        if (overheated && !openEntries_[sensor] && logs) {
            LogOverheat(sensor);
        } else if (!overheated) {
            MarkRepaired(sensor);
        }
    }
}

bool KelmorService::Transact(std::span<const std::uint8_t> request, std::span<std::uint8_t> response) {
    // The room for the response header is checked before anything else, so a set cannot change
    // state and then fail for lack of space. On false the response is left untouched.
    if (!IsWellFormed(request) || response.size() < responseData) {
        return false;
    }
    const std::size_t address = requestBase.In(request);
    const std::size_t length = requestLength.In(request);
    std::size_t returned = 0;
    if (command.In(request) == get) {
        const std::vector<std::uint8_t> area = DataArea();
        if (address + length > area.size() || responseData + length > response.size()) {
            return false;
        }
        std::ranges::copy(std::span(area).subspan(address, length), response.subspan(responseData).begin());
        // Stays 0 for a set, whose response is thus the 16-byte header alone.
        returned = length;
    } else if (command.In(request) != set || requestData + length > request.size() ||
               !Set(address, request.subspan(requestData, length))) {
        return false;
    }
    packetLength.Put(response, responseData + returned);
    command.Put(response, command.In(request));
    service.Put(response, serviceType);
    subtype.Put(response, subtype.In(request));
    responseLength.Put(response, returned);
    return true;
}

std::vector<std::uint8_t> KelmorService::DataArea() const {
    std::vector<std::uint8_t> area(tableAddress + mostSensors * recordSize);
    area[statusAddress] = monitoring ? started : stopped;
    area[optionsAddress] = options;
    // Stored bytes go in first, so that the live values below overwrite them. Records may be
    // shorter than the table; the rest stays 0.
    std::ranges::copy(std::span(records).first(std::min(records.size(), mostSensors * recordSize)),
                      area.begin() + tableAddress);
    for (std::size_t index = 0; index < SensorCount(); ++index) {
        const auto& sensor = GetMachine().Get<TemperatureSensor>(index);
        const auto record = std::span(area).subspan(tableAddress + index * recordSize, recordSize);
        record[rawField] = sensor.temperature;
        record[offsetField] = offsets[index];
        record[adjustedField] = static_cast<std::uint8_t>(Adjusted(index));
        record[cautionField] = sensor.threshold;
        record[criticalField] = static_cast<std::uint8_t>(sensor.threshold + criticalMargin);
        record[statusField] = sensor.present ? 1 : 0;
    }
    return area;
}

bool KelmorService::Set(std::size_t address, std::span<const std::uint8_t> data) {
    if (address == commandAddress && data.size() == 1) {
        // Any command byte other than 1 stops monitoring. A service that does not obey still
        // reports success, so the caller sees the refusal just in the status byte.
        monitoring = obeys ? data[0] == started : monitoring;
        return true;
    }
    if (address == optionsAddress && data.size() == 1) {
        options = data[0];
        return true;
    }
    // Address 0x40 gives sensor 1. An address below the table wraps to a huge unsigned number,
    // which the sensor count then rejects.
    const std::size_t sensor = (address - tableAddress) / recordSize;
    // Records can be written just while monitoring is stopped, and whole. The remainder test works
    // on the plain address because the table starts at a multiple of the record size.
    if (monitoring || address % recordSize != 0 || sensor >= SensorCount() || data.size() != recordSize) {
        return false;
    }
    // Drops one write while still reporting success. Starting from 3, the first two records are
    // taken, the third is lost and all later ones are taken; 0 drops none.
    if (ignoresSet == 0 || --ignoresSet != 0) {
        TakeRecord(sensor, data);
    }
    return true;
}

void KelmorService::TakeRecord(std::size_t sensor, std::span<const std::uint8_t> record) {
    offsets[sensor] = record[offsetField];
    for (std::size_t field = 0; field < recordSize; ++field) {
        const std::size_t place = sensor * recordSize + field;
        const std::uint8_t kept = place < records.size() ? records[place] : 0;
        // Stores just bytes that differ from what a read would show, so records grows no further
        // than the last changed byte, and an unchanged record leaves it as it was.
        if (record[field] != kept && std::ranges::find(computedFields, field) == computedFields.end()) {
            records.resize(std::max(records.size(), place + 1));
            records[place] = record[field];
        }
    }
    // Counts each record taken, even one that changed nothing, unless the options hold exactly 2.
    nvramWrites += options == noNvramWrites ? 0 : 1;
}

std::size_t KelmorService::SensorCount() const {
    // The cap keeps record indexes within the table that DataArea allocates.
    return std::min(GetMachine().All<TemperatureSensor>().size(), mostSensors);
}

std::int8_t KelmorService::Adjusted(std::size_t sensor) const {
    // The cast makes the offset byte act as signed: temperature 40 with offset 0xFB, or -5, gives
    // 35.
    return static_cast<std::int8_t>(GetMachine().Get<TemperatureSensor>(sensor).temperature +
                                    offsets[sensor]);
}

void KelmorService::LogOverheat(std::size_t sensor) {
    if (auto* log = GetMachine().Find<YorlLog>()) {
        XmlObject entry = XmlObject::WithTag("structure");
        entry.SetAttribute("class", "Operating System");
        entry.SetAttribute("code", "Auto Shutdown");
        entry.AddProperty("Message", "Message", "Automatic operating system shutdown initiated");
        entry.AddProperty("Severity", "Severity", "Caution");
        entry.AddProperty("Cause", "Cause", cause);
        entry.AddProperty("lastUpdate", "Last Update", GetTimeDateString());
        // Taken before the entry is added, when the object count equals the position that the
        // entry will get. Without a log nothing is opened, so the next update tries again.
        openEntries_[sensor] = log->xml.GetNumberOfObjects();
        log->xml.AddObject(std::move(entry));
    }
}

void KelmorService::MarkRepaired(std::size_t sensor) {
    // The exchange forgets the entry as it is read, so each is repaired once. The position stays
    // right just as long as no earlier log entry is removed.
    if (const auto place = std::exchange(openEntries_[sensor], std::nullopt)) {
        XmlObject& entry = GetMachine().Get<YorlLog>().xml.GetObjects().at(*place);
        entry.FindFirstMatch("property[@name='Severity']")->SetAttribute("value", "Repaired");
    }
}

} // namespace sim
