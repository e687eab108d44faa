/*
 * Runs the registered benchmarks through a reporter that keeps samples of the finished
 * repetitions, then turns the declared comparisons into ratio and budget lines. Declarations land
 * in one shared list during static initialisation, so it is filled before main starts. The
 * reporter files samples under benchmark names while the library runs; the printing step reads
 * them afterwards, converts them to time or counts per unit and takes medians. Failures come back
 * as a problem text, and its wording decides between a harmless note and an error that makes the
 * exit status 1.
 */
#include "bench_main.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sb::bench {
namespace {

struct Declaration {
    // kRatio divides two times, kBudget scales one time to a unit, and kCount prints a counter and
    // uses unit as a bare label.
    enum class Kind { kRatio, kBudget, kCount } kind;
    std::string name;
    std::string first;    // ours, or the budgeted run
    std::string second;   // the peer (ratios only)
    std::string unit;     // budgets only
    std::string counter;  // empty: time per iteration
};

// Function-local so declarations made during static initialisation of any file land here.
std::vector<Declaration>& Declarations() {
    static std::vector<Declaration> declarations;
    return declarations;
}

// Seconds of real time per iteration of one run, and the run's counters.
struct Sample {
    double secondsPerIteration;
    double iterations;
    // Wall or CPU seconds, whichever the library used for this run. It can differ from
    // secondsPerIteration * iterations, which is wall time.
    double timedSeconds;  // the time rate counters were divided by
    benchmark::UserCounters counters;
};

// Undoes Google Benchmark's counter flags to get the number of counted units in one iteration.
// A plain counter holds units per iteration; a rate or iteration-invariant one holds a total.
std::optional<double> UnitsPerIteration(const Sample& sample, const std::string& counterName) {
    // The flags are undone in the reverse of the order the library applied them: inversion first,
    // then the rate, then the iterations. With 1000 iterations in 0.5 s, a rate of 128000 times
    // 0.5 is a total of 64000, and divided by 1000 gives 64 units per iteration.
    auto found = sample.counters.find(counterName);
    // "items" also finds the "items_per_second" that SetItemsProcessed makes.
    if (found == sample.counters.end()) found = sample.counters.find(counterName + "_per_second");
    if (found == sample.counters.end()) return std::nullopt;
    const benchmark::Counter& counter = found->second;
    const int flags = counter.flags;
    double value = counter.value;
    if (flags & benchmark::Counter::kInvert) value = value != 0 ? 1 / value : 0;
    const bool rate = flags & benchmark::Counter::kIsRate;
    if (rate) value *= sample.timedSeconds;
    if (flags & benchmark::Counter::kAvgIterations) {
        // Already an average per iteration.
    } else if ((flags & benchmark::Counter::kIsIterationInvariant) || rate) {
        value /= sample.iterations;
    }
    // Callers divide by this value, so zero and negatives count as missing; writing the test as a
    // negation rejects NaN too.
    if (!(value > 0)) return std::nullopt;
    return value;
}

// Forwards everything to the usual console (or --benchmark_format) reporter and keeps the runs.
class CollectingReporter : public benchmark::BenchmarkReporter {
public:
    explicit CollectingReporter(benchmark::BenchmarkReporter* display) : display_(display) {}

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

