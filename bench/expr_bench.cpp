// expr_bench.cpp: {|s| s:A + s:B * 2} compiled, against a C++ lambda making the same two member
// reads through IVarGet; BM_Ratio reports compiled time / hand-written time (goal: within 5), and
// the counter "allocs" the heap allocations per evaluation (operator new is counted here).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "host/rt/class_info.h"
#include "host/rt/expr/compiler.h"
#include "host/rt/late_binding.h"

namespace {
long g_allocations = 0;  // the benchmarks run on one thread
}  // namespace

void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace tabrix {
namespace {

// Runs body for every iteration and reports its allocations per iteration.
template <class F>
void CountedLoop(benchmark::State& state, F body) {
  const long before = g_allocations;
  for (auto _ : state) body();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocations - before),
                                                benchmark::Counter::kAvgIterations);
}

// BENCHSERVER: ACCESS A and ACCESS B.
class BenchServer : public Object {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
  int32_t a = 20;
  int32_t b = 11;
};

const ClassInfo& BenchServer::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<BenchServer>("BENCHSERVER", [](ClassInfo& c) {
    c.Access("A", [](Object& self) { return Usual(static_cast<BenchServer&>(self).a); })
        .Access("B", [](Object& self) { return Usual(static_cast<BenchServer&>(self).b); });
  });
  return cls;
}

const Symbol kA = String2Symbol("A");
const Symbol kB = String2Symbol("B");

const auto kHandWritten = [](const Usual& s) {
  return Usual(IVarGet(s, kA).AsLong() + IVarGet(s, kB).AsLong() * 2);
};

void BM_Compiled(benchmark::State& state) {
  Ref<CodeBlock> block = Evaluate("{|s| s:A + s:B * 2}");
  const std::vector<Usual> args{Usual(MakeRef<BenchServer>())};
  CountedLoop(state, [&] { benchmark::DoNotOptimize(block->Eval(args)); });
}
BENCHMARK(BM_Compiled);

void BM_HandWritten(benchmark::State& state) {
  const Usual server(MakeRef<BenchServer>());
  CountedLoop(state, [&] { benchmark::DoNotOptimize(kHandWritten(server)); });
}
BENCHMARK(BM_HandWritten);

// Both ways in alternating rounds of the same length; the counter "ratio" is compiled over
// hand-written.
void BM_Ratio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Ref<CodeBlock> block = Evaluate("{|s| s:A + s:B * 2}");
  const std::vector<Usual> args{Usual(MakeRef<BenchServer>())};
  constexpr int kRound = 1000;
  Clock::duration compiled{}, hand{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kRound; ++i) benchmark::DoNotOptimize(block->Eval(args));
    const auto t1 = Clock::now();
    for (int i = 0; i < kRound; ++i) benchmark::DoNotOptimize(kHandWritten(args[0]));
    const auto t2 = Clock::now();
    compiled += t1 - t0;
    hand += t2 - t1;
  }
  state.counters["ratio"] = static_cast<double>(compiled.count()) / static_cast<double>(hand.count());
}
BENCHMARK(BM_Ratio);

void BM_ColumnExpression(benchmark::State& state) {
  Ref<CodeBlock> block = CompileBody("Server:A * 2 + 1 > Server:B .AND. !EMPTY(Arg2)",
                                     kColumnExpressionParameters);
  const std::vector<Usual> args{Usual(MakeRef<BenchServer>()), Usual("x"), Usual(), Usual(), Usual()};
  CountedLoop(state, [&] { benchmark::DoNotOptimize(block->Eval(args)); });
}
BENCHMARK(BM_ColumnExpression);

void BM_Compile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Evaluate("{|s| s:A + s:B * 2}"));
}
BENCHMARK(BM_Compile);

}  // namespace
}  // namespace tabrix
