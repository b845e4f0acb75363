// A machine file: sysconf, summaries, SMBIOS, logs and the values of the chips, as the component receives
// them. The component identifies the machine, then runs every unattended test. With libFuzzer, the
// mutator of MachineMutator.cpp keeps most inputs machine files.

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

fuzz::Host* host = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    host = new fuzz::Host;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Host::Input input(*host);
    try {
        fuzz::Host::UseMachine(std::string(reinterpret_cast<const char*>(data), size), "fuzzed machine");
    } catch (const std::exception&) {
        return -1; // The simulator refuses it, as cardel-run would.
    }
    host->Start();
    const XmlObject answer(host->Send("<id/>"));
    for (const auto& [device, test] : fuzz::Host::UnattendedTests(answer)) {
        host->RunTest(device, test);
    }
    return 0;
}
