#pragma once

// Advisory locks on as many bytes as the file is long, from its present position. Both give 0, or -1 on
// failure; lockfile waits for the lock.

int lockfile(int descriptor);
int unlockfile(int descriptor);
