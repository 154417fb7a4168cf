#include "Ratios.h"

#include "db/DataHora.h"

#include <cstdio>

namespace quiral::bench {

namespace {

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // Without colours, whose codes would otherwise lead the first ratio line.
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}

    // A benchmark run several times counts by its median run, which one slow moment of a shared
    // machine does not move.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(median || run.run_type == Run::RT_Iteration))
                continue;
            cpuTimes[run.run_name.function_name] = run.GetAdjustedCPUTime();
            wallTimes[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> cpuTimes;
    std::map<std::string, double> wallTimes;
};

} // namespace

int runAndPrintRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    db::fixaFusoHorarioLocal();
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    for (const Ratio& ratio : ratios) {
        const std::map<std::string, double>& times = ratio.wallTime ? reporter.wallTimes : reporter.cpuTimes;
        const auto measured = times.find(ratio.measured);
        const auto baseline = times.find(ratio.baseline);
        if (measured != times.end() && baseline != times.end() && baseline->second > 0)
            std::printf("%s ratio %.2f\n", ratio.name.c_str(), measured->second / baseline->second);
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace quiral::bench
