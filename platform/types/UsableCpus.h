// How many CPUs this process may run on: the size to give a pool of threads. The machine's
// count (std::thread::hardware_concurrency) overstates it under `taskset` or in a container
// limited to a set of CPUs, and threads beyond it only take turns on the same CPUs.
#pragma once

namespace qv {

// The CPUs in the calling thread's affinity mask (threads it starts inherit it); at least 1.
// Where the mask cannot be read, the machine's count.
unsigned usableCpuCount();

}  // namespace qv
