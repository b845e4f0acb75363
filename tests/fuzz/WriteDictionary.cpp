// Writes the dictionary of the commands target: the commands and their attributes, and the names of the
// devices, tests and parameters that catalog and id give on each shipped machine.

#include "FuzzHost.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

namespace {

/// An entry as libFuzzer reads it: in quotes, with quotes, backslashes and other bytes escaped.
std::string Entry(const std::string& text) {
    std::string entry = "\"";
    for (const char c : text) {
        // Unsigned, because a char may be signed: a byte such as 0xFF would then be negative and
        // print as more than two digits.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            entry += '\\';
            entry += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Room for the backslash, the x, two digits and the closing zero: a line feed becomes
            // \x0A.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            entry += escaped;
        } else {
            entry += c;
        }
    }
    return entry + "\"";
}

// Puts the names of one answer into the set, where a name that several machines or both answers
// give is kept once. The strings are copies, so the answer may go away after the call.
void AddNames(const XmlObject& answer, std::set<std::string>& entries) {
    for (const XmlObject* device : answer.FindMatchingObjects("device")) {
        const std::string name = device->GetAttributeValue("name");
        entries.insert(name);
        for (const XmlObject* test : device->FindMatchingObjects("test")) {
            const std::string testName = test->GetAttributeValue("name");
            entries.insert(testName);
            // Left open, so that parameters can follow. Entries join to a whole command: this one,
            // then a parameter such as retries with its opening quote, then -1, then the entry
            // that closes the quote and the element.
            entries.insert("<runTest device=\"" + name + "\" test=\"" + testName + "\"");
            entries.insert("<cancelTest device=\"" + name + "\" test=\"" + testName + "\"/>");
            for (const XmlObject* parameter : test->FindMatchingObjects("parameter")) {
                entries.insert(" " + parameter->GetAttributeValue("name") + "=\"");
            }
        }
        entries.insert("<runDiagnosis device=\"" + name + "\"/>");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " DICTIONARY\n";
        return 2;
    }
    // Made absolute before the host exists, because its constructor changes to a scratch directory
    // and a relative path would then lead there.
    const std::filesystem::path output = std::filesystem::absolute(argv[1]);
    // A set, so the entries are written sorted and without repeats, whatever the order in which
    // the machines give them.
    std::set<std::string> entries = {"<catalog/>",
                                     "<id/>",
                                     "<getDiagVersion/>",
                                     "<deviceAction ",
                                     "<diagRunBegin>",
                                     "<diagRun/>",
                                     "</diagRunBegin>",
                                     "<diagRunEnd/>",
                                     " device=\"",
                                     " test=\"",
                                     " retries=\"",
                                     " loop=\"",
                                     " recordNum=\"",
                                     " component=\"",
                                     " superLedTest=\"",
                                     "\"/>",
                                     "-1",
                                     "0x"};
    fuzz::Host host;
    for (const fuzz::ShippedMachine& machine : fuzz::ShippedMachines()) {
        fuzz::Host::UseMachine(machine.text, machine.name);
        host.Start();
        AddNames(XmlObject(host.Send("<catalog/>")), entries);
        AddNames(XmlObject(host.Send("<id/>")), entries);
        // Ends the component and puts the scratch directory back before the next machine is
        // installed.
        host.Reset();
    }
    std::ofstream file(output);
    for (const std::string& entry : entries) {
        file << Entry(entry) << '\n';
    }
    return file.good() ? 0 : 1;
}
