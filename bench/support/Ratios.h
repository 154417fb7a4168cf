#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace quiral::bench {

// A measured ratio: the time of one benchmark over the time of its baseline, from the same run.
// CPU time, unless wallTime: time spent waiting (on a network, say) shows only on the wall clock.
struct Ratio {
    std::string name;
    std::string measured;
    std::string baseline;
    bool wallTime = false;
};

// Runs the registered benchmarks, prints Google Benchmark's table, then one "NAME ratio X.XX"
// line per ratio.
int runAndPrintRatios(int argc, char** argv, const std::vector<Ratio>& ratios);

} // namespace quiral::bench
