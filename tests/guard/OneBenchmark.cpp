// A benchmark program of one benchmark that measures nothing, for ctest's
// benchmark_step_guard_trips: the test command's benchmark step must pass it
// as it is, and fail it when a filter leaves it no benchmark to run (Google
// Benchmark then ends with success).
#include <benchmark/benchmark.h>

namespace {

void BM_Nothing(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_Nothing);

}  // namespace
