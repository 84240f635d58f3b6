// usual_bench.cpp: copying and comparing Usual values of every kind, counting the allocations
// per operation (operator new is replaced in this executable); scalars must not allocate.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include "host/rt/array.h"
#include "host/rt/compare.h"
#include "host/rt/usual.h"

namespace {

std::size_t allocations = 0;

}  // namespace

// Not inlined, so that the compiler does not pair malloc here with the frees below.
[[gnu::noinline]] void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) { return operator new(n); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tabrix {
namespace {

enum class Kind { Long, Float, Date, Logic, Symbol, ShortString, LongString, Array };

bool IsScalar(Kind k) {
  return k != Kind::ShortString && k != Kind::LongString && k != Kind::Array;
}

Usual Make(Kind k) {
  switch (k) {
    case Kind::Long: return Usual(123456);
    case Kind::Float: return Usual::Float(1234.5, 10, 2);
    case Kind::Date: return Usual(Date{2460341});
    case Kind::Logic: return Usual(true);
    case Kind::Symbol: return Usual(String2Symbol("CELLSELECT"));
    case Kind::ShortString: return Usual("Meier");
    case Kind::LongString: return Usual(std::string(200, 'x'));
    case Kind::Array: return Usual(MakeArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  }
  return Usual();
}

// Reports allocations per iteration and fails the run when a scalar allocated.
void Report(benchmark::State& state, Kind kind, std::size_t before) {
  const std::size_t made = allocations - before;
  state.counters["allocs/op"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
  if (IsScalar(kind) && made != 0) state.SkipWithError("a scalar Usual allocated");
}

void BM_Copy(benchmark::State& state, Kind kind) {
  const Usual v = Make(kind);
  const std::size_t before = allocations;
  for (auto _ : state) {
    Usual copy(v);
    benchmark::DoNotOptimize(copy);
  }
  Report(state, kind, before);
}

void BM_Assign(benchmark::State& state, Kind kind) {
  const Usual v = Make(kind);
  Usual target;
  const std::size_t before = allocations;
  for (auto _ : state) {
    target = v;
    benchmark::DoNotOptimize(target);
    target = Usual();
  }
  Report(state, kind, before);
}

// Two equal values held apart (texts and arrays with their own buffers where they have them).
void BM_ExactEquals(benchmark::State& state, Kind kind) {
  const Usual a = Make(kind);
  const Usual b = kind == Kind::Array ? a : Make(kind);
  const std::size_t before = allocations;
  for (auto _ : state) benchmark::DoNotOptimize(ExactEquals(a, b));
  Report(state, kind, before);
}

void BM_Equals(benchmark::State& state, Kind kind) {
  const Usual a = Make(kind);
  const Usual b = kind == Kind::Array ? a : Make(kind);
  const std::size_t before = allocations;
  for (auto _ : state) benchmark::DoNotOptimize(Equals(a, b));
  Report(state, kind, before);
}

void BM_Compare(benchmark::State& state, Kind kind) {
  const Usual a = Make(kind);
  const Usual b = Make(kind);
  const std::size_t before = allocations;
  for (auto _ : state) benchmark::DoNotOptimize(Compare(a, b));
  Report(state, kind, before);
}

// For scale: making a text value allocates its buffer, which holds its characters.
void BM_MakeString(benchmark::State& state, Kind kind) {
  const std::string text(Make(kind).AsText());
  const std::size_t before = allocations;
  for (auto _ : state) {
    Usual u(text);
    benchmark::DoNotOptimize(u);
  }
  Report(state, kind, before);
}

#define TABRIX_ALL_KINDS(fn)                           \
  BENCHMARK_CAPTURE(fn, Long, Kind::Long);             \
  BENCHMARK_CAPTURE(fn, Float, Kind::Float);           \
  BENCHMARK_CAPTURE(fn, Date, Kind::Date);             \
  BENCHMARK_CAPTURE(fn, Logic, Kind::Logic);           \
  BENCHMARK_CAPTURE(fn, Symbol, Kind::Symbol);         \
  BENCHMARK_CAPTURE(fn, ShortString, Kind::ShortString); \
  BENCHMARK_CAPTURE(fn, LongString, Kind::LongString); \
  BENCHMARK_CAPTURE(fn, Array, Kind::Array)

TABRIX_ALL_KINDS(BM_Copy);
TABRIX_ALL_KINDS(BM_Assign);
TABRIX_ALL_KINDS(BM_ExactEquals);
TABRIX_ALL_KINDS(BM_Equals);
// Compare orders numbers, dates, logics and texts only.
BENCHMARK_CAPTURE(BM_Compare, Long, Kind::Long);
BENCHMARK_CAPTURE(BM_Compare, Float, Kind::Float);
BENCHMARK_CAPTURE(BM_Compare, Date, Kind::Date);
BENCHMARK_CAPTURE(BM_Compare, Logic, Kind::Logic);
BENCHMARK_CAPTURE(BM_Compare, ShortString, Kind::ShortString);
BENCHMARK_CAPTURE(BM_Compare, LongString, Kind::LongString);
BENCHMARK_CAPTURE(BM_MakeString, ShortString, Kind::ShortString);
BENCHMARK_CAPTURE(BM_MakeString, LongString, Kind::LongString);

}  // namespace
}  // namespace tabrix
