// A program of its own: the other tests have the component linked in.

#include "host/Persistent.h"
#include "runner/Component.h"

#include <gmock/gmock.h>

#include <dlfcn.h>

namespace {

TEST(Library, CanBeLoadedUsedAndUnloadedTwice) {
    for (int round = 0; round < 2; ++round) {
        {
            runner::Component component(CARDEL_LIBRARY);
            component.Start("<configuration/>", [](const char*) -> char* { return nullptr; });
            component.Execute("<id/>");
            EXPECT_THAT(component.Execute("<runTest device='CMOS0' test='cmosBatteryTest'/>"),
                        testing::HasSubstr("passed"));
            component.Stop("<configuration/>");
        }
        EXPECT_EQ(dlopen(CARDEL_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr);
        EXPECT_THAT(PersistentClassRegistry::GetClassNames(), testing::IsEmpty());
    }
}

} // namespace
