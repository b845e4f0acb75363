#include "machine/power/PowerSupply.h"

namespace sim {

const ModelKind<PowerSupply> kind("powerSupply");

void PowerSupply::Describe(Fields& fields) {
    fields.Flag("present", present);
    fields.Flag("plugged", plugged);
    fields.Flag("failed", failed);
    fields.Flag("hotPluggable", hotPluggable);
}

} // namespace sim
