// The engine benchmarks' count of heap allocations: engine_bench.cpp replaces operator new to count them, so
// a benchmark can report how many its steady state makes.
#pragma once

namespace tw::bench {

/// Every operator new call of the process so far.
long heapAllocations();

} // namespace tw::bench
