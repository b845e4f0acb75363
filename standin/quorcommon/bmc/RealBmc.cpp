/*
 * Turns a BMC's sensor repository and its system event log into XML, over one connection that the
 * whole process shares. The environment names the BMC: the connection is opened on first use and
 * kept, a failure to open it is remembered too, and one mutex guards both until the connection is
 * ended. Requests go through the link and come back as a completion code followed by data, or as
 * nothing where the BMC gave no answer. Sensor records are fetched in pieces, parsed once and then
 * kept, while readings, limits and the event log are asked for anew each time.
 */
#include "quorcommon/bmc/RealBmc.h"

#include "host/Errors.h"
#include "host/Text.h"
#include "host/XmlNames.h"
#include "quorcommon/Files.h"
#include "quorcommon/SensorReading.h"
#include "quorcommon/bmc/BmcAddress.h"
#include "quorcommon/bmc/Ending.h"
#include "quorcommon/bmc/FreeIpmiLink.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>

#include <freeipmi/freeipmi.h>

namespace bmc {

// One sensor as its repository record describes it, without any reading. The conversion fields,
// from `rExponent` down, mean something only where `numeric` is set; a compact record leaves them
// at zero.
struct RealBmc::Sensor {
    std::vector<std::uint8_t> record;
    std::uint16_t recordId = 0;
    std::uint8_t number = 0;
    std::uint8_t owner = 0;
    std::uint8_t lun = 0;
    std::uint8_t type = 0;
    std::uint8_t eventType = 0;
    std::uint8_t entityId = 0;
    std::uint8_t entityInstance = 0;
    std::string name;
    std::string units;
    bool threshold = false; ///< Event and reading type 01h.
    bool numeric = false;   ///< A full record whose reading converts to units.
    std::int8_t rExponent = 0;
    std::int8_t bExponent = 0;
    std::int16_t m = 0;
    std::int16_t b = 0;
    std::uint8_t linearization = 0;
    std::uint8_t format = 0;
};

namespace {

// Network functions and commands.
constexpr std::uint8_t sensorNetFn = 0x04;
constexpr std::uint8_t getSensorThresholds = 0x27;
constexpr std::uint8_t getSensorReading = 0x2D;
constexpr std::uint8_t storageNetFn = 0x0A;
constexpr std::uint8_t reserveSdrRepository = 0x22;
constexpr std::uint8_t getSdr = 0x23;
constexpr std::uint8_t getSelEntry = 0x43;

constexpr auto unreachable = "BMC not reachable";
constexpr auto ending = "the program is ending";

constexpr std::uint8_t ok = 0x00;
constexpr std::uint8_t notPresent = 0xCB;
constexpr std::uint16_t lastRecord = 0xFFFF;
constexpr std::size_t mostRecords = 4096; // More than any repository or SEL holds.

constexpr std::uint8_t fullRecord = 0x01;
constexpr std::uint8_t compactRecord = 0x02;
constexpr std::uint8_t thresholdEvents = 0x01;
constexpr std::uint8_t noNumericReading = 0x03;
// The last of these bytes counts the bytes that follow the header, which is how ReadRecord learns
// a record's size.
constexpr std::size_t headerSize = 5;
constexpr std::uint8_t chunk = 16; // What every BMC can return of a record at once.

constexpr std::uint8_t systemEvent = 0x02;
constexpr std::size_t selEntrySize = 16;

constexpr std::uint8_t lowerCriticalReadable = 0x02;
constexpr std::uint8_t upperCriticalReadable = 0x10;

/// A walk along records that each name the next: the first is asked for as 0, the last names FFFFh. It
/// ends where the chain comes back to a record already read.
class RecordWalk {
public:
    std::uint16_t Next() const { return next_; }
    // Three separate ends: the chain names its last record, it leads back to an id already read,
    // or the bound is reached, which stops a BMC that keeps inventing new ids.
    bool Going() const { return next_ != lastRecord && !read_.contains(next_) && read_.size() < mostRecords; }

