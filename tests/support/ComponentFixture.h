#pragma once

#include "host/XmlObject.h"
#include "machine/Machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

/// Shows an element in a failure message.
void PrintTo(const XmlObject& element, std::ostream* out);

/// The state of a test result, with the key of its error: "passed", "failed: NMI memory error".
std::string Verdict(const XmlObject& result);

/// A scratch directory, a simulated machine, the component behind its entry points, and a scripted user.
class ComponentFixture : public testing::Test {
public:
    using Attributes = std::vector<XmlObject::Attribute>;

    /// Enters the scratch directory and starts the component on a machine with nothing in it.
    ComponentFixture();
    ~ComponentFixture() override;

    /// Replaces the machine by one with these elements; the component stays.
    static void UseMachine(const std::string& elements);

    /// Replaces the machine by one of machines/, and copies machines/site/ into the scratch directory.
    static void UseShippedMachine(const std::string& fileName);

    static sim::Machine& Machine() { return sim::Machine::Current(); }

    /// Starts the component anew with these attributes in its Initialize element.
    static void Start(const Attributes& configuration = {});

    /// Writes the component to "state.dat" and reads it back.
    static void SaveAndReadBack();

    static XmlObject Send(const std::string& command);
    static XmlObject Identify() { return Send("<id/>"); }
    static XmlObject Catalog() { return Send("<catalog/>"); }
    static XmlObject RunTest(const std::string& device, const std::string& test,
                             const Attributes& parameters = {});
    static XmlObject CancelTest(const std::string& device, const std::string& test);
    static XmlObject Diagnose(const std::string& device);

    /// The element of a device in an id or catalog answer; the empty element without one.
    static XmlObject DeviceIn(const XmlObject& answer, const std::string& name);

    /// "caption | description | the flags that are set", as a device's element in an id answer lists the
    /// test; "missing" without it.
    static std::string TestListing(const XmlObject& device, const std::string& test);

    /// The names of the children with that tag: "device" in an answer, "test" in a device.
    static std::vector<std::string> Names(const XmlObject& parent, const std::string& tag);

    struct DeviceTest {
        std::string device;
        std::string test;
    };

    /// Every test of every device in an id or catalog answer, in the answer's order.
    static std::vector<DeviceTest> TestsIn(const XmlObject& answer);

    /// Calls `act` with the first hardware access failing, then the second and so on, each time on the
    /// machine as it is now, and `check` after each. Machine().FailedAccess() names the access. Where
    /// there are more than `most` accesses, it takes an even sample, and also the first and the last `ends`
    /// accesses, where a run sets up and puts back.
    static void ForEachFailingAccess(const std::function<XmlObject()>& act,
                                     const std::function<void(const XmlObject& answer)>& check,
                                     unsigned most = 400, unsigned ends = 0);

    /// What `act` writes to the debug output.
    static std::string DebugOutputOf(const std::function<void()>& act);

    static std::string ReadFile(const std::filesystem::path& path);
    static void WriteFile(const std::filesystem::path& path, const std::string& text);

    /// Every event so far, prompts included.
    std::vector<XmlObject> events;

    /// Gives the value that answers a prompt. A prompt without a user fails the test.
    std::function<std::string(const XmlObject& prompt)> user;

    /// Called for each event, inside the host's callback.
    std::function<void(const XmlObject& event)> onEvent;

    /// Identifies a machine with IPMI and these elements; `platform` holds more attributes of its platform.
    static XmlObject IdentifyWith(const std::string& elements, const std::string& platform = {});

    /// The message of a result's error; empty without one.
    static std::string Message(const XmlObject& result);

    /// A device's properties as "name=value; name=value; ".
    static std::string Properties(const XmlObject& device);

    /// An element that holds these properties.
    static std::string WithProperties(const std::string& tag, const Attributes& properties,
                                      const std::string& attributes = {});

    /// Has the user choose these options, one for each prompt.
    void Answer(std::vector<int> options);

    static inline const Attributes oneTry = {{"retries", "0"}};

private:
    std::filesystem::path previousDirectory_;
    std::filesystem::path scratchDirectory_;
};
