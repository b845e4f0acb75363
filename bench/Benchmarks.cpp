// What the limits in Limits.cpp are taken from. Each benchmark starts the component on its own machine.

#include "BenchHost.h"
#include "FanMachine.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

const std::string cmosBatteryTest = "<runTest device='CMOS0' test='cmosBatteryTest'/>";

/// The component, identified on field.xml.
class FieldHost : public BenchHost {
public:
    FieldHost() : BenchHost(ShippedMachine("field.xml")) { Send("<id/>"); }

    /// False, with the reason in the state, unless the CMOS battery test passes: a figure taken from a
    /// failing test would measure its error path.
    bool BatteryTestPasses(benchmark::State& state) {
        if (Answer(cmosBatteryTest).find("currentState=\"passed\"") == std::string::npos) {
            state.SkipWithError("the CMOS battery test does not pass on field.xml");
            return false;
        }
        return true;
    }
};

void CmosBatteryRunTest(benchmark::State& state) {
    FieldHost host;
    if (!host.BatteryTestPasses(state)) {
        return;
    }
    for (auto _ : state) {
        host.Send(cmosBatteryTest);
    }
}
BENCHMARK(CmosBatteryRunTest);

/// The request of a CMOS battery runTest, its events and its answer.
std::vector<std::string> CmosBatteryMessages() {
    FieldHost host;
    host.Record();
    const std::string answer = host.Answer(cmosBatteryTest);
    std::vector<std::string> messages = {cmosBatteryTest};
    messages.insert(messages.end(), host.Events().begin(), host.Events().end());
    messages.push_back(answer);
    return messages;
}

/// Appends what the document prints to a string.
struct StringWriter final : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

/// What a plain XML library takes to read and print the same texts as the runTest above.
void PugixmlSixMessages(benchmark::State& state) {
    const std::vector<std::string> messages = CmosBatteryMessages();
    if (messages.size() != 6) {
        state.SkipWithError("the CMOS battery test did not send four events");
        return;
    }
    StringWriter printed;
    for (auto _ : state) {
        for (const std::string& message : messages) {
            pugi::xml_document document;
            document.load_buffer(message.data(), message.size());
            printed.text.clear();
            document.save(printed, "", pugi::format_raw | pugi::format_no_declaration);
            benchmark::DoNotOptimize(printed.text.data());
        }
    }
}
BENCHMARK(PugixmlSixMessages);

void Identify(benchmark::State& state) {
    const auto fans = static_cast<unsigned>(state.range(0));
    BenchHost host(FieldMachineWithFans(fans));
    pugi::xml_document answer;
    answer.load_string(host.Answer("<id/>").c_str());
    const auto fanSlots = answer.select_nodes("/*/device[starts-with(@name, 'fanSlot')]").size();
    if (fanSlots != fans) {
        state.SkipWithError("id does not find every fan");
        return;
    }
    for (auto _ : state) {
        host.Send("<id/>");
    }
    state.counters["devices"] = static_cast<double>(answer.select_nodes("/*/device").size());
}
BENCHMARK(Identify)->Arg(16)->Arg(128);

/// The bytes that the program has allocated and not yet freed, large blocks of their own included.
double HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

double ResidentSize() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

/// Runs one test over and over, after a warm-up that lets every cache and buffer reach its size.
void RepeatedRunTest(benchmark::State& state) {
    FieldHost host;
    if (!host.BatteryTestPasses(state)) {
        return;
    }
    for (int i = 0; i < 1000; ++i) {
        host.Send(cmosBatteryTest);
    }
    const double heap = HeapInUse();
    const double resident = ResidentSize();
    for (auto _ : state) {
        host.Send(cmosBatteryTest);
    }
    state.counters["heapGrowth"] = HeapInUse() - heap;
    state.counters["residentGrowth"] = ResidentSize() - resident;
}
BENCHMARK(RepeatedRunTest)->Iterations(100'000);

} // namespace
