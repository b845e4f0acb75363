// A program of its own: the other tests have the component linked in.

#include "host/Persistent.h"
#include "runner/Component.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

// Given by the sanitizers, whose allocator malloc's statistics do not see.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

namespace fs = std::filesystem;

/// What the loader and the C library keep of each load: under the sanitizers, up to 9 KiB. What the library
/// itself keeps is gone with it, and the leak checker finds it at exit; this catches what the host library
/// would keep of a round, such as the identified devices.
constexpr std::size_t loaderBookkeeping = 16 * 1024;

using testing::Contains;
using testing::HasSubstr;

std::vector<std::string> events;

char* Record(const char* event) {
    events.emplace_back(event);
    return nullptr;
}

std::size_t Threads() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/task"), {}));
}

std::size_t HeapInUse() {
    if (__sanitizer_get_current_allocated_bytes != nullptr) {
        return __sanitizer_get_current_allocated_bytes();
    }
    return mallinfo2().uordblks;
}

/// Loads the library, identifies the built-in machine, runs a test, and unloads it.
void UseTheLibraryOnce() {
    runner::Component component(CARDEL_LIBRARY);
    component.Start("<configuration/>", Record);
    EXPECT_THAT(component.Execute("<id/>"), HasSubstr("name=\"CMOS0\""));
    EXPECT_THAT(component.Execute("<runTest device='CMOS0' test='cmosBatteryTest'/>"), HasSubstr("passed"));
    component.Stop("<configuration/>");
}

TEST(Library, CanBeLoadedUsedAndUnloadedTwice) {
    const fs::path scratch = fs::temp_directory_path() / ("cardel-reload-" + std::to_string(getpid()));
    fs::create_directory(scratch);
    fs::current_path(scratch);
    const std::size_t threads = Threads();
    std::size_t heapAfterFirstRound = 0;

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        UseTheLibraryOnce();
        EXPECT_THAT(events, Contains(HasSubstr("Device Discovery Started")));
        EXPECT_THAT(events, Contains(HasSubstr("Test Started")));
        events = {};

        EXPECT_EQ(dlopen(CARDEL_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr);
        EXPECT_THAT(PersistentClassRegistry::GetClassNames(), testing::IsEmpty());
        EXPECT_EQ(Threads(), threads);
        if (round == 0) {
            heapAfterFirstRound = HeapInUse();
        } else {
            EXPECT_LT(HeapInUse(), heapAfterFirstRound + loaderBookkeeping)
                << "the second round left memory behind";
        }
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch);
}

} // namespace
