// The time the line's waits and pauses run on. The system clock waits on the line itself; tests
// put in a clock of their own, so that a time-out passes without the time going by.
#pragma once

#include <chrono>

namespace qv::comm {

class CommClock {
public:
    virtual ~CommClock() = default;
    virtual std::chrono::milliseconds now() = 0;
    // Returns when input is waiting on `descriptor` (-1: none to watch) or `slice` has passed.
    virtual void wait(int descriptor, std::chrono::milliseconds slice) = 0;
    // The transfer program the line was lent to has ended. A test's far end finishes its own
    // program then: it cannot see this on the line when the next transfer follows at once.
    virtual void transferEnded() {}
};

class SystemCommClock : public CommClock {
public:
    std::chrono::milliseconds now() override;
    void wait(int descriptor, std::chrono::milliseconds slice) override;
};

}  // namespace qv::comm
