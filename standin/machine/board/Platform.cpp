/*
 * Describes the server's traits and refuses processor numbers that do not fit together. The checks
 * come after the fields are named, so they judge the values that the file gave.
 */
#include "machine/board/Platform.h"

#include <string>

namespace sim {

const ModelKind<Platform> kind("platform");

void Platform::Describe(Fields& fields) {
    fields.Text("productName", productName);
    fields.Hex("machineId", machineId);
    fields.Flag("factory", factory);
    fields.Flag("diagsCD", diagsCD);
    fields.Flag("online", online);
    fields.Flag("healthDriver", healthDriver);
    fields.Flag("healthDriverWrongVersion", healthDriverWrongVersion);
    fields.Flag("tavrinDriver", tavrinDriver);
    fields.Flag("ipmi", ipmi);
    fields.Flag("tavrin2WithIpmi", tavrin2WithIpmi);
    fields.Flag("nesk100", nesk100);
    fields.Flag("brannoc", brannoc);
    fields.Flag("series100", series100);
    fields.Flag("pentrel", pentrel);
    fields.Flag("acpi", acpi);
    fields.Number("processors", processors);
    fields.Number("cpu", cpu);
    // AvailableCpus has one bit for each processor in a 64-bit mask.
    constexpr int mostProcessors = 64;
    if (processors == 0 || processors > mostProcessors) {
        fields.Refuse("processors=\"" + std::to_string(processors) + "\" is not a number from 1 to 64");
    }
    // Processors count from 0: with four of them, 3 is the last.
    if (cpu >= processors) {
        fields.Refuse("cpu=\"" + std::to_string(cpu) + "\" is not one of its " + std::to_string(processors) +
                      " processors");
    }
}

std::uint64_t Platform::AvailableCpus() const {
    constexpr int maskBits = 64;
    // Four processors give 0xF. Shifting a 64-bit value by 64 is undefined, so a full mask is a
    // case of its own.
    return processors >= maskBits ? ~std::uint64_t{0} : (std::uint64_t{1} << processors) - 1;
}

} // namespace sim
