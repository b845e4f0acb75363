// The payload of a component file, which the target seals with the file's signature and checksum, so
// that what is fuzzed is the component's own records. The first byte chooses the machine under it. Once
// the component is read back, every unattended test and diagnosis of the machine's devices runs.

#include "FuzzHost.h"
#include "quorcommon/PersistentFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Listing {
    std::vector<fuzz::DeviceTest> tests;
    std::vector<std::string> diagnosable;
};

fuzz::Host* host = nullptr;
std::vector<Listing> listings;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    host = new fuzz::Host;
    for (const fuzz::ShippedMachine& machine : fuzz::ShippedMachines()) {
        fuzz::Host::UseKnownMachine(machine.text, machine.name);
        host->Start();
        const XmlObject answer(host->Send("<id/>"));
        listings.push_back({fuzz::Host::UnattendedTests(answer), fuzz::Host::DiagnosableDevices(answer)});
        host->Reset();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return -1;
    }
    const fuzz::Host::Input input(*host);
    const std::size_t index = data[0] % listings.size();
    const fuzz::ShippedMachine& machine = fuzz::ShippedMachines()[index];
    fuzz::Host::UseKnownMachine(machine.text, machine.name);
    const std::string payload(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzz::Host::WriteFile("state.dat", SealPersistentPayload(payload));
    if (!host->Start("state.dat")) {
        return 0;
    }
    for (const auto& [device, test] : listings[index].tests) {
        host->RunTest(device, test);
    }
    for (const std::string& device : listings[index].diagnosable) {
        host->Diagnose(device);
    }
    return 0;
}
