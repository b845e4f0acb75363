#include "host/Facade.h"

#include "host/Platform.h"
#include "machine/Machine.h"
#include "machine/power/PowerSupply.h"
#include "machine/thermal/Fan.h"
#include "machine/thermal/TemperatureSensor.h"

using sim::Machine;

namespace {

template <class Kind>
const Kind& Ask(std::size_t index) {
    Machine::Current().Access("read the health driver");
    return Machine::Current().Get<Kind>(index);
}

template <class Kind>
int Count() {
    return static_cast<int>(Machine::Current().All<Kind>().size());
}

template <class Kind, class Object>
Object* ObjectFor(std::deque<Object>& objects, int index) {
    if (index < 0 || index >= Count<Kind>()) {
        return nullptr;
    }
    const auto position = static_cast<std::size_t>(index);
    while (objects.size() <= position) {
        objects.emplace_back(objects.size());
    }
    return &objects[position];
}

/// The chip's sensor of that 1-based number; null when it does not answer.
sim::TemperatureSensor* ReachChip(const char* access, std::size_t index, unsigned sensorNumber) {
    Machine& machine = Machine::Current();
    auto& sensor = machine.Get<sim::TemperatureSensor>(index);
    return machine.TryAccess(access) && sensorNumber == index + 1 && sensor.present ? &sensor : nullptr;
}

} // namespace

bool FanObject::IsPresent() const {
    return Ask<sim::Fan>(index_).present;
}

bool FanObject::IsFailed() const {
    return Ask<sim::Fan>(index_).failed;
}

int FanObject::GetRedundantPartner() const {
    return Ask<sim::Fan>(index_).partner;
}

unsigned FanObject::GetZone() const {
    return Ask<sim::Fan>(index_).zone;
}

FanSpeedState FanObject::GetSpeedState() const {
    return Ask<sim::Fan>(index_).SpeedState();
}

std::vector<PropertyData> FanObject::GetProperties() const {
    return Ask<sim::Fan>(index_).Properties(index_);
}

bool TemperatureSensorObject::IsPresent() const {
    return Ask<sim::TemperatureSensor>(index_).present;
}

bool TemperatureSensorObject::IsReadingValid() const {
    return Ask<sim::TemperatureSensor>(index_).valid;
}

bool TemperatureSensorObject::IsOverThreshold() const {
    return IsOverThresholdWithOffset(0);
}

bool TemperatureSensorObject::IsOverThresholdWithOffset(int offset) const {
    const auto& sensor = Ask<sim::TemperatureSensor>(index_);
    return sensor.temperature > long{sensor.threshold} - offset;
}

std::uint32_t TemperatureSensorObject::GetLocation() const {
    return Ask<sim::TemperatureSensor>(index_).location;
}

std::vector<PropertyData> TemperatureSensorObject::GetProperties() const {
    return Ask<sim::TemperatureSensor>(index_).Properties(index_);
}

bool TemperatureSensorObject::Read(unsigned sensorNumber, std::uint8_t& temperature,
                                   std::uint8_t& highLimit) const {
    const auto* sensor = ReachChip("read a temperature sensor", index_, sensorNumber);
    if (sensor != nullptr) {
        temperature = sensor->temperature;
        highLimit = sensor->highLimit;
    }
    return sensor != nullptr;
}

bool TemperatureSensorObject::WriteHighLimit(unsigned sensorNumber, std::uint8_t highLimit) {
    auto* sensor = ReachChip("write a sensor's high limit", index_, sensorNumber);
    if (sensor != nullptr) {
        sensor->highLimit = highLimit;
    }
    return sensor != nullptr;
}

bool PowerSupplyObject::IsPresent() const {
    return Ask<sim::PowerSupply>(index_).SeenPresent();
}

bool PowerSupplyObject::IsHealthy() const {
    return Ask<sim::PowerSupply>(index_).SeenHealthy();
}

int Facade::GetFanCount() {
    return Count<sim::Fan>();
}

FanObject* Facade::GetFan(int index) {
    return ObjectFor<sim::Fan>(fans_, index);
}

int Facade::GetTemperatureSensorCount() {
    return Count<sim::TemperatureSensor>();
}

TemperatureSensorObject* Facade::GetTemperatureSensor(int index) {
    return ObjectFor<sim::TemperatureSensor>(sensors_, index);
}

int Facade::GetPowerSupplyCount() {
    return Count<sim::PowerSupply>();
}

PowerSupplyObject* Facade::GetPowerSupply(int index) {
    return ObjectFor<sim::PowerSupply>(supplies_, index);
}

bool Facade::IsSupplyHotPluggable(int number) {
    return number >= 1 && number <= GetPowerSupplyCount() &&
           Ask<sim::PowerSupply>(static_cast<std::size_t>(number) - 1).hotPluggable;
}

Facade* getFacade() {
    static Facade facade;
    return kryIsHealthAvailable() ? &facade : nullptr;
}
