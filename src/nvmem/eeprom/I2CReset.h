#pragma once

/// Resets the I2C engines of the management processor, so that a transfer which was cut short does not hide
/// a chip. Does nothing on a machine without that processor.
void ResetI2CRegister();
