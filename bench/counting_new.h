// How many times the global operator new has run in this process, to tell whether a
// benchmarked call touches the heap.
#pragma once

#include <cstdint>

namespace tesavor::bench {

std::uint64_t AllocationCount();

}  // namespace tesavor::bench
