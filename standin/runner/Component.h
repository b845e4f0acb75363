#pragma once

#include "framework/tccardel.h"

#include <filesystem>
#include <string>

namespace runner {

/// libtccardel.so, loaded, as a host sees it: through its exported functions alone.
class Component {
public:
    explicit Component(const std::filesystem::path& library);
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component();

    void Start(const std::string& configuration, EventCallback callback);
    std::string Execute(const std::string& command);
    void Stop(const std::string& configuration);

private:
    template <class Function>
    Function* Find(const char* name) const;

    void* handle_;
};

} // namespace runner
