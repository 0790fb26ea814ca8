// Product code that times itself with the benchmarks' clock.
#include "bench/Timer.h"
