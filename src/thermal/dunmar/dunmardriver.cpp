#include "thermal/dunmar/dunmardriver.h"

#include "host/Debug.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr auto deviceNode = "/dev/vosk";
constexpr int notOpened = 1;

} // namespace

void dunmardriver::ReadAndWrite(ptstream& /*stream*/) {}

bool dunmardriver::checkdunmardriver() {
    const int node = open(deviceNode, O_RDWR);
    if (node >= 0) {
        close(node);
    }
    return node >= 0;
}

int dunmardriver::submitioctl(int request, ioctl_arg_type* argument) {
    const int node = open(deviceNode, O_RDWR);
    const int result = node >= 0 ? ioctl(node, static_cast<unsigned long>(request), argument) : notOpened;
    if (result != 0) {
        dbgprintf("DUNMAR ioctl errno = %x \n", errno);
    }
    if (node >= 0) {
        close(node);
    }
    return result;
}
