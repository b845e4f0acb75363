/*
 * Plays the host program for the fuzz targets: it starts the component, sends commands, answers
 * prompts and aborts the process when a rule is broken. A Host makes a scratch directory the
 * current directory and remembers the files that belong there, so that Reset can bring it back to
 * a known state between inputs. Send passes a command on and hands a non-empty answer to Check,
 * while events arrive through OnEvent during the same call. Prompts take their values from the
 * replies queue, and an empty queue makes the host cancel the test. Breaches end in Finding, which
 * does not return.
 */
#include "FuzzHost.h"

#include "framework/tccardel.h"
#include "host/Errors.h"
#include "host/Text.h"
#include "machine/Machine.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <typeinfo>
#include <utility>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace fuzz {

namespace {

constexpr auto internalError = "Lumetra Diagnostics internal error";

/// The verdicts that a test and a diagnosis may end with.
constexpr std::array testStates = {"passed", "failed", "canceled", "blocked"};
constexpr std::array diagnosisStates = {"passed", "failed", "unavailable"};

// The callback is a plain function with no context argument, so OnEvent finds its host here. A
// later Host replaces an earlier one.
Host* current = nullptr;
fs::path scratchDirectory;

// A file that cannot be opened reads as empty text, the same as an empty file. Reset tells the two
// apart by their stamps.
std::string ReadFile(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

/// Writes a new file in the place of any old one: rewriting a file in place costs a flush to the disk.
void WriteFile(const fs::path& path, const std::string& text) {
    std::error_code ignored;
    fs::remove(path, ignored);
    std::ofstream(path, std::ios::binary) << text;
}

// An empty name leaves the attribute out, which asks for a start without a saved state.
std::string Configuration(const std::string& persistentFile) {
    XmlObject configuration = XmlObject::WithTag("configuration");
    configuration.SetAttribute("component", "libtccardel.so");
    if (!persistentFile.empty()) {
        configuration.SetAttribute("persistentFilename", persistentFile);
    }
    return configuration.GetXmlString();
}

/// The length of the UTF-8 sequence at the start of `text` that encodes a character XML allows; 0 for none.
std::size_t AllowedCharacterLength(std::string_view text) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would turn negative and pass
    // for ASCII. The text must hold at least one byte.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) {
        return first >= 0x20 || first == '\t' || first == '\n' || first == '\r' ? 1 : 0;
    }
    // Bytes 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only begin an overlong
    // one, so they give length 0. Bytes above 0xF4 would lead past 0x10FFFF and are turned away in
    // the next step.
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 ? 2 : 0;
    if (length == 0 || first > 0xF4 || text.size() < length) {
        return 0;
    }
    // The mask keeps the payload bits of the first byte. For E2 82 AC the length is 3, the mask
    // 0x0F and the start 2; the next bytes make it 0x82 and then 0x20AC.
    char32_t code = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length, this is the smallest code that needs that many bytes. E0 80 80 decodes to
    // 0, below 0x800, and is refused as overlong. Surrogates, 0xFFFE and 0xFFFF are refused as
    // well, since XML allows none of them.
    constexpr std::array<char32_t, 5> shortest = {0, 0, 0x80, 0x800, 0x10000};
    const bool allowed = code >= shortest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) &&
                         code != 0xFFFE && code != 0xFFFF;
    return allowed ? length : 0;
}

bool AnyInternalError(const pugi::xml_node& answer) {
    return answer.find_node([](const pugi::xml_node& node) {
        return std::string_view(node.name()) == "error" &&
               std::string_view(node.attribute("key").value()) == internalError;
    });
}

template <std::size_t size>
bool OneOf(std::string_view state, const std::array<const char*, size>& states) {
    return std::ranges::find(states, state) != states.end();
}

/// Valid UTF-8 with one root element and no character that XML forbids, parsed into `document`.
bool ParseWellFormed(std::string_view text, pugi::xml_document& document) {
    // The characters are checked first because pugixml does not validate UTF-8 or forbidden
    // characters itself. Printable ASCII takes the short path, as most text consists of it.
    for (std::size_t at = 0; at < text.size();) {
        if (const auto byte = static_cast<unsigned char>(text[at]); byte >= 0x20 && byte < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = AllowedCharacterLength(text.substr(at));
        if (length == 0) {
            return false;
        }
        at += length;
    }
    // The encoding is given outright so that pugixml does not guess it. The buffer is copied, so
    // the document may outlive the text.
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration,
                              pugi::encoding_utf8)) {
        return false;
    }
    const auto children = document.children();
    // Counts elements alone, because the declaration and comments may stand beside the root.
    // pugixml accepts several top-level elements, so the count is what refuses them.
    return std::ranges::count_if(
               children, [](const pugi::xml_node& node) { return node.type() == pugi::node_element; }) == 1;
}

