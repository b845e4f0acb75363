#include "host/Platform.h"

#include "host/Random.h"
#include "machine/Machine.h"
#include "machine/board/Platform.h"

namespace {

const sim::Platform& ThisPlatform() {
    return sim::Machine::Current().Get<sim::Platform>();
}

} // namespace

bool kryIsFactory() {
    return ThisPlatform().factory;
}

bool kryIsDiagsCD() {
    return ThisPlatform().diagsCD;
}

bool kryIsOnline() {
    return ThisPlatform().online;
}

bool kryIsHealthAvailable() {
    return ThisPlatform().healthDriver;
}

bool kryIsHealthDriverWrongVersion() {
    return ThisPlatform().healthDriverWrongVersion;
}

bool kryIsIpmiAvailable() {
    return ThisPlatform().ipmi;
}

bool kryIsTavrin2withIPMIAvailable() {
    return ThisPlatform().tavrin2WithIpmi;
}

bool IsNesk100IPMI() {
    return ThisPlatform().nesk100;
}

bool kryIsBrannoc() {
    return ThisPlatform().brannoc;
}

bool kryIsStratiq100SeriesServer() {
    return ThisPlatform().series100;
}

bool kryGetSystemPentrelSupport() {
    return ThisPlatform().pentrel;
}

bool kryIsACPISupported() {
    return ThisPlatform().acpi;
}

std::string kryGetProductName() {
    return ThisPlatform().productName;
}

std::uint16_t kryGetMachineId() {
    return ThisPlatform().machineId;
}

unsigned cRandomNumber::GetRandomNumber(unsigned highest) {
    return sim::Machine::Current().Draw(highest);
}

int kryGetCurrentCPU() {
    return ThisPlatform().cpu;
}

std::uint64_t kryGetCpuAvailMask() {
    return ThisPlatform().AvailableCpus();
}

// The component lets its thread run on every processor, which leaves it where it runs.
void krySetTaskAffinity(std::uint64_t /*mask*/) {}

// The simulated server has no data repository.
void setDataRepositoryProvider(DataRepositoryProvider /*provider*/) {}
