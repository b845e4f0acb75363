/*
 * Looks up simulated I2C chips by bus and address.
 */
#include "machine/Buses.h"

#include "machine/Machine.h"

namespace sim {

I2CChip* I2CChip::At(Machine& machine, std::uint8_t bus, std::uint8_t address) {
    // A chip that does not answer is passed over, so a later one at the same address can be found.
    return machine.Find<I2CChip>(
        [&](const I2CChip& chip) { return chip.answers && chip.bus == bus && chip.address == address; });
}

void I2CChip::Describe(Fields& fields) {
    fields.Number("bus", bus);
    fields.Hex("address", address);
    fields.Flag("answers", answers);
}

} // namespace sim
