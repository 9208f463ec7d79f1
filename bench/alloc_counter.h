#pragma once
// Counts every heap allocation of the program it is compiled into, so a benchmark can report how
// many allocations one iteration makes (the steady state of a frame should make none). Include
// it in exactly one source file of a benchmark program.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace lumo_bench {
inline size_t allocations = 0;

// Sets "allocs/iter" on the state from the count taken before the timing loop.
inline void ReportAllocations(benchmark::State& state, size_t before) {
    double perIter = state.iterations() ? double(allocations - before) / double(state.iterations()) : 0.0;
    state.counters["allocs/iter"] = perIter;
}
}  // namespace lumo_bench

// GCC flags free() on memory from operator new, not knowing both sides are replaced here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
    ++lumo_bench::allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    ++lumo_bench::allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
