// The benchmarks' clock.
int benchTicks() { return 3; }
