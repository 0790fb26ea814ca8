// A header of the benchmarks.
#pragma once
