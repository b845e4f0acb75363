#pragma once

#include "host/XmlObject.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// Ends the process as a crash would, which is how a target reports what it found.
[[noreturn]] void Finding(const std::string& what, std::string_view detail);

/// Valid UTF-8 with one root element and no character that XML forbids. Gives the root's tag to `rootTag`.
bool IsWellFormed(std::string_view text, std::string* rootTag = nullptr);

struct ShippedMachine {
    std::string name; ///< "field", as in machines/field.xml
    std::string text;
};

/// The machines of machines/, in the order of their names.
const std::vector<ShippedMachine>& ShippedMachines();

/// The text of a file of machines/site/.
std::string ShippedSiteFile(const std::string& name);

struct DeviceTest {
    std::string device;
    std::string test;
};

/// A host of the component for a whole fuzzing process: one component at a time, started afresh for each
/// input on a machine that is installed afresh, in a scratch directory that is put back between inputs.
/// Every answer and event is checked; what fails a check is a Finding.
class Host {
public:
    /// Enters a scratch directory of its own, which holds the shipped site files.
    Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// Keeps a file in the scratch directory from now on, across Reset.
    void Keep(const std::string& name, std::string content);

    /// Keeps a file as it is now.
    void Keep(const std::string& name);

    /// Before each input: the directory as it was kept, no component, no replies.
    void Reset();

    /// After each input: no component and no machine. An input that leaves more allocated than it found
    /// is taken by libFuzzer for a leak and run again to look, so each one frees what it made.
    void Release();

    /// One input's time with the host: Reset when it begins, Release when it ends.
    class Input {
    public:
        explicit Input(Host& host) : host_(host) { host_.Reset(); }
        ~Input() { host_.Release(); }
        Input(const Input&) = delete;
        Input& operator=(const Input&) = delete;

    private:
        Host& host_;
    };

    /// Writes a file of the scratch directory until the next Reset.
    static void WriteFile(const std::string& name, const std::string& content);

    /// Installs a machine; a text that is no machine file throws std::runtime_error.
    static void UseMachine(const std::string& text, const std::string& origin);

    /// As UseMachine, for a text that the process uses again and again: it is read the first time, and
    /// from then on a copy of what was read is installed.
    static void UseKnownMachine(const std::string& text, const std::string& origin);

    /// Initialize, then SetCallback. False when Initialize refuses the persistent file with a QuorError.
    bool Start(const std::string& persistentFile = {});

    /// Writes the component to `persistentFile` and ends it.
    void Save(const std::string& persistentFile);

    /// Identifies the machine of `text` and keeps the component that results as `persistentFile`, so that
    /// each input can start from it without identifying again.
    void KeepIdentified(const std::string& text, const std::string& origin,
                        const std::string& persistentFile);

    /// ExecuteXMLCommand, whose answer is checked; empty for none.
    std::string Send(const std::string& command);

    std::string RunTest(const std::string& device, const std::string& test);
    std::string Diagnose(const std::string& device);

    /// The tests that run without a person or a medium and change nothing for good, in an id answer.
    static std::vector<DeviceTest> UnattendedTests(const XmlObject& answer);

    /// The devices that can be diagnosed, in an id answer.
    static std::vector<std::string> DiagnosableDevices(const XmlObject& answer);

    /// Values for the prompts, in their order; when none is left, a prompt's test is canceled.
    std::deque<std::string> replies;

private:
    static char* OnEvent(const char* event);
    std::string Reply(const XmlObject& prompt);
    /// A Finding when the answer fails a check. `request` is the command, parsed.
    void Check(const std::optional<XmlObject>& request, const std::string& command,
               const std::string& answer) const;

    std::filesystem::path directory_;
    /// What changes when a file is written: its inode, size and time. All zero for no file.
    struct FileStamp {
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };

    static FileStamp Stamp(const std::string& name);

    struct KeptFile {
        std::string content;
        FileStamp stamp;
    };

    std::map<std::string, KeptFile> kept_;
    bool cancelSent_ = false;
};

/// The input as text, split at line ends.
std::vector<std::string_view> Lines(std::span<const std::uint8_t> input);

} // namespace fuzz