// Commands are recognized in any case, so the comparison ignores it too; otherwise a RUNTEST would
// miss the check of its verdict.
bool IsCommand(const XmlObject& request, const char* tag) {
    return compare_nocase(request.GetTag(), tag) == 0;
}

} // namespace

// The abort is what a fuzzer records as a crash, together with its input. Since this does not
// return, callers continue as if the broken rule held, for example by dereferencing a request they
// have just tested.
void Finding(const std::string& what, std::string_view detail) {
    std::fprintf(stderr, "==FINDING== %s\n%.*s\n", what.c_str(), static_cast<int>(detail.size()),
                 detail.data());
    std::fflush(stderr);
    std::abort();
}

bool IsWellFormed(std::string_view text, std::string* rootTag) {
    pugi::xml_document document;
    if (!ParseWellFormed(text, document)) {
        return false;
    }
    // The tag is written on success only; a caller must not read it after a false result.
    if (rootTag != nullptr) {
        *rootTag = document.document_element().name();
    }
    return true;
}

const std::vector<ShippedMachine>& ShippedMachines() {
    static const std::vector<ShippedMachine> machines = [] {
        std::vector<ShippedMachine> found;
        for (const auto& entry : fs::directory_iterator(CARDEL_MACHINES)) {
            if (entry.path().extension() == ".xml") {
                found.push_back({entry.path().stem(), ReadFile(entry.path())});
            }
        }
        // Directory order is unspecified, and a target picks a machine by its index. Sorting makes
        // the same input choose the same machine in each run over the same set of files.
        std::ranges::sort(found, {}, &ShippedMachine::name);
        return found;
    }();
    return machines;
}

std::string ShippedSiteFile(const std::string& name) {
    return ReadFile(fs::path(CARDEL_MACHINES) / "site" / name);
}

Host::Host() {
    std::string pattern = fs::temp_directory_path() / "cardel-fuzz-XXXXXX";
    // mkdtemp replaces the X characters in place, so the string holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make " + pattern);
    }
    directory_ = pattern;
    // From here on, relative names resolve in the scratch directory, which Keep, Stamp and the
    // component's files depend on. CARDEL_MACHINES is still read after this change, so it must be
    // an absolute path.
    fs::current_path(directory_);
    for (const auto& entry : fs::directory_iterator(fs::path(CARDEL_MACHINES) / "site")) {
        Keep(entry.path().filename(), ReadFile(entry.path()));
    }
    // A fuzzing process ends without destroying its host; the scratch directory goes with the process.
    scratchDirectory = directory_;
    // The handler can take no argument or capture, hence the path at namespace scope. That path
    // was constructed before this registration, so it is destroyed after the handler has run.
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(scratchDirectory, ignored);
    });
    current = this;
}

