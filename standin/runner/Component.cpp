#include "runner/Component.h"

#include <stdexcept>

#include <dlfcn.h>

namespace runner {

template <class Function>
Function* Component::Find(const char* name) const {
    void* address = dlsym(handle_, name);
    if (address == nullptr) {
        throw std::runtime_error(dlerror());
    }
    return reinterpret_cast<Function*>(address);
}

Component::Component(const std::filesystem::path& library) : handle_(dlopen(library.c_str(), RTLD_NOW)) {
    if (handle_ == nullptr) {
        throw std::runtime_error(dlerror());
    }
}

Component::~Component() {
    dlclose(handle_);
}

void Component::Start(const std::string& configuration, EventCallback callback) {
    Find<decltype(Initialize)>("Initialize")(configuration.c_str());
    Find<decltype(SetCallback)>("SetCallback")(callback);
    Find<decltype(FreeLastSetCallbackResult)>("FreeLastSetCallbackResult")();
}

std::string Component::Execute(const std::string& command) {
    std::string answer = Find<decltype(ExecuteXMLCommand)>("ExecuteXMLCommand")(command.c_str());
    Find<decltype(FreeLastExecuteXMLCommandResult)>("FreeLastExecuteXMLCommandResult")();
    return answer;
}

void Component::Stop(const std::string& configuration) {
    Find<decltype(Uninitialize)>("Uninitialize")(configuration.c_str());
}

} // namespace runner
