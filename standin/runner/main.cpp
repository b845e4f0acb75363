#include "host/Errors.h"
#include "machine/Machine.h"
#include "quorcommon/Files.h"
#include "quorcommon/Output.h"
#include "quorcommon/bmc/RealBmc.h"
#include "runner/Commands.h"
#include "runner/Interruption.h"
#include "runner/Places.h"
#include "runner/Report.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>

namespace fs = std::filesystem;
using namespace runner;

namespace {

enum ExitStatus { allPassed = 0, somethingFailed = 1, couldNotRun = 2 };

struct Arguments {
    std::string machineFile;
    std::string savedMachineFile;
    std::string directory;
    std::optional<unsigned> seed;
    Host::Options host;
    std::string command = "run";
    std::vector<std::string> words;
    std::string operand;
};

std::string FilesHelp() {
    std::string directory = "$XDG_STATE_HOME/cardel-run, else ~/.local/state/cardel-run";
    try {
        directory += " (here " + StateDirectory().string() + ")";
    } catch (const std::exception&) { // The help stands without it.
    }
    return "Without --dir, the component reads and writes its files, such as cardelid.xml, yorl.xml and the "
           "ignore lists, in\n  " +
           directory + ",\nwhich the first run fills with the sample site files of\n  " +
           SiteFiles().string() + ".\n";
}

void Declare(CLI::App& app, Arguments& arguments) {
    app.add_option("--machine", arguments.machineFile,
                   "The simulated server (default: QUOR_MACHINE, or field.xml)")
        ->type_name("FILE");
    app.add_option("--save-machine", arguments.savedMachineFile, "Write the server's state afterwards")
        ->type_name("FILE");
    app.add_option("--state", arguments.host.stateFile, "The component's persistent file")->type_name("FILE");
    app.add_option("--dir", arguments.directory, "The component's current directory")
        ->type_name("DIR")
        ->take_last();
    app.add_option_function<unsigned>(
           "--seed", [&arguments](unsigned seed) { arguments.seed = seed; },
           "Repeat the random draws of a run, whose seed --debug shows (default: the machine file's, else "
           "a new one each run)")
        ->type_name("N");
    app.add_flag("--debug", arguments.host.debug, "Show the component's debug output, and the seed");
    app.add_flag("--xml", arguments.host.raw, "Print only the component's answers");

    app.fallthrough()->require_subcommand(0, 1);
    app.add_subcommand("id", "The devices, their properties and their tests");
    app.add_subcommand("catalog", "The device kinds, their tests and parameters");
    app.add_subcommand("run", "Identify, then run tests (the default)")
        ->add_option("what", arguments.words, "[DEVICE [TEST]] [NAME=VALUE...]");
    app.add_subcommand("diagnose", "Run the diagnoses")->add_option("DEVICE", arguments.operand);
    app.add_subcommand("send", "Send XML commands, one a line")->add_option("FILE", arguments.operand);
    app.footer(FilesHelp());
}

bool Perform(Host& host, const Arguments& arguments) {
    if (arguments.command == "id" || arguments.command == "catalog") {
        (arguments.command == "id" ? ListDevices : ListCatalog)(host);
        return true;
    }
    if (arguments.command == "diagnose") {
        return Diagnose(host, arguments.operand);
    }
    if (arguments.command == "run") {
        return RunTests(host, arguments.words);
    }
    if (arguments.operand.empty()) {
        return SendCommands(host, std::cin);
    }
    const FileContent commands = ReadWholeFile(arguments.operand);
    if (!commands.text) {
        throw std::runtime_error("cannot read the command file: " + arguments.operand + ": " +
                                 commands.whyNot);
    }
    std::istringstream lines(*commands.text);
    return SendCommands(host, lines);
}

void RequireDirectory(const fs::path& directory) {
    if (!directory.empty() && !fs::is_directory(directory)) {
        throw std::runtime_error("no directory " + directory.string());
    }
}

/// Files to be written need a directory to be written in, which is known before anything runs.
void RequireDirectories(const Arguments& arguments) {
    RequireDirectory(arguments.directory);
    RequireDirectory(fs::path(arguments.host.stateFile).parent_path());
    RequireDirectory(fs::path(arguments.savedMachineFile).parent_path());
}

void MakeAbsolute(std::string& path) {
    if (!path.empty()) {
        path = fs::absolute(path);
    }
}

/// A person at the machine must not be able to learn the answers of the interactive tests, so a machine
/// file that names no seed draws differently each run; --seed repeats a run.
void Seed(sim::Machine& machine, const Arguments& arguments) {
    if (arguments.seed) {
        machine.Seed(*arguments.seed);
    } else if (!machine.SeedGiven()) {
        machine.Seed(std::random_device()());
    }
    if (arguments.host.debug) {
        PrintLine(arguments.host.raw ? stderr : stdout,
                  "Random seed: " + std::to_string(machine.SeedValue()));
    }
}

/// Gives the BMC its session back on every way out of a run, once the component is unloaded: a BMC has few
/// sessions to give.
class BmcSession {
public:
    BmcSession() = default;
    BmcSession(const BmcSession&) = delete;
    BmcSession& operator=(const BmcSession&) = delete;
    ~BmcSession() { bmc::RealBmc::Disconnect(); }
};

bool Run(Arguments arguments) {
    const BmcSession session;
    if (arguments.command == "send") {
        arguments.host.raw = true;
        MakeAbsolute(arguments.operand);
    }
    RequireDirectories(arguments);
    MakeAbsolute(arguments.savedMachineFile);
    MakeAbsolute(arguments.host.stateFile);
    if (!arguments.machineFile.empty()) {
        sim::Machine::Install(sim::Machine::FromFile(arguments.machineFile));
    }
    sim::Machine& machine = sim::Machine::Current();
    // A BMC that QUOR_BMC names but that cannot be reached stops the run before it starts.
    const auto realBmc = bmc::RealBmc::Named();
    fs::current_path(arguments.directory.empty() ? PrepareStateDirectory() : fs::path(arguments.directory));
    if (!arguments.host.raw) {
        PrintLine(stdout, "Simulated machine: " + machine.Origin() +
                              (realBmc != nullptr ? ", with the BMC at " + realBmc->Name() : ""));
    }
    Seed(machine, arguments);

    Host host(arguments.host);
    const bool passed = Perform(host, arguments);
    host.Finish();
    if (!arguments.savedMachineFile.empty() && !ReplaceFile(arguments.savedMachineFile, machine.ToText())) {
        throw std::runtime_error("cannot write " + arguments.savedMachineFile);
    }
    return passed;
}

void Complain(const std::string& reason) {
    PrintLine(stderr, "cardel-run: " + reason);
}

/// The help, or why the command line is refused, written as the program's other texts are.
int Answer(const CLI::App& app, const CLI::ParseError& error) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = app.exit(error, out, err);
    WriteOut(stdout, out.str());
    WriteOut(stderr, err.str());
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // Unbuffered, as standard error is, where the component's debug lines go: so this program's own lines
    // stay in order with them when both streams go to one place, and each call writes what it is given
    // whole, leaving nothing in a buffer that an interrupted run would lose.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const Interruption interruption;
    CLI::App app("Loads libtccardel.so as a diagnostics host does, over a simulated server.", "cardel-run");
    try {
        Arguments arguments;
        Declare(app, arguments);
        app.parse(argc, argv);
        if (!app.get_subcommands().empty()) {
            arguments.command = app.get_subcommands().front()->get_name();
        }
        return Run(arguments) ? allPassed : somethingFailed;
    } catch (const CLI::ParseError& error) {
        return Answer(app, error) == 0 ? allPassed : couldNotRun;
    } catch (const QuorWarning& error) {
        Complain(Reason(error.ToXml()));
    } catch (const std::exception& error) {
        Complain(error.what());
    } catch (...) {
        Complain("unknown error");
    }
    return couldNotRun;
}