    /// False for a record read before.
    bool Read(std::uint16_t id, std::uint16_t next) {
        // Takes the id that the record itself carries, not the one asked for: the first record is
        // asked for as 0 but may call itself 1, and only its own id shows a later return to it.
        next_ = next;
        return read_.insert(id).second;
    }

private:
    std::uint16_t next_ = 0;
    std::set<std::uint16_t> read_;
};

// The order in which ids and reservations travel: 1234h becomes 34h, 12h.
std::array<std::uint8_t, 2> LowFirst(std::uint16_t number) {
    return {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8)};
}

// The reverse of LowFirst: the bytes 34h, 12h give 1234h. A reply too short for both bytes throws
// std::out_of_range, so callers check the size first.
std::uint16_t Word(const Reply& reply, std::size_t at) {
    return static_cast<std::uint16_t>(reply.at(at) | reply.at(at + 1) << 8);
}

// Throws std::runtime_error where the variable is unset or empty, or the file cannot be read;
// Named turns that into the remembered failure.
std::string ReadPassword() {
    const char* file = std::getenv("QUOR_BMC_PASSWORD_FILE");
    if (file == nullptr || *file == '\0') {
        throw std::runtime_error("QUOR_BMC_PASSWORD_FILE names no file with the BMC's password");
    }
    // A password is one line. A pipe, such as `<(pass show bmc)`, hands it over without a copy on disk.
    constexpr std::size_t mostBytes = 1024;
    constexpr std::chrono::seconds patience(5);
    FileContent password = ReadFileOrPipe(file, mostBytes, patience);
    if (!password.text) {
        throw std::runtime_error(std::string("cannot read the password file: ") + file + ": " +
                                 password.whyNot);
    }
    // Only line ends at the very end go, so "abc\r\n" gives "abc", while spaces and any line end
    // further in stay part of the password.
    while (!password.text->empty() && (password.text->back() == '\n' || password.text->back() == '\r')) {
        password.text->pop_back();
    }
    // The move has to be spelled out: a member of a local object is not moved from by itself, and
    // the password would be copied.
    return std::move(*password.text);
}

/// Throws std::exception, saying why, where the BMC cannot be reached.
std::shared_ptr<RealBmc> Connect(const std::string& name) {
    const BmcAddress address = BmcAddress::Parse(name);
    // In-band there is no session to log in to, so the password file need not even be configured.
    std::string password = address.inband ? std::string() : ReadPassword();
    // The IPMI library would refuse them only as "invalid parameters".
    if (const std::string tooLong = address.TooLong(password); !tooLong.empty()) {
        // No link is made on this path, and it is the link that otherwise overwrites the password
        // it is given.
        WipeText(password);
        throw std::runtime_error("cannot reach the BMC at " + address.ToText() + ": " + tooLong);
    }
    return std::make_shared<RealBmc>(std::make_unique<FreeIpmiLink>(address, password), name);
}

/// Reads the fields of a sensor record with the IPMI library.
class RecordParser {
public:
    RecordParser() : context_(ipmi_sdr_ctx_create()) {
        if (context_ == nullptr) {
            throw QuorError(unreachable, "cannot start the IPMI library");
        }
    }
    // The destructor destroys the context, so a copy would destroy it a second time.
    RecordParser(const RecordParser&) = delete;
    RecordParser& operator=(const RecordParser&) = delete;
    ~RecordParser() { ipmi_sdr_ctx_destroy(context_); }

    /// Nothing for a record that describes no sensor or is damaged.
    std::optional<RealBmc::Sensor> Parse(std::vector<std::uint8_t> record) const;

private:
    void ParseConversion(RealBmc::Sensor& sensor) const;

