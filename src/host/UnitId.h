#pragma once

/// Switches the unit-ID light through the health driver. True when the light was switched.
bool krySetUIDState(bool on);
