#pragma once

#include "host/XmlObject.h"
#include "runner/Component.h"

#include <string>

namespace runner {

/// The stand-in diagnostics host: it starts the component, sends it commands and serves its events.
/// There is one at a time, because the component's callback carries no context.
class Host {
public:
    struct Options {
        std::string stateFile; ///< Absolute, or empty.
        bool debug = false;
        bool raw = false; ///< Standard output is for the component's answers alone.
    };

    explicit Host(Options options);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    /// In raw mode it prints the answer, unless `quiet`.
    XmlObject Send(const std::string& command, bool quiet = false);

    /// The id answer for the component's devices: the stored ones, or else those of a new identification.
    XmlObject Devices();

    /// Whether the last command was cancelled because the user's input had ended.
    bool Canceled() const { return canceled_; }
    bool IsRaw() const { return options_.raw; }

    /// Shuts the component down, which writes the state file.
    void Finish();

private:
    static char* OnEvent(const char* event);
    std::string Answer(const XmlObject& prompt);
    std::string Configuration() const;

    /// The component cannot be asked what it read back, so its id answer is kept beside the state file.
    std::string ListingFile() const { return options_.stateFile + ".id.xml"; }

    Options options_;
    Component component_;
    bool readBack_;
    XmlObject listing_;
    bool canceled_ = false;
};

} // namespace runner
