// The CPU count for thread pools follows the CPUs the thread may run on, not the machine's.
#include "platform/types/UsableCpus.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>
#include <vector>

namespace {

// The CPUs the calling thread may use now, in order.
std::vector<int> allowedCpus() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) != 0) return {};
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &mask)) cpus.push_back(cpu);
    }
    return cpus;
}

// The count seen by a thread held to the first `limit` allowed CPUs (as `taskset` holds a
// process); the test's own thread keeps its mask.
unsigned countOnFirstCpus(const std::vector<int>& allowed, std::size_t limit) {
    unsigned seen = 0;
    std::thread held([&] {
        cpu_set_t mask;
        CPU_ZERO(&mask);
        for (std::size_t i = 0; i < limit; ++i) CPU_SET(allowed[i], &mask);
        if (sched_setaffinity(0, sizeof mask, &mask) != 0) return;
        seen = qv::usableCpuCount();
    });
    held.join();
    return seen;
}

class UsableCpus : public ::testing::TestWithParam<std::size_t> {};

TEST_P(UsableCpus, CountsTheCpusTheThreadIsHeldTo) {
    const std::vector<int> allowed = allowedCpus();
    if (allowed.size() < GetParam()) GTEST_SKIP() << "the test may run on fewer CPUs than " << GetParam();
    EXPECT_EQ(countOnFirstCpus(allowed, GetParam()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Held, UsableCpus, ::testing::Values(std::size_t{1}, std::size_t{2}, std::size_t{3}));

}  // namespace
