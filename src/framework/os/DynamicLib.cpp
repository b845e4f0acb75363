#include "framework/os/DynamicLib.h"

#include "host/Debug.h"

#include <dlfcn.h>

void* const DLIB_NONE = nullptr;

void* OpenDynamicLib(const char* fileName) {
    void* handle = dlopen(fileName, RTLD_LAZY);
    if (handle == DLIB_NONE) {
        dbgprintf("%s\n", dlerror());
    }
    return handle;
}

int CloseDynamicLib(void* handle) {
    return handle == DLIB_NONE ? -1 : dlclose(handle);
}

void* GetFnAddress(void* handle, const char* symbolName) {
    return dlsym(handle, symbolName);
}

std::string GetLibName(std::string_view path) {
    constexpr std::string_view prefix = "lib";

    std::string_view name = path.substr(path.rfind('/') + 1);
    if (name.starts_with(prefix)) {
        name.remove_prefix(prefix.size());
    }
    return std::string(name.substr(0, name.find(".so")));
}
