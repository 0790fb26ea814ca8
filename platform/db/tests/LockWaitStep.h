// Test helper: something another connection does at the moment a connection waits for its lock
// (most often that connection's commit), run on the waiting thread with no clock involved, so
// that what a program finds once its wait is over is tested deterministically.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <utility>

namespace qvtest {

// While one lives, connections opened on the engine's default file layer open on a copy of it
// whose sleep differs: the engine's busy timeout sleeps through its file layer between its tries,
// and the first sleep after arm() runs the step in place of sleeping; the connection then tries
// again. Every other sleep sleeps as the engine's own layer does. Make it before the waiting
// connection opens. The layer itself outlives it: a connection still open keeps using it.
class LockWaitStep {
public:
    LockWaitStep() { sqlite3_vfs_register(&layer().vfs, 1); }
    ~LockWaitStep() {
        sqlite3_vfs_unregister(&layer().vfs);
        layer().step = nullptr;
    }
    LockWaitStep(const LockWaitStep&) = delete;
    LockWaitStep& operator=(const LockWaitStep&) = delete;

    // The step for the next wait; it must not throw (it runs inside the engine).
    void arm(std::function<void()> step) {
        layer().ran = false;
        layer().step = std::move(step);
    }
    // The armed step ran to its end.
    bool ran() const { return layer().ran; }

private:
    struct Layer {
        sqlite3_vfs vfs{};
        sqlite3_vfs* below = nullptr;
        std::function<void()> step;
        bool ran = false;
    };
    static int sleepOrStep(sqlite3_vfs*, int microseconds) {
        Layer& self = layer();
        if (std::function<void()> step = std::exchange(self.step, nullptr)) {
            try {
                step();
                self.ran = true;
            } catch (...) {
                // Not ran(): the test says so.
            }
            return 0;
        }
        return self.below->xSleep(self.below, microseconds);
    }
    static Layer& layer() {
        static Layer made = [] {
            Layer copy;
            copy.below = sqlite3_vfs_find(nullptr);
            // Every method is the engine's own, which finds what it needs through the copy's data.
            copy.vfs = *copy.below;
            copy.vfs.pNext = nullptr;
            copy.vfs.zName = "qv_test_lock_wait";
            copy.vfs.xSleep = &LockWaitStep::sleepOrStep;
            return copy;
        }();
        return made;
    }
};

}  // namespace qvtest