Host::FileStamp Host::Stamp(const std::string& name) {
    struct stat status {};
    if (stat(name.c_str(), &status) != 0) {
        // A missing file gets an empty stamp, which differs from that of a file that exists, so
        // Reset writes a deleted file again.
        return {};
    }
    return {status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

void Host::Keep(const std::string& name, std::string content) {
    WriteFile(name, content);
    // The stamp is taken after the write, so it describes the file now on disk.
    kept_[name] = {std::move(content), Stamp(name)};
}

void Host::Keep(const std::string& name) {
    kept_[name] = {ReadFile(name), Stamp(name)};
}

void Host::Reset() {
    // The component ends first, so that files it touches while ending are still caught by the
    // clean-up below.
    Uninitialize(nullptr);
    for (const auto& entry : fs::directory_iterator(directory_)) {
        if (!kept_.contains(entry.path().filename())) {
            fs::remove_all(entry.path());
        }
    }
    // Only what an input changed is written again. A large file, such as a component file, which no input
    // writes, is compared by its stamp alone; reading it back each time would cost as much as the input.
    constexpr std::size_t largeFile = 64 * 1024;
    for (auto& [name, file] : kept_) {
        // A changed stamp is enough to rewrite without reading. An equal stamp is not enough for a
        // small file, because a quick rewrite of the same size can fall within one tick of the
        // file clock, so its content is compared too.
        const bool same =
            Stamp(name) == file.stamp && (file.content.size() > largeFile || ReadFile(name) == file.content);
        if (!same) {
            WriteFile(name, file.content);
            // The rewrite gave the file a new stamp; keeping the old one would cause another write
            // at each later reset.
            file.stamp = Stamp(name);
        }
    }
    replies.clear();
}

void Host::Release() {
    // The component is ended while its machine is still installed, and the machine is taken away
    // after that.
    Uninitialize(nullptr);
    sim::Machine::Install(nullptr);
    replies.clear();
}

void Host::WriteFile(const std::string& name, const std::string& content) {
    // The qualifier selects the free function; without it this method would call itself.
    fuzz::WriteFile(name, content);
}

void Host::UseMachine(const std::string& text, const std::string& origin) {
    sim::Machine::Install(sim::Machine::FromText(text, origin));
}

void Host::UseKnownMachine(const std::string& text, const std::string& origin) {
    // A target knows a few machines. They are told apart by text too, for one origin can have several: the
    // site-files target edits a machine for some files. Looking one up copies neither text.
    struct Read {
        std::string text;
        std::string origin;
        std::unique_ptr<sim::Machine> machine;
    };
    static std::vector<Read> read;
    auto known = std::ranges::find_if(
        read, [&](const Read& machine) { return machine.origin == origin && machine.text == text; });
    if (known == read.end()) {
        // The parsed machine stays for the life of the process, one entry for each distinct pair
        // of text and origin.
        known = read.insert(read.end(), {text, origin, sim::Machine::FromText(text, origin)});
    }
    // A copy is installed, so what an input does to the machine does not reach the next one.
    sim::Machine::Install(known->machine->Copy());
}

// False means one thing: a persistent file was given, Initialize refused it with a QuorError, and
// no component was left behind. A QuorError without a file, a component that stays initialized
// after one, or another standard exception is a finding.
bool Host::Start(const std::string& persistentFile) {
    const std::string configuration = Configuration(persistentFile);
    try {
        Initialize(configuration.c_str());
    } catch (const QuorError& error) {
        if (persistentFile.empty() || IsInitialized()) {
            Finding("Initialize failed: " + error.ToXml().GetXmlString(), configuration);
        }
        return false;
    } catch (const std::exception& error) {
        Finding(std::string("Initialize let a ") + typeid(error).name() + " out: " + error.what(),
                configuration);
    }
    const char* answer = SetCallback(OnEvent);
    if (!IsWellFormed(answer)) {
        Finding("SetCallback answered no well-formed XML", answer);
    }
    // The answer is checked before this call, which releases its memory.
    FreeLastSetCallbackResult();
    return true;
}

void Host::Save(const std::string& persistentFile) {
    Uninitialize(Configuration(persistentFile).c_str());
}

void Host::KeepIdentified(const std::string& text, const std::string& origin,
                          const std::string& persistentFile) {
    // The order matters: Identify fills the component, Save ends it and writes the file, and Keep
    // can record that file only once it exists. Later inputs start from the file and skip the
    // identification.
    UseKnownMachine(text, origin);
    Start();
    Send("<id/>");
    Save(persistentFile);
    Keep(persistentFile);
}

std::string Host::Send(const std::string& command) {
    cancelSent_ = false;
    // The command is parsed here as well, to know what the component should make of it. The
    // request stays empty when the text is no XML.
    std::optional<XmlObject> request;
    try {
        request.emplace(command);
    } catch (const std::exception&) {
    }

    std::string answer;
    try {
        // The assignment copies the text, so the component's own buffer can be released right
        // after it.
        answer = ExecuteXMLCommand(command.c_str());
        FreeLastExecuteXMLCommandResult();
    } catch (const QuorError& error) {
        Finding("A QuorError left ExecuteXMLCommand: " + error.ToXml().GetXmlString(), command);
    } catch (const std::exception& error) {
        // A standard exception is the accepted outcome for a command that does not parse. For one
        // that does parse, it is a finding.
        if (request) {
            Finding(std::string("A ") + typeid(error).name() + " left ExecuteXMLCommand: " + error.what(),
                    command);
        }
        return {};
    } catch (...) {
        Finding("Something that is no std::exception left ExecuteXMLCommand", command);
    }
    // Some commands answer with nothing, so an empty answer is no finding.
    if (!answer.empty()) {
        Check(request, command, answer);
    }
    return answer;
}

std::string Host::RunTest(const std::string& device, const std::string& test) {
    XmlObject request = XmlObject::WithTag("runTest");
    request.SetAttribute("device", device);
    request.SetAttribute("test", test);
    return Send(request.GetXmlString());
}

std::string Host::Diagnose(const std::string& device) {
    XmlObject request = XmlObject::WithTag("runDiagnosis");
    request.SetAttribute("device", device);
    return Send(request.GetXmlString());
}

void Host::Check(const std::optional<XmlObject>& request, const std::string& command,
                 const std::string& answer) const {
    const std::string both = command + "\n" + answer;
    pugi::xml_document document;
    if (!ParseWellFormed(answer, document)) {
        Finding("An answer is no well-formed XML", both);
    }
    if (!request) {
        Finding("A command that is no XML was answered", both);
    }
    const pugi::xml_node result = document.document_element();
    // A missing attribute reads as an empty string, which is in neither list of verdicts, so a
    // result without a state is reported too.
    const std::string_view state = result.attribute("currentState").value();
    if (IsCommand(*request, "runTest") &&
        (std::string_view(result.name()) != "testResult" || !OneOf(state, testStates))) {
        Finding("A test ended as '" + std::string(state) + "'", both);
    }
    if (IsCommand(*request, "runDiagnosis") && !OneOf(state, diagnosisStates)) {
        Finding("A diagnosis ended as '" + std::string(state) + "'", both);
    }
    if (AnyInternalError(result)) {
        Finding("An answer holds an internal error", both);
    }
}

char* Host::OnEvent(const char* event) {
    std::string tag;
    if (!IsWellFormed(event, &tag)) {
        Finding("An event is no well-formed XML", event);
    }
    if (tag != "diagPrompt") {
        // A null pointer means no reply; prompts are the only events that get one.
        return nullptr;
    }
    const XmlObject element(event);
    XmlObject reply = XmlObject::WithTag("reply");
    reply.SetAttribute("value", current->Reply(element));
    // The caller gets a copy on the heap, because the string built here is gone once the function
    // returns.
    return stringdup(reply.GetXmlString());
}

/// Without a value left, the host cancels the test, as a person who walks away does, and answers the prompt
/// with no choice.
std::string Host::Reply(const XmlObject& prompt) {
    if (!replies.empty() && !cancelSent_) {
        std::string value = std::move(replies.front());
        replies.pop_front();
        return value;
    }
    if (!cancelSent_) {
        XmlObject cancel = XmlObject::WithTag("cancelTest");
        cancel.SetAttribute("device", prompt.GetAttributeValue("device"));
        cancel.SetAttribute("test", prompt.GetAttributeValue("test"));
        // This call is nested in the Send whose command raised the prompt, and Send clears the
        // flag on entry. The flag is therefore set afterwards; set before, it would be lost and
        // the next prompt would cancel again.
        Send(cancel.GetXmlString());
        cancelSent_ = true; // for the rest of the command that asked
    }
    // A prompt with child objects offers choices, and "-1" picks none of them; one without
    // children gets an empty value.
    return prompt.GetObjects().empty() ? "" : "-1";
}

std::vector<DeviceTest> Host::UnattendedTests(const XmlObject& answer) {
    std::vector<DeviceTest> tests;
    for (const XmlObject* device : answer.FindMatchingObjects("device")) {
        for (const XmlObject& test : device->GetObjects()) {
            // A missing attribute counts as no, so a test is left out only when it says "1"
            // itself. The names are copied, and the list does not depend on the answer.
            if (test.GetTag() == "test" && test.GetAttributeValue("interactive") != "1" &&
                test.GetAttributeValue("destructive") != "1" &&
                test.GetAttributeValue("requiresMedia") != "1") {
                tests.push_back({device->GetAttributeValue("name"), test.GetAttributeValue("name")});
            }
        }
    }
    return tests;
}

std::vector<std::string> Host::DiagnosableDevices(const XmlObject& answer) {
    std::vector<std::string> devices;
    for (const XmlObject* device : answer.FindMatchingObjects("device", "@diagnosable='1'")) {
        devices.push_back(device->GetAttributeValue("name"));
    }
    return devices;
}

// The views point into the input, which must outlive them. Empty lines are kept, but a final
// newline adds none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::span<const std::uint8_t> input) {
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        // Without another newline, find returns npos and the minimum turns it into the end of the
        // text. The start then lies one past the end, which stops the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace fuzz
