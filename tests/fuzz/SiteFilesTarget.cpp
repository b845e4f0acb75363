// A site file that the component reads: the first byte chooses the file, the rest is its text. The
// component, identified on a machine where the file matters, then runs what reads it.

#include "FuzzHost.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Reader {
    const char* file;
    const char* machine;
    std::vector<std::pair<std::string, std::string>>
        edits; ///< to the machine file, for a fault that makes a test read the file
    std::vector<std::string> commands;
};

/// What reads each file. The over-temperature descriptions name a sensor only in a failure, so that
/// machine has stuck interrupts.
const std::vector<Reader> readers = {
    {"ignorepost.xml", "factory", {}, {R"(<runTest device="POST0" test="POSTTest"/>)"}},
    {"ignoreyorl.xml", "ailing", {}, {R"(<runTest device="YORL0" test="YorlVerifyTest"/>)"}},
    {"selignore.xml", "ailing", {}, {R"(<runTest device="IpmiSel0" test="SelVerifyTest"/>)"}},
    {"macrange.xml", "factory", {}, {"<id/>"}},
    {"sn.txt", "factory", {}, {R"(<runTest device="EEPROM1" test="FRUSerialNumberProgramming"/>)"}},
    {"fanpwmconfig.xml", "factory", {}, {R"(<runTest device="fanSpeed0" test="FanSpeedTest"/>)"}},
    {"overtemp.xml",
     "factory",
     {{"<sensorChipAlarm ", "<sensorChipAlarm interruptStuck=\"1\" "},
      {"<superIo ", "<superIo interruptStuck=\"1\" "}},
     {R"(<runTest device="PivrelTempDevice1" test="OverTempTest" interruptsonly="1"/>)",
      R"(<runTest device="PivrelTempDevice3" test="OverTempTest" interruptsonly="1"/>)"}},
    {"idResult.xml", "field", {}, {R"(<runDiagnosis device="powerSlot0"/>)"}},
};

fuzz::Host* host = nullptr;
std::vector<std::string> machineTexts;

std::string StateFile(std::size_t reader) {
    return "reader" + std::to_string(reader) + ".state";
}

std::string MachineText(const Reader& reader) {
    std::string text;
    for (const fuzz::ShippedMachine& machine : fuzz::ShippedMachines()) {
        if (machine.name == reader.machine) {
            text = machine.text;
        }
    }
    for (const auto& [from, to] : reader.edits) {
        text.replace(text.find(from), from.size(), to);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    host = new fuzz::Host;
    // Makes the fan-speed test take its configuration from the file.
    host->Keep("fanspeedflag.flg", "");
    for (std::size_t i = 0; i < readers.size(); ++i) {
        machineTexts.push_back(MachineText(readers[i]));
        host->KeepIdentified(machineTexts.back(), readers[i].machine, StateFile(i));
        host->Reset();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return -1;
    }
    const fuzz::Host::Input input(*host);
    const std::size_t index = data[0] % readers.size();
    const Reader& reader = readers[index];
    host->WriteFile(reader.file, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    fuzz::Host::UseKnownMachine(machineTexts[index], reader.machine);
    host->Start(StateFile(index));
    for (const std::string& command : reader.commands) {
        host->Send(command);
    }
    return 0;
}
