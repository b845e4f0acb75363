/*
 * Lets a machine file declare a bus controller, known only by name.
 */
#include "machine/board/BusController.h"

namespace sim {

const ModelKind<BusController> kind("controller");

void BusController::Describe(Fields& fields) {
    fields.Text("name", name);
}

} // namespace sim
