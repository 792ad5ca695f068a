#pragma once
// The figures table that scripts/bench prints: figure | measured | target | verdict.
//
// A figure is one Google Benchmark function with its label and target, added in one line:
//
//   QV_FIGURE(BM_FloorPlanRefresh, "floor plan refresh, 200 tables", qvbench::AtMost(20));
//   QV_FIGURE(BM_ItemPress, "item press", qvbench::RatioOf(1.5, "bare single-row commit"));
//
// A ratio target compares with another figure of the same run, named by its label.
#include <QDate>
#include <QString>
#include <benchmark/benchmark.h>

#include <string>

namespace qv {
class IConnection;
}

namespace qvbench {

struct Target {
    enum class Kind { None, AtMost, RatioOf } kind = Kind::None;
    double value = 0;     // AtMost: milliseconds; RatioOf: the factor
    std::string baseline; // RatioOf: the label of the figure it is compared with
};
inline Target NoTarget() { return {}; }
inline Target AtMost(double ms) { return {Target::Kind::AtMost, ms, {}}; }
inline Target RatioOf(double factor, std::string baseline) { return {Target::Kind::RatioOf, factor, std::move(baseline)}; }

// Adds a row for a Google Benchmark function (used by QV_FIGURE).
int Register(const char* function, const char* label, Target target);
// A row measured outside Google Benchmark (a build, a process start), in milliseconds, with the
// processor time it took when known (the verdict column shows it: on a loaded machine the two
// differ by the waits for a processor).
void Record(const std::string& label, double ms, Target target, const std::string& note = {}, double cpuMs = -1);
// This process's processor time so far (user and system), in milliseconds.
double ProcessCpuMs();
// A row of memory measured outside Google Benchmark, in MB, with its limit in MB (-1: none); a
// negative figure is not measured, `note` saying why.
void RecordMegabytes(const std::string& label, double mb, double limitMb, const std::string& note = {});
// A row whose screen or routine is not in the program yet: printed with the reason.
void Pending(const std::string& label, Target target, const std::string& why);
// A remark printed in the verdict column of the figure (a wait for another writer).
void Note(const std::string& function, const std::string& text);

// Waits while another process holds the database for writing: up to a minute, each wait
// reported in the figure's row. False (and the benchmark skipped with the reason) when the
// database stayed busy.
bool WaitForWriters(qv::IConnection& conn, benchmark::State& st, const char* function);

// The busy year the figures read, written once by the generator before the benchmarks run
// (bench_busyyear.cpp): its file, and its business day in progress (in the middle of dinner).
QString BusyYearPath();
QDate BusyYearToday();

} // namespace qvbench

#define QV_FIGURE(fn, label, target)                                                                                             \
    BENCHMARK(fn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);       \
    [[maybe_unused]] static const int fn##_figure = ::qvbench::Register(#fn, label, target)
