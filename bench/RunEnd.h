// Work a benchmark program must do once its benchmarks have run, while the process is still whole:
// at exit, Qt's own statics may already be gone, so a running program cannot be ended there.
#pragma once

#include <functional>

namespace qv::bench {

// `end` runs after the last benchmark, before the program returns; ends registered later run first.
void atEndOfRun(std::function<void()> end);

}  // namespace qv::bench
