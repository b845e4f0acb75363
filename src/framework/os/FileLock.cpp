#include "framework/os/FileLock.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

int RecordLock(int descriptor, int command) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 ? lockf(descriptor, command, status.st_size) : -1;
}

} // namespace

int lockfile(int descriptor) {
    return RecordLock(descriptor, F_LOCK);
}

int unlockfile(int descriptor) {
    return RecordLock(descriptor, F_ULOCK);
}
