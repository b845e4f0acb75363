/*
 * Drives the component through its entry points on a simulated machine and turns its XML answers
 * into values that tests can compare. Commands go out through Send; events come back through
 * OnEvent, a plain function that reaches the live fixture through `current`. The working
 * directory, the installed machine and `current` belong to the whole process, so only one fixture
 * can live at a time. Construction puts all three in place before it starts the component, and
 * destruction stops the component before it takes the directory away.
 */
#include "support/ComponentFixture.h"

#include "framework/tccardel.h"
#include "host/Debug.h"
#include "host/Text.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

ComponentFixture* current = nullptr;

char* OnEvent(const char* text) {
    const XmlObject event(text);
    // Recorded before onEvent runs, so that a handler finds the event it is given as the last one
    // in `events`.
    current->events.push_back(event);
    if (current->onEvent) {
        current->onEvent(event);
    }
    if (event.GetTag() != "diagPrompt") {
        return nullptr;
    }
    XmlObject reply = XmlObject::WithTag("reply");
    if (current->user) {
        reply.SetAttribute("value", current->user(event));
    } else {
        // The test fails here, but the prompt still gets a reply, one without a value.
        ADD_FAILURE() << "nobody is there to answer " << text;
    }
    // Handed out as a copy, since `reply` ends with this call.
    return stringdup(reply.GetXmlString());
}

std::string Element(const char* tag, const ComponentFixture::Attributes& attributes) {
    XmlObject element = XmlObject::WithTag(tag);
    for (const auto& [name, value] : attributes) {
        element.SetAttribute(name, value);
    }
    return element.GetXmlString();
}

} // namespace

void PrintTo(const XmlObject& element, std::ostream* out) {
    *out << element.GetXmlString();
}

std::string Verdict(const XmlObject& result) {
    const XmlObject* error = result.FindFirstMatch("error");
    return result.GetAttributeValue("currentState") +
           (error != nullptr ? ": " + error->GetAttributeValue("key") : "");
}

ComponentFixture::ComponentFixture() : previousDirectory_(fs::current_path()) {
    // mkdtemp replaces the X's in place, so it needs this writable string, which holds the real
    // directory name afterwards.
    std::string pattern = fs::temp_directory_path() / "cardel-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make " + pattern);
    }
    scratchDirectory_ = pattern;
    fs::current_path(scratchDirectory_);
    // Set before Start registers OnEvent, which uses the pointer without a check.
    current = this;
    unsetenv("QUOR_BMC"); // The simulated BMC answers, whatever real one the caller's environment names.
    UseMachine("");
    Start();
}

ComponentFixture::~ComponentFixture() {
    // Comes first, while the fixture's events and the scratch directory are still there for the
    // component.
    Uninitialize(nullptr);
    EnableDebugOutput(false);
    current = nullptr;
    // Leaves the scratch directory before deleting it, so that the process is not left in a
    // directory that is gone.
    fs::current_path(previousDirectory_);
    fs::remove_all(scratchDirectory_);
}

void ComponentFixture::UseMachine(const std::string& elements) {
    sim::Machine::Install(sim::Machine::FromText("<machine>" + elements + "</machine>", "test machine"));
}

void ComponentFixture::UseShippedMachine(const std::string& fileName) {
    const fs::path machines = CARDEL_MACHINES;
    sim::Machine::Install(sim::Machine::FromFile(machines / fileName));
    // "." is the scratch directory only while the test stays where the constructor put it. Files
    // of the same name from an earlier call are overwritten.
    fs::copy(machines / "site", ".", fs::copy_options::overwrite_existing | fs::copy_options::recursive);
}

void ComponentFixture::Start(const Attributes& configuration) {
    Initialize(Element("configuration", configuration).c_str());
    SetCallback(OnEvent);
    FreeLastSetCallbackResult();
}

