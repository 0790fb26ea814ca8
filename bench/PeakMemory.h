// The process's peak resident memory for benchmarks that report their own: VmHWM, which Linux
// lets a process reset, so each benchmark reports its own peak; the lifetime peak (ru_maxrss)
// where that is not available.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace qv::bench {

inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// In megabytes, since the last resetPeak().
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

}  // namespace qv::bench
