#include "quorcommon/bmc/Deadline.h"

namespace bmc {

Deadline::Bound::Bound(const Deadline& deadline)
    : interrupter_([this, at = deadline.At()](const std::stop_token& stop) {
          std::unique_lock lock(mutex_);
          passed_.wait_until(lock, stop, at, [] { return false; });
          while (!stop.stop_requested()) {
              interruptible_.Interrupt();
              passed_.wait_for(lock, stop, Ending::Interruptible::again, [] { return false; });
          }
      }) {}

Deadline::Bound::~Bound() {
    interrupter_.request_stop();
    interrupter_.join();
}

} // namespace bmc
