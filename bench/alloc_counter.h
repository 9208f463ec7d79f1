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
// The nothrow and over-aligned forms count too, so no allocation slips past the figure.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++lumo_bench::allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    ++lumo_bench::allocations;
    return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) {
    ++lumo_bench::allocations;
    std::size_t align = static_cast<std::size_t>(a);
    // aligned_alloc wants a whole number of alignments, and at least one.
    std::size_t size = ((n ? n : 1) + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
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
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
