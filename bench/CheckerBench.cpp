// The syntax check beside the reader on the same text, at growing sizes, so
// that Google Benchmark fits how each grows: a text whose closing brackets
// match nothing open (n "[" then n "}"), where the check once searched the
// whole stack of open brackets for each closer, and a clean text of as many
// lists.
#include <benchmark/benchmark.h>

#include <string>

#include "qel/parse/Checker.h"
#include "qel/parse/Node.h"

namespace {

std::string unmatched(int n) {
  return std::string(n, '[') + std::string(n, '}');
}

std::string clean(int n) {
  std::string text = "{ \"type\" : \"World\", \"children\" : [ ";
  for (int i = 0; i < n; ++i) text += "[ 1, 2 ], ";
  return text + "[] ] }";
}

template <std::string (*Text)(int)>
void check(benchmark::State& state) {
  const std::string text = Text(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(parse::Checker::check(text));
  state.SetComplexityN(state.range(0));
}

template <std::string (*Text)(int)>
void read(benchmark::State& state) {
  const std::string text = Text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    parse::Node root(text.c_str());
    benchmark::DoNotOptimize(root);
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(check<unmatched>)
    ->RangeMultiplier(2)
    ->Range(75000, 600000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(read<unmatched>)
    ->RangeMultiplier(2)
    ->Range(75000, 600000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(check<clean>)
    ->RangeMultiplier(2)
    ->Range(75000, 600000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(read<clean>)
    ->RangeMultiplier(2)
    ->Range(75000, 600000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