    // Files the samples before handing the untouched list, aggregates and failures included, to
    // the display. Aggregate rows (mean, median and so on) are not kept, since they would be mixed
    // in with the repetitions they summarise.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            if (run.error_occurred) {
                failed_.push_back(run.benchmark_name());
                continue;
            }
            const double iterations = static_cast<double>(run.iterations);
            if (iterations <= 0) continue;
            // The name carries a time type when the benchmark asked for something other than the
            // default CPU timing, so an empty one means rates were divided by CPU time.
            const bool timedReal = !run.run_name.time_type.empty();
            Sample sample{run.real_accumulated_time / iterations, iterations,
                          timedReal ? run.real_accumulated_time : run.cpu_accumulated_time, run.counters};
            samples_[run.benchmark_name()].push_back(sample);
            std::string shortName = run.run_name.function_name;
            if (!run.run_name.args.empty()) shortName += "/" + run.run_name.args;
            // "BM_Ours/1000/real_time" is filed under "BM_Ours/1000" as well. When both names are
            // equal the second push is left out, or the sample would count twice.
            if (shortName != run.benchmark_name()) samples_[shortName].push_back(sample);
        }
        display_->ReportRuns(runs);
    }

    void Finalize() override { display_->Finalize(); }

    // Null when no sample was kept under the name. A returned vector has at least one entry, which
    // Median relies on.
    const std::vector<Sample>* Find(const std::string& name) const {
        auto found = samples_.find(name);
        return found == samples_.end() ? nullptr : &found->second;
    }

    // Matches the full name or a prefix that ends at a slash, so "BM_X/10" finds
    // "BM_X/10/real_time" but not "BM_X/100".
    bool Failed(const std::string& name) const {
        for (const std::string& failed : failed_)
            if (failed == name || failed.rfind(name + "/", 0) == 0) return true;
        return false;
    }

private:
    // Borrowed: it is not freed here and must outlive this reporter.
    benchmark::BenchmarkReporter* display_;
    std::map<std::string, std::vector<Sample>> samples_;
    std::vector<std::string> failed_;
};