void ComponentFixture::SaveAndReadBack() {
    const Attributes configuration = {{"persistentFilename", "state.dat"}};
    // Both calls get the same configuration, so the file written here is the one read back. Its
    // relative name puts it in the current directory.
    Uninitialize(Element("configuration", configuration).c_str());
    Start(configuration);
}

XmlObject ComponentFixture::Send(const std::string& command) {
    // Taken into a string of its own before the component is told to free its result.
    const std::string answer = ExecuteXMLCommand(command.c_str());
    FreeLastExecuteXMLCommandResult();
    return XmlObject(answer);
}

XmlObject ComponentFixture::RunTest(const std::string& device, const std::string& test,
                                    const Attributes& parameters) {
    Attributes attributes = {{"device", device}, {"test", test}};
    attributes.insert(attributes.end(), parameters.begin(), parameters.end());
    return Send(Element("runTest", attributes));
}

XmlObject ComponentFixture::CancelTest(const std::string& device, const std::string& test) {
    return Send(Element("cancelTest", {{"device", device}, {"test", test}}));
}

XmlObject ComponentFixture::Diagnose(const std::string& device) {
    return Send(Element("runDiagnosis", {{"device", device}}));
}

XmlObject ComponentFixture::DeviceIn(const XmlObject& answer, const std::string& name) {
    const XmlObject* device = answer.FindFirstMatch("device", "@name='" + name + "'");
    return device != nullptr ? *device : XmlObject();
}

std::string ComponentFixture::TestListing(const XmlObject& device, const std::string& test) {
    const XmlObject* element = device.FindFirstMatch("test", "@name='" + test + "'");
    if (element == nullptr) {
        return "missing";
    }
    std::string flags;
    // The flags come out in the order of this list, whatever their order in the element, and only
    // the value "1" counts: with destructive and quick set, the text ends in "quick destructive".
    for (const char* flag :
         {"interactive", "requiresMedia", "requiresEquipment", "quick", "complete", "requiresWindow",
          "localOnly", "singleThread", "destructive", "romTest", "fieldtest"}) {
        if (element->GetAttributeValue(flag) == "1") {
            flags += std::string(flags.empty() ? "" : " ") + flag;
        }
    }
    return element->GetAttributeValue("caption") + " | " + element->GetAttributeValue("description") + " | " +
           flags;
}

std::vector<std::string> ComponentFixture::Names(const XmlObject& parent, const std::string& tag) {
    std::vector<std::string> names;
    for (const XmlObject& child : parent.GetObjects()) {
        if (child.GetTag() == tag) {
            names.push_back(child.GetAttributeValue("name"));
        }
    }
    return names;
}

std::vector<ComponentFixture::DeviceTest> ComponentFixture::TestsIn(const XmlObject& answer) {
    std::vector<DeviceTest> tests;
    for (const XmlObject* device : answer.FindMatchingObjects("device")) {
        for (const std::string& test : Names(*device, "test")) {
            tests.push_back({device->GetAttributeValue("name"), test});
        }
    }
    return tests;
}

