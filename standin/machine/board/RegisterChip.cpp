/*
 * Describes the state common to I2C chips, then adds the registers.
 */
#include "machine/board/RegisterChip.h"

namespace sim {

const ModelKind<RegisterChip> kind("i2cChip");

void RegisterChip::Describe(Fields& fields) {
    I2CChip::Describe(fields);
    fields.Memory("bytes", bytes);
}

} // namespace sim
