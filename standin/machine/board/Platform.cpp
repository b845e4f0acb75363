#include "machine/board/Platform.h"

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
}

} // namespace sim