void ComponentFixture::ForEachFailingAccess(const std::function<XmlObject()>& act,
                                            const std::function<void(const XmlObject& answer)>& check,
                                            unsigned most, unsigned ends) {
    // The snapshot is taken once, and each run starts from a new machine built from it, so no run
    // sees what an earlier one changed. Rewinding also clears `events`, including those from
    // before this call.
    const std::string snapshot = Machine().ToText();
    const auto rewind = [&snapshot] {
        sim::Machine::Install(sim::Machine::FromText(snapshot, "test machine"));
        current->events.clear();
    };
    rewind();
    // A run without a fault counts the accesses that `act` makes. The numbers chosen below are
    // only meaningful if `act` makes the same accesses each time.
    act();
    const std::uint64_t accesses = Machine().AccessCount();
    const std::uint64_t samples = std::min<std::uint64_t>(accesses, most);
    std::set<std::uint64_t> failing;
    for (std::uint64_t i = 0; i < samples; ++i) {
        // Spreads the samples from the first access to the last. With 1000 accesses and 400
        // samples, i = 0 gives 1, i = 1 gives 1 + 999 / 399 = 3, and i = 399 gives 1000. With no
        // more accesses than `most`, this comes to 1 + i, which is every access. A single sample
        // is a case of its own, as the division would be by zero.
        failing.insert(1 + (samples == 1 ? 0 : i * (accesses - 1) / (samples - 1)));
    }
    for (std::uint64_t i = 1; i <= std::min<std::uint64_t>(ends, accesses); ++i) {
        // Works inwards from both ends: with 1000 accesses and `ends` 2 it adds 1 and 1000, then 2
        // and 999. The set drops those already sampled.
        failing.insert({i, accesses + 1 - i});
    }

    for (const std::uint64_t n : failing) {
        rewind();
        Machine().FailAccess(n);
        const XmlObject answer = act();
        // Set up after `act`, when FailedAccess() can name the access that failed. It therefore
        // marks failures reported by `check`, not those reported inside `act`.
        SCOPED_TRACE("access " + std::to_string(n) + " failed: " + Machine().FailedAccess());
        check(answer);
    }
    // Leaves the machine as the caller had it, without a pending fault.
    rewind();
}

std::string ComponentFixture::DebugOutputOf(const std::function<void()>& act) {
    // Captures everything written to stderr meanwhile, not just debug output. Debug output is off
    // afterwards, even if it was on before.
    testing::internal::CaptureStderr();
    EnableDebugOutput(true);
    act();
    EnableDebugOutput(false);
    return testing::internal::GetCapturedStderr();
}

std::string ComponentFixture::ReadFile(const fs::path& path) {
    std::ostringstream text;
    // A file that cannot be opened gives the empty text, just as an empty file does.
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

void ComponentFixture::WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

XmlObject ComponentFixture::IdentifyWith(const std::string& elements, const std::string& platform) {
    UseMachine("<platform ipmi='1' " + platform + "/>" + elements);
    return Identify();
}

std::string ComponentFixture::Message(const XmlObject& result) {
    const XmlObject* error = result.FindFirstMatch("error");
    // The framework puts the device's description before the message, and the processor after it.
    std::string text = error != nullptr ? error->GetContent() : "";
    // The processor part has to go first: "Fan 1, stalled, Ran on CPU 0" becomes "Fan 1, stalled",
    // and the text after the first ", " is then "stalled". Where there is no processor part, rfind
    // gives npos and the whole text stays.
    text = text.substr(0, text.rfind(", Ran on CPU"));
    const auto start = text.find(", ");
    return start == std::string::npos ? "" : text.substr(start + 2);
}

std::string ComponentFixture::Properties(const XmlObject& device) {
    std::string text;
    for (const XmlObject& child : device.GetObjects()) {
        if (child.GetTag() == "property") {
            text += child.GetAttributeValue("name") + "=" + child.GetAttributeValue("value") + "; ";
        }
    }
    return text;
}

std::string ComponentFixture::WithProperties(const std::string& tag, const Attributes& properties,
                                             const std::string& attributes) {
    std::string text = "<" + tag + " " + attributes + ">";
    for (const auto& [name, value] : properties) {
        // Names and values go in as they are, without escaping, so they must not hold an
        // apostrophe, "<" or "&".
        text += "<property name='" + name + "' value='" + value + "'/>";
    }
    return text + "</" + tag + ">";
}

void ComponentFixture::Answer(std::vector<int> options) {
    // The position lives inside the lambda, which is why it is mutable. After Answer({2, 0}) the
    // first prompt gets "2" and the second "0"; a third makes at() throw std::out_of_range.
    user = [options = std::move(options), next = std::size_t{0}](const XmlObject&) mutable {
        return std::to_string(options.at(next++));
    };
}
