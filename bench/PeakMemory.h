// The process's peak resident memory for the benchmarks that report it.
#pragma once

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

// Starts a new peak: Linux lets a process reset its high-water mark (VmHWM), so that each
// benchmark reports its own.
inline void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak since the last resetPeak(), in megabytes; the lifetime peak (ru_maxrss) where the
// high-water mark is not available.
inline double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;  // kB
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace bench
