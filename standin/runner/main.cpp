#include "host/Errors.h"
#include "machine/Machine.h"
#include "quorcommon/Files.h"
#include "quorcommon/bmc/RealBmc.h"
#include "runner/Commands.h"
#include "runner/Report.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

namespace fs = std::filesystem;
using namespace runner;

namespace {

enum ExitStatus { allPassed = 0, somethingFailed = 1, couldNotRun = 2 };

struct Arguments {
    std::string machineFile;
    std::string savedMachineFile;
    std::string directory;
    Host::Options host;
    std::string command = "run";
    std::vector<std::string> words;
    std::string operand;
};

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
    app.add_flag("--debug", arguments.host.debug, "Show the component's debug output");
    app.add_flag("--xml", arguments.host.raw, "Print only the component's answers");

    app.fallthrough()->require_subcommand(0, 1);
    app.add_subcommand("id", "The devices, their properties and their tests");
    app.add_subcommand("catalog", "The device kinds, their tests and parameters");
    app.add_subcommand("run", "Identify, then run tests (the default)")
        ->add_option("what", arguments.words, "[DEVICE [TEST]] [NAME=VALUE...]");
    app.add_subcommand("diagnose", "Run the diagnoses")->add_option("DEVICE", arguments.operand);
    app.add_subcommand("send", "Send XML commands, one a line")->add_option("FILE", arguments.operand);
}

bool Perform(Host& host, const Arguments& arguments) {
    if (arguments.command == "id") {
        return ListDevices(host);
    }
    if (arguments.command == "catalog") {
        return ListCatalog(host);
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
    std::ifstream file(arguments.operand);
    if (!file) {
        throw std::runtime_error("cannot read " + arguments.operand);
    }
    return SendCommands(host, file);
}

void MakeAbsolute(std::string& path) {
    if (!path.empty()) {
        path = fs::absolute(path);
    }
}

bool Run(Arguments arguments) {
    if (arguments.command == "send") {
        arguments.host.raw = true;
        MakeAbsolute(arguments.operand);
    }
    MakeAbsolute(arguments.savedMachineFile);
    MakeAbsolute(arguments.host.stateFile);
    if (!arguments.machineFile.empty()) {
        sim::Machine::Install(sim::Machine::FromFile(arguments.machineFile));
    }
    const sim::Machine& machine = sim::Machine::Current();
    // A BMC that QUOR_BMC names but that cannot be reached stops the run before it starts.
    const bmc::RealBmc* realBmc = bmc::RealBmc::Named();
    if (!arguments.directory.empty()) {
        fs::current_path(arguments.directory);
    }
    if (!arguments.host.raw) {
        std::cout << "Simulated machine: " << machine.Origin();
        if (realBmc != nullptr) {
            std::cout << ", with the BMC at " << realBmc->Name();
        }
        std::cout << '\n';
    }

    Host host(arguments.host);
    const bool passed = Perform(host, arguments);
    host.Finish();
    if (!arguments.savedMachineFile.empty() && !ReplaceFile(arguments.savedMachineFile, machine.ToText())) {
        throw std::runtime_error("cannot write " + arguments.savedMachineFile);
    }
    return passed;
}

} // namespace

int main(int argc, char** argv) {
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
        return app.exit(error) == 0 ? allPassed : couldNotRun;
    } catch (const QuorWarning& error) {
        std::cerr << "cardel-run: " << Reason(error.ToXml()) << '\n';
    } catch (const std::exception& error) {
        std::cerr << "cardel-run: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "cardel-run: unknown error\n";
    }
    return couldNotRun;
}
