// How many CPUs this process may run on, which the machine's count overstates under taskset or in a
// container.
#include "platform/types/UsableCpus.h"

#include <sched.h>

#include <cerrno>
#include <memory>
#include <thread>

namespace qv {

namespace {

struct FreeCpuMask {
    void operator()(cpu_set_t* mask) const { CPU_FREE(mask); }
};

}  // namespace

unsigned usableCpuCount() {
    // A machine with more CPUs than the fixed set holds needs a larger mask: EINVAL says so.
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 20); cpus *= 2) {
        const std::unique_ptr<cpu_set_t, FreeCpuMask> mask(CPU_ALLOC(cpus));
        if (!mask) break;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        if (sched_getaffinity(0, size, mask.get()) == 0) {
            const int count = CPU_COUNT_S(size, mask.get());
            return count > 0 ? static_cast<unsigned>(count) : 1u;
        }
        if (errno != EINVAL) break;
    }
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1u;
}

}  // namespace qv