// Needs at least one value, since an empty list would index before its start. The list is taken by
// value because sorting reorders it. {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Four significant digits, never in exponent form, so the lines stay easy to read and to parse.
std::string FormatValue(double value) {
    // Zero and non-finite values keep three decimals, as their logarithm has no usable integer
    // part. For 0.01234 the floor of the logarithm is -2, giving 5 decimals; for 12345.6 it is 4,
    // and the clamp turns -1 into 0, printing 12346.
    int decimals = 3;
    if (value != 0 && std::isfinite(value))
        decimals = std::clamp(3 - static_cast<int>(std::floor(std::log10(std::fabs(value)))), 0, 9);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Median seconds per iteration, or per counted unit when decl names a counter. The run is passed
// separately so that a ratio can ask for either side. On failure the result is empty and problem
// says why.
std::optional<double> SecondsPerUnit(const CollectingReporter& reporter, const Declaration& decl,
                                     const std::string& run, bool filtered, std::string& problem) {
    const std::vector<Sample>* samples = reporter.Find(run);
    if (!samples) {
        // PrintDeclarations searches for the words "filtered out", so rewording that message would
        // turn skipped comparisons into errors.
        if (reporter.Failed(run))
            problem = "benchmark '" + run + "' reported an error";
        else if (filtered)
            problem = "benchmark '" + run + "' was filtered out";
        else
            problem = "no benchmark named '" + run + "' ran";
        return std::nullopt;
    }
    std::vector<double> perUnit;
    for (const Sample& sample : *samples) {
        double seconds = sample.secondsPerIteration;
        if (!decl.counter.empty()) {
            std::optional<double> units = UnitsPerIteration(sample, decl.counter);
            if (!units) {
                problem = "benchmark '" + run + "' has no positive counter '" + decl.counter + "'";
                return std::nullopt;
            }
            // Each repetition is divided by its own count before the median is taken: 640 ns for
            // 64 lines is 10 ns a line.
            seconds /= *units;
        }
        perUnit.push_back(seconds);
    }
    return Median(perUnit);
}

// The median over the run's repetitions of its counter per iteration.
std::optional<double> CountPerIteration(const CollectingReporter& reporter, const Declaration& decl, bool filtered,
                                        std::string& problem) {
    const std::vector<Sample>* samples = reporter.Find(decl.first);
    if (!samples || samples->empty()) {
        // Shares the "filtered out" wording that PrintDeclarations looks for.
        problem = "benchmark '" + decl.first + "' " + (filtered ? "was filtered out" : "did not run");
        return std::nullopt;
    }
    std::vector<double> counts;
    for (const Sample& sample : *samples) {
        std::optional<double> units = UnitsPerIteration(sample, decl.counter);
        if (!units) {
            problem = "benchmark '" + decl.first + "' has no positive counter '" + decl.counter + "'";
            return std::nullopt;
        }
        counts.push_back(*units);
    }
    return Median(counts);
}

// Multiplier from seconds to the unit: 2.5e-6 s times 1e6 prints as 2.5 us. Empty for an unknown
// unit.
std::optional<double> UnitScale(const std::string& unit) {
    if (unit == "ns") return 1e9;
    if (unit == "us") return 1e6;
    if (unit == "ms") return 1e3;
    if (unit == "s") return 1.0;
    return std::nullopt;
}

// An empty filter, "." and "all" select every benchmark, so a missing one is then a real error.
bool FilterGiven() {
    const std::string filter = benchmark::GetBenchmarkFilter();
    return !(filter.empty() || filter == "." || filter == "all");
}

// Prints the comparison lines; returns false when a declaration could not be honoured.
bool PrintDeclarations(const CollectingReporter& reporter) {
    const bool filtered = FilterGiven();
    bool ok = true;
    // Pushes out buffered output first, so the error stream's lines don't appear ahead of the
    // table.
    std::cout.flush();
    for (const Declaration& decl : Declarations()) {
        std::string problem;
        if (decl.kind == Declaration::Kind::kRatio) {
            std::optional<double> ours = SecondsPerUnit(reporter, decl, decl.first, filtered, problem);
            // The peer is looked up only once ours succeeded, which keeps the first problem from
            // being overwritten.
            std::optional<double> peer =
                ours ? SecondsPerUnit(reporter, decl, decl.second, filtered, problem) : std::nullopt;
            if (ours && peer && *peer > 0) {
                std::cout << "ratio " << decl.name << ' ' << FormatValue(*ours / *peer) << '\n';
                continue;
            }
            if (ours && peer) problem = "peer time of '" + decl.second + "' is zero";
        } else if (decl.kind == Declaration::Kind::kCount) {
            if (std::optional<double> count = CountPerIteration(reporter, decl, filtered, problem)) {
                std::cout << "budget " << decl.name << ' ' << FormatValue(*count) << ' ' << decl.unit << '\n';
                continue;
            }
        } else {
            std::optional<double> scale = UnitScale(decl.unit);
            if (!scale) {
                problem = "unknown unit '" + decl.unit + "' (ns, us, ms or s)";
            } else if (std::optional<double> seconds = SecondsPerUnit(reporter, decl, decl.first, filtered, problem)) {
                std::cout << "budget " << decl.name << ' ' << FormatValue(*seconds * *scale) << ' ' << decl.unit
                          << '\n';
                continue;
            }
        }
        // Needs both a filter and the matching text: a benchmark that ran and reported an error
        // still fails a filtered run.
        const bool skipped = filtered && problem.find("filtered out") != std::string::npos;
        std::cerr << (skipped ? "note: " : "error: ") << (decl.kind == Declaration::Kind::kRatio ? "ratio " : "budget ")
                  << decl.name << ": " << problem << '\n';
        if (!skipped) ok = false;
    }
    std::cout.flush();
    return ok;
}

}  // namespace

// The returned list size only gives the macros a value to initialise a static with. A null
// perCounter becomes an empty string, because std::string cannot be built from null.
int DeclareRatio(const char* name, const char* ours, const char* peer, const char* perCounter) {
    Declarations().push_back({Declaration::Kind::kRatio, name, ours, peer, "", perCounter ? perCounter : ""});
    return static_cast<int>(Declarations().size());
}

int DeclareBudget(const char* name, const char* run, const char* unit, const char* perCounter) {
    Declarations().push_back({Declaration::Kind::kBudget, name, run, "", unit, perCounter ? perCounter : ""});
    return static_cast<int>(Declarations().size());
}

// Unlike the other two, counter goes straight into a std::string and must not be null.
int DeclareCountBudget(const char* name, const char* run, const char* counter, const char* unit) {
    Declarations().push_back({Declaration::Kind::kCount, name, run, "", unit, counter});
    return static_cast<int>(Declarations().size());
}

}  // namespace sb::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Created after Initialize, because the choice of display depends on the parsed format flag.
    sb::bench::CollectingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return sb::bench::PrintDeclarations(reporter) ? 0 : 1;
}
