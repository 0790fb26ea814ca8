// The clock the line's waits and pauses run on; tests give their own, so a time-out passes without
// waiting.
#include "platform/comm/CommClock.h"

#include <poll.h>

namespace qv::comm {

std::chrono::milliseconds SystemCommClock::now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void SystemCommClock::wait(int descriptor, std::chrono::milliseconds slice) {
    pollfd watched{descriptor, POLLIN, 0};
    ::poll(&watched, descriptor >= 0 ? 1 : 0, static_cast<int>(slice.count()));
}

}  // namespace qv::comm
