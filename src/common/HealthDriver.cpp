/*
 * Passes questions on to the health driver's Facade, which is fetched again on each call so that
 * no pointer to it is kept here. Without a facade, Ask returns a value-initialized answer, which
 * is 0 for a count and null for an object.
 */
#include "common/HealthDriver.h"

#include "host/Errors.h"

namespace {

template <class Answer, class... Arguments>
Answer Ask(Answer (Facade::*question)(Arguments...), Arguments... arguments) {
    Facade* facade = getFacade();
    return facade != nullptr ? (facade->*question)(arguments...) : Answer{};
}

} // namespace

int FanCount() {
    return Ask(&Facade::GetFanCount);
}

FanObject* FindFan(int index) {
    return Ask(&Facade::GetFan, index);
}

int TemperatureSensorCount() {
    return Ask(&Facade::GetTemperatureSensorCount);
}

TemperatureSensorObject* FindTemperatureSensor(int index) {
    return Ask(&Facade::GetTemperatureSensor, index);
}

int PowerSupplyCount() {
    return Ask(&Facade::GetPowerSupplyCount);
}

PowerSupplyObject* FindPowerSupply(int index) {
    return Ask(&Facade::GetPowerSupply, index);
}

Facade& RequireFacade() {
    // The null from getFacade ends here as an exception, so callers can use the reference without
    // a check.
    if (Facade* facade = getFacade()) {
        return *facade;
    }
    throw QuorError("Unable to open health driver (IIC)");
}
