/*
 * Puts a prompt to the user and turns what is typed into a value for the caller. Each line goes
 * first to the simulated machine, and only one that Operate does not take counts as an answer.
 * That answer is the line itself when the prompt has no options, else the position that
 * ChosenOption finds.
 */
#include "runner/Operator.h"

#include "host/Text.h"
#include "host/XmlNames.h"
#include "machine/Machine.h"
#include "quorcommon/Output.h"
#include "runner/Report.h"

#include <cstdio>
#include <istream>

namespace runner {
namespace {

/// The prompt goes out in one call, up to the mark after which the user answers.
void Show(const XmlObject& prompt, std::FILE* out) {
    std::string text = "\n";
    if (const std::string lights = sim::Machine::Current().Lights(); !lights.empty()) {
        text += "[" + lights + "]  (you may first: unplug N, remove N, insert N, plug N, press uid)\n";
    }
    text += prompt.GetContent() + '\n';
    int number = 0;
    for (const XmlObject& option : prompt.GetObjects()) {
        text += "  " + std::to_string(++number) + ") " + option.GetAttributeValue(xmldef::caption) + '\n';
    }
    WriteOut(out, text + "> ");
}

/// An option is chosen by its caption or by the number shown before it.
std::optional<std::string> ChosenOption(const XmlObject& prompt, const std::string& choice) {
    const auto& options = prompt.GetObjects();
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (compare_nocase(choice, options[i].GetAttributeValue(xmldef::caption)) == 0 ||
            choice == std::to_string(i + 1)) {
            // The list shown counts from 1 but the value counts from 0, so typing 2 gives "1", as
            // does the second caption in any case.
            return std::to_string(i);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> AskOperator(const XmlObject& prompt, std::istream& in, std::FILE* out) {
    std::string line;
    for (Show(prompt, out); std::getline(in, line); Show(prompt, out)) {
        // A line the machine took may have changed its lights, so the loop shows the whole prompt
        // again before it reads on.
        if (sim::Machine::Current().Operate(line)) {
            continue;
        }
        if (prompt.GetObjects().empty()) {
            WriteOut(out, "\n");
            return line;
        }
        if (auto option = ChosenOption(prompt, StringParseUtility::Trim(line))) {
            WriteOut(out, "\n");
            return option;
        }
        PrintLine(out,
                  "Give an option's number or caption, or act first: unplug N, remove N, insert N, plug N, "
                  "press uid.");
    }
    // Input ended behind the "> " mark, so this ends that line before other output follows.
    WriteOut(out, "\n");
    return std::nullopt;
}

} // namespace runner
