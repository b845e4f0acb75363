#include "quorcommon/bmc/Deadline.h"

namespace bmc {
namespace {

// The thread may be on its way into its system call as it is interrupted, and then wait on: it is
// interrupted again until the bound ends.
constexpr auto interruptEvery = std::chrono::milliseconds(10);

} // namespace

Deadline::Bound::Bound(const Deadline& deadline)
    : interrupter_([this, at = deadline.At()](const std::stop_token& stop) {
          std::unique_lock lock(mutex_);
          passed_.wait_until(lock, stop, at, [] { return false; });
          while (!stop.stop_requested()) {
              interruptible_.Interrupt();
              passed_.wait_for(lock, stop, interruptEvery, [] { return false; });
          }
      }) {}

Deadline::Bound::~Bound() {
    interrupter_.request_stop();
    interrupter_.join();
}

} // namespace bmc
