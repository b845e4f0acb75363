#pragma once

// What the health driver says of the supply in a slot. Both are false when it knows of none there.

bool IsSupplyPresent(int slotIndex);
bool IsSupplyHealthy(int slotIndex);