    ipmi_sdr_ctx_t context_;
};

std::optional<RealBmc::Sensor> RecordParser::Parse(std::vector<std::uint8_t> record) const {
    RealBmc::Sensor sensor;
    // Moved in before its address is taken: `bytes` must point into the buffer that the sensor
    // keeps, not into the parameter.
    sensor.record = std::move(record);
    const void* bytes = sensor.record.data();
    const auto size = static_cast<unsigned>(sensor.record.size());
    std::uint8_t recordType = 0;
    std::uint8_t ownerType = 0;
    std::uint8_t channel = 0;
    std::uint8_t instanceType = 0;
    // One byte longer than the library is told of, and zeroed, so that a name of full length still
    // ends in a null.
    std::array<char, IPMI_SDR_MAX_ID_STRING_LENGTH + 1> name{};
    // The checks run in order and stop at the first that fails. The type is tested right after it
    // is read, before sensor fields are sought in a record that may have none.
    if (ipmi_sdr_parse_record_id_and_type(context_, bytes, size, &sensor.recordId, &recordType) < 0 ||
        (recordType != fullRecord && recordType != compactRecord) ||
        ipmi_sdr_parse_sensor_owner_id(context_, bytes, size, &ownerType, &sensor.owner) < 0 ||
        ipmi_sdr_parse_sensor_owner_lun(context_, bytes, size, &sensor.lun, &channel) < 0 ||
        ipmi_sdr_parse_sensor_number(context_, bytes, size, &sensor.number) < 0 ||
        ipmi_sdr_parse_entity_id_instance_type(context_, bytes, size, &sensor.entityId,
                                               &sensor.entityInstance, &instanceType) < 0 ||
        ipmi_sdr_parse_sensor_type(context_, bytes, size, &sensor.type) < 0 ||
        ipmi_sdr_parse_event_reading_type_code(context_, bytes, size, &sensor.eventType) < 0 ||
        ipmi_sdr_parse_id_string(context_, bytes, size, name.data(), name.size() - 1) < 0) {
        return std::nullopt;
    }
    sensor.name = name.data();
    sensor.threshold = sensor.eventType == thresholdEvents;
    if (recordType == fullRecord) {
        ParseConversion(sensor);
    }
    return sensor;
}

// Failing to decode leaves `numeric` false, and the sensor is then reported by its raw value.
// Failing only to name the units leaves `units` empty but the sensor numeric, and Description then
// omits the base unit.
void RecordParser::ParseConversion(RealBmc::Sensor& sensor) const {
    const void* bytes = sensor.record.data();
    const auto size = static_cast<unsigned>(sensor.record.size());
    std::uint8_t percentage = 0;
    std::uint8_t modifier = 0;
    std::uint8_t rate = 0;
    std::uint8_t baseUnit = 0;
    std::uint8_t modifierUnit = 0;
    if (ipmi_sdr_parse_sensor_decoding_data(context_, bytes, size, &sensor.rExponent, &sensor.bExponent,
                                            &sensor.m, &sensor.b, &sensor.linearization,
                                            &sensor.format) < 0 ||
        ipmi_sdr_parse_sensor_units(context_, bytes, size, &percentage, &modifier, &rate, &baseUnit,
                                    &modifierUnit) < 0) {
        return;
    }
    sensor.numeric = sensor.format != noNumericReading;
    std::array<char, 64> units{};
    if (ipmi_sensor_units_string(percentage, modifier, rate, baseUnit, modifierUnit, units.data(),
                                 units.size(), 0) >= 0) {
        sensor.units = units.data();
    }
}

/// A value in its units, in a form that reads as a number: 5200, 12.04, -3.5.
std::optional<std::string> Converted(const RealBmc::Sensor& sensor, std::uint8_t raw) {
    double value = 0;
    if (ipmi_sensor_decode_value(sensor.rExponent, sensor.bExponent, sensor.m, sensor.b, sensor.linearization,
                                 sensor.format, raw, &value) < 0) {
        return std::nullopt;
    }
    // The two fixed decimals guarantee a point, so stripping zeros cannot eat into a whole number:
    // 5200 is printed as "5200.00", cut to "5200." and then to "5200". A value such as -0.001 goes
    // from "-0.00" to "-0", which is returned as "0".
    std::string text = strprintf("%.2f", value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

XmlObject Description(const RealBmc::Sensor& sensor) {
    XmlObject property = XmlObject::WithTag(xmldef::property);
    property.SetAttribute("value", sensor.name);
    const char* type = ipmi_get_sensor_type_string(sensor.type);
    property.SetAttribute("sensortype", std::string(type != nullptr ? type : ""));
    property.SetAttribute("sensortypecode", sensor.type);
    property.SetAttribute("eventtypecode", sensor.eventType);
    // Both are needed: a threshold sensor without a conversion has no value in units to compare,
    // and a numeric one of another event type has no thresholds.
    property.SetAttribute("analogsensor", sensor.threshold && sensor.numeric ? "yes" : "no");
    property.SetAttribute("entityid", sensor.entityId);
    property.SetAttribute("entityinstance", sensor.entityInstance);
    property.SetAttribute("sensornumber", sensor.number);
    property.SetAttribute("sensorlun", sensor.lun);
    property.SetAttribute("sensorownerid", sensor.owner);
    property.SetAttribute("recordId", sensor.recordId);
    if (sensor.numeric && !sensor.units.empty()) {
        property.SetAttribute("baseunit", sensor.units);
    }
    return property;
}

/// A limit of a Get Sensor Thresholds answer, where the BMC lets it be read.
void AddLimit(XmlObject& property, const char* name, const RealBmc::Sensor& sensor, const Reply& limits,
              std::uint8_t readable, std::size_t at) {
    // Byte 1 of the answer has a bit for each threshold that can be read. Without its bit the
    // threshold's byte is no limit, so the attribute is left out rather than set to a meaningless
    // value.
    if ((limits.at(1) & readable) != 0) {
        if (const auto limit = Converted(sensor, limits.at(at))) {
            property.SetAttribute(name, *limit);
        }
    }
}

// Ordinary statics, which a host that exits with the component initialized still finds whole as the
// component's last object ends the connection: the host library is loaded before the component that needs it,
// so its statics are made first and destroyed last.
std::mutex connectionMutex;
// This and the two strings below are read and written only with `connectionMutex` held.
std::shared_ptr<RealBmc> connected;
// A BMC that could not be reached, and why, until the connection is ended.
std::string failedName;
std::string failure;

} // namespace

// Gives the shared connection, or null where no BMC is configured; throws QuorError where there is
// one that cannot be used. The mutex is held while connecting, so threads that ask meanwhile wait
// for that one attempt and share its outcome instead of each opening a session.
std::shared_ptr<RealBmc> RealBmc::Named() {
    if (!Configured()) {
        return nullptr;
    }
    if (Ending::Begun()) {
        throw QuorError(unreachable, ending);
    }
    const std::scoped_lock lock(connectionMutex);
    const char* name = std::getenv("QUOR_BMC");
    // A BMC that failed once is not tried again, which would cost each caller the connection
    // timeout. Disconnect clears the memory, and a failure under another name replaces it.
    if (name == failedName) {
        throw QuorError(unreachable, failure);
    }
    if (connected == nullptr || connected->Name() != name) {
        // Let go before the new connection is tried, so that a failure leaves none behind. The old
        // link closes here unless a caller still shares it.
        connected.reset();
        try {
            connected = Connect(name);
        } catch (const std::exception& error) {
            if (Ending::Begun()) {
                throw QuorError(unreachable, ending); // Not the BMC's failure: it may still be asked.
            }
            failedName = name;
            failure = error.what();
            throw QuorError(unreachable, failure);
        }
    }
    return connected;
}

void RealBmc::Disconnect() {
    const std::scoped_lock lock(connectionMutex);
    if (connected != nullptr) {
        // Closed explicitly, since callers may still hold the object and dropping this reference
        // would then not end the session. Their later requests get nothing.
        connected->link_->Close();
        connected.reset();
    }
    failedName.clear();
    failure.clear();
}

bool RealBmc::Configured() {
    const char* name = std::getenv("QUOR_BMC");
    return name != nullptr && *name != '\0';
}

RealBmc::RealBmc(std::unique_ptr<BmcLink> link, std::string name)
    : link_(std::move(link)), name_(std::move(name)) {}

// Defined here, where Sensor is complete: the list that `sensors_` owns cannot be destroyed
// without its definition.
RealBmc::~RealBmc() = default;

std::optional<Reply> RealBmc::Send(std::uint8_t netFn, std::uint8_t command,
                                   std::span<const std::uint8_t> data) {
    return link_->Send(netFn, command, data);
}

// Reads the repository on the first call and keeps the list, so the reference stays good as long
// as the object. Whatever that first read gave is kept, even an empty list.
const std::vector<RealBmc::Sensor>& RealBmc::Sensors() {
    const std::scoped_lock lock(sensorsMutex_);
    if (sensors_ == nullptr) {
        sensors_ = std::make_unique<std::vector<Sensor>>(ReadRepository());
    }
    return *sensors_;
}

// Returns what it could read: nothing where the reservation is refused, and the sensors found so
// far where a later record fails. The reservation goes along with each request for a part of a
// record.
std::vector<RealBmc::Sensor> RealBmc::ReadRepository() {
    const RecordParser parser;
    std::vector<Sensor> sensors;
    const auto reserved = Send(storageNetFn, reserveSdrRepository, {});
    if (!reserved || reserved->size() < 3 || reserved->front() != ok) {
        return sensors;
    }
    const std::uint16_t reservation = Word(*reserved, 1);
    for (RecordWalk walk; walk.Going();) {
        std::optional<Reply> record = ReadRecord(reservation, walk.Next());
        // ReadRecord puts the next record's id in bytes 0 and 1, and the record's own id follows
        // in bytes 2 and 3.
        if (!record || !walk.Read(Word(*record, 2), Word(*record, 0))) {
            break;
        }
        // Drops the next record's id, for the parser expects the record to start with its own. A
        // record that it rejects is skipped, and the walk goes on.
        record->erase(record->begin(), record->begin() + 2);
        if (auto sensor = parser.Parse(std::move(*record))) {
            sensors.push_back(std::move(*sensor));
        }
    }
    return sensors;
}

/// The next record's id, then the record; nothing when the BMC refuses.
std::optional<Reply> RealBmc::ReadRecord(std::uint16_t reservation, std::uint16_t id) {
    const auto read = [&](std::size_t offset, std::size_t count) -> std::optional<Reply> {
        const auto [reservationLow, reservationHigh] = LowFirst(reservation);
        const auto [idLow, idHigh] = LowFirst(id);
        const std::array<std::uint8_t, 6> request = {reservationLow,
                                                     reservationHigh,
                                                     idLow,
                                                     idHigh,
                                                     static_cast<std::uint8_t>(offset),
                                                     static_cast<std::uint8_t>(count)};
        auto reply = Send(storageNetFn, getSdr, request);
        // The completion code, two bytes of the next record's id, and exactly the bytes asked for.
        // A shorter part would shift everything appended after it.
        if (!reply || reply->size() != 3 + count || reply->front() != ok) {
            return std::nullopt;
        }
        reply->erase(reply->begin());
        return reply;
    };
    std::optional<Reply> record = read(0, headerSize);
    if (!record) {
        return std::nullopt;
    }
    // The last byte read is the header's length. With 43 there, the size is 48, and the parts
    // start at 5, 21 and 37 with 16, 16 and 11 bytes. Even with 255 the last part starts at 245,
    // so an offset still fits its one byte in the request.
    const std::size_t size = headerSize + record->back();
    for (std::size_t offset = headerSize; offset < size; offset += chunk) {
        const auto part = read(offset, std::min<std::size_t>(chunk, size - offset));
        if (!part) {
            return std::nullopt;
        }
        // Every part repeats the next record's id in front; only the header's copy is kept.
        record->insert(record->end(), part->begin() + 2, part->end());
    }
    return record;
}

// Costs a request for each sensor's reading, and another for the limits of an analog one. A sensor
// that does not answer is still listed, without those attributes.
XmlObject RealBmc::Summary() {
    XmlObject summary = XmlObject::WithTag("ipmiSummary");
    for (const Sensor& sensor : Sensors()) {
        XmlObject property = Description(sensor);
        AddReadings(property, sensor);
        summary.AddObject(std::move(property));
    }
    return summary;
}

void RealBmc::AddReadings(XmlObject& property, const Sensor& sensor) {
    const bool analog = sensor.threshold && sensor.numeric;
    if (const auto raw = RawReading(sensor.number)) {
        // An analog reading is given in its units, any other as the raw byte in decimal.
        if (const auto reading = analog ? Converted(sensor, *raw) : std::to_string(*raw)) {
            property.SetAttribute("reading", *reading);
        }
    }
    if (!analog) {
        return;
    }
    if (const auto limits = Thresholds(sensor.number)) {
        // The thresholds start at byte 2, in the order of their bits in byte 1, so a threshold's
        // place is its bit's number plus 2: bit 1 (02h) is at 3, bit 4 (10h) at 6.
        AddLimit(property, "lowerlimit", sensor, *limits, lowerCriticalReadable, 3);
        AddLimit(property, "upperlimit", sensor, *limits, upperCriticalReadable, 6);
    }
}

std::optional<Reply> RealBmc::Thresholds(std::uint8_t sensorNumber) {
    constexpr std::size_t size = 8; // The completion code, the readable thresholds, the six thresholds.
    const std::array<std::uint8_t, 1> number = {sensorNumber};
    auto limits = Send(sensorNetFn, getSensorThresholds, number);
    // The size check is what lets AddLimit read up to byte 6 without a check of its own.
    return limits && limits->size() >= size && limits->front() == ok ? limits : std::nullopt;
}

std::optional<std::uint8_t> RealBmc::RawReading(std::uint8_t sensorNumber) {
    const std::array<std::uint8_t, 1> number = {sensorNumber};
    const auto reply = Send(sensorNetFn, getSensorReading, number);
    if (!reply || reply->size() < 3 || reply->front() != ok || !HoldsReading(reply->at(2))) {
        return std::nullopt;
    }
    // Which byte holds the reading depends on the kind of sensor: byte 1 for a threshold sensor,
    // byte 3, with its states, for others. The first record with this number decides, and a number
    // that no record has is taken for a threshold sensor.
    bool threshold = true;
    for (const Sensor& sensor : Sensors()) {
        if (sensor.number == sensorNumber) {
            threshold = sensor.threshold;
            break;
        }
    }
    if (threshold) {
        return reply->at(1);
    }
    // The fourth byte may be missing from the answer, and there is then no state to report.
    return reply->size() >= 4 ? std::optional(reply->at(3)) : std::nullopt;
}

// Unlike the sensors, the log is all or nothing: an entry that cannot be read throws QuorError, so
// that a partial log is not taken for the whole. It is read anew on each call.
XmlObject RealBmc::Sel() {
    XmlObject log = XmlObject::WithTag("selLog");
    for (RecordWalk walk; walk.Going();) {
        const auto [idLow, idHigh] = LowFirst(walk.Next());
        const std::array<std::uint8_t, 6> request = {0, 0, idLow, idHigh, 0, 0xFF}; // A whole entry.
        const auto reply = Send(storageNetFn, getSelEntry, request);
        if (!reply) {
            throw QuorError("Unable to read the SEL", "the BMC does not answer");
        }
        // Only the first request can mean an empty log. Once an entry has named a next one, the
        // same code is an error and falls to the check below.
        if (reply->front() == notPresent && walk.Next() == 0) {
            break; // The log is empty.
        }
        if (reply->front() != ok || reply->size() < 3 + selEntrySize) {
            throw QuorError("Unable to read the SEL", strprintf("the BMC answers %02Xh", reply->front()));
        }
        const std::span entry(reply->data() + 3, selEntrySize);
        // The entry starts with its own id, low byte first, and the id of the next one stands
        // before it in the reply. An entry seen before ends the log without being added again.
        if (!walk.Read(static_cast<std::uint16_t>(entry[0] | entry[1] << 8), Word(*reply, 1))) {
            break;
        }
        XmlObject structure = XmlObject::WithTag(xmldef::structure);
        // An entry of another type still adds its structure, left empty, so that the log has one
        // for each entry.
        if (entry[2] == systemEvent) {
            // The top bit is not part of the type: 81h gives 01h, a threshold event, and EFh gives
            // 6Fh, written below as "6f".
            const std::uint8_t eventType = entry[12] & 0x7F;
            // Only the low four bits are the offset: 57h gives 7. It is reported under both names
            // below, whichever kind of event it was.
            const std::string offset = std::to_string(entry[13] & 0x0F);
            structure.AddProperty("analogsensor", "", eventType == thresholdEvents ? "yes" : "no");
            structure.AddProperty("sensortypecode", "", std::to_string(entry[10]));
            structure.AddProperty("eventReadingCode", "", strprintf("%x", eventType));
            structure.AddProperty("genericOffset", "", offset);
            structure.AddProperty("sensorSpecOffset", "", offset);
        }
        log.AddObject(std::move(structure));
    }
    return log;
}

} // namespace bmc
