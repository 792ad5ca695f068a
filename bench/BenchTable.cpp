/*
 * Collects benchmark figures as rows, judges each against its target and prints them as one table.
 * Rows arrive by two routes: Register adds an empty one that the reporter later fills by function
 * name, while Record, RecordMegabytes and Pending add rows that are already complete. All of them
 * share the list behind Rows(). Verdicts are worked out only after the last row is in, so a ratio
 * may name a baseline that was registered or run later. Progress goes to stderr and the table to
 * stdout, and the exit status is 1 when a target was missed.
 */
#include "BenchTable.h"

#include "core/Db.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <sys/resource.h>
#include <vector>

namespace qvbench {

namespace {

struct Row {
    std::string function; // empty for a recorded or pending row
    std::string label;
    Target target;
    bool measured = false;
    double ms = 0;
    double cpuMs = -1; // the process's processor time of the same run (a loaded machine waits)
    std::string error; // not measured: why
    std::string note;
    bool megabytes = false; // a memory figure: ms and the target's value are MB
};

std::vector<Row>& Rows()
{
    // Built on first use, because QV_FIGURE calls Register from static initialisers in other
    // source files, whose order against this one is not fixed.
    static std::vector<Row> rows;
    return rows;
}

// The pointer leads into the vector, so it must not be kept across a call that adds a row.
Row* ByFunction(const std::string& fn)
{
    for (Row& r : Rows())
        if (r.function == fn) return &r;
    return nullptr;
}

// With duplicate labels the first row added wins, so a label used as a baseline should be unique.
Row* ByLabel(const std::string& label)
{
    for (Row& r : Rows())
        if (r.label == label) return &r;
    return nullptr;
}

class TableReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            Row* row = ByFunction(run.run_name.function_name);
            if (!row) continue;
            if (run.error_occurred) {
                row->error = run.error_message;
                std::fprintf(stderr, "  %-52s not measured: %s\n", row->label.c_str(), run.error_message.c_str());
                continue;
            }
            // Each figure runs three times; its row shows the median, so one slow disk sync of a
            // neighbour does not make the figure.
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            row->measured = true;
            // The adjusted time is in the run's own unit and the multiplier is that unit's count
            // per second: 2500 us * 1000 / 1000000 gives 2.5 ms.
            row->ms = run.GetAdjustedRealTime() * 1000.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            row->cpuMs = run.GetAdjustedCPUTime() * 1000.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::fprintf(stderr, "  %-52s %10.3f ms (cpu %.3f ms)\n", row->label.c_str(), row->ms, row->cpuMs);
        }
    }
};

std::string Ms(double ms)
{
    char buf[64];
    if (ms >= 1000)
        std::snprintf(buf, sizeof buf, "%.2f s", ms / 1000);
    else if (ms >= 10)
        std::snprintf(buf, sizeof buf, "%.1f ms", ms);
    else
        std::snprintf(buf, sizeof buf, "%.3f ms", ms);
    return buf;
}

std::string Mb(double mb)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f MB", mb);
    return buf;
}

std::string TargetText(const Target& t, bool megabytes = false)
{
    char buf[160];
    switch (t.kind) {
    case Target::Kind::None: return "-";
    case Target::Kind::AtMost: return "<= " + (megabytes ? Mb(t.value) : Ms(t.value));
    // The value is a plain factor here, so the megabytes flag has no effect on it.
    case Target::Kind::RatioOf: std::snprintf(buf, sizeof buf, "<= %.2f x %s", t.value, t.baseline.c_str()); return buf;
    }
    return "-";
}

std::string Verdict(const Row& r)
{
    std::string v;
    if (!r.measured) {
        v = "not measured: " + r.error;
    } else if (r.target.kind == Target::Kind::None) {
        v = "recorded";
    } else {
        double limit = r.target.value;
        std::string how;
        if (r.target.kind == Target::Kind::RatioOf) {
            const Row* base = ByLabel(r.target.baseline);
            if (!base || !base->measured) {
                v = "no baseline measured";
                // A negative limit skips the comparison below, so the row is neither met nor
                // missed.
                limit = -1;
            } else {
                // With a factor of 1.5 and a baseline of 2 ms the limit is 3 ms; a run of 2.4 ms
                // then reads "met (1.20 x, limit 3.000 ms)".
                limit = r.target.value * base->ms;
                char buf[96];
                std::snprintf(buf, sizeof buf, " (%.2f x, limit %s)", r.ms / base->ms, Ms(limit).c_str());
                how = buf;
            }
        }
        if (limit >= 0) v = (r.ms <= limit ? "met" : "NOT MET") + how;
    }
    // A negative cpuMs means the processor time is unknown, and it is left out.
    if (r.measured && r.cpuMs >= 0 && !r.megabytes) v += "; cpu " + Ms(r.cpuMs);
    if (!r.note.empty()) v += "; " + r.note;
    return v;
}

} // namespace

// The returned row count only gives the macro's static variable a value to be initialised with,
// which is what makes the call run before main.
int Register(const char* function, const char* label, Target target)
{
    Row r;
    r.function = function;
    r.label = label;
    r.target = std::move(target);
    Rows().push_back(std::move(r));
    return static_cast<int>(Rows().size());
}

void Record(const std::string& label, double ms, Target target, const std::string& note, double cpuMs)
{
    Row r;
    r.label = label;
    r.target = std::move(target);
    // A negative time marks the figure as not measured, and the note then becomes the reason
    // shown.
    r.measured = ms >= 0;
    r.ms = ms;
    r.cpuMs = cpuMs;
    if (!r.measured)
        r.error = note;
    else
        r.note = note;
    Rows().push_back(std::move(r));
}

void RecordMegabytes(const std::string& label, double mb, double limitMb, const std::string& note)
{
    Record(label, mb, limitMb >= 0 ? AtMost(limitMb) : NoTarget(), note);
    // Relies on Record having just appended its row at the end.
    Rows().back().megabytes = true;
    if (mb >= 0) std::fprintf(stderr, "  %-52s %10.1f MB\n", label.c_str(), mb);
}

// The total is cumulative, so the cost of one step is the difference between two readings.
double ProcessCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

// `measured` stays false, so the verdict gives the reason while the target column still shows the
// goal.
void Pending(const std::string& label, Target target, const std::string& why)
{
    Row r;
    r.label = label;
    r.target = std::move(target);
    r.error = why;
    Rows().push_back(std::move(r));
}

// Repeated notes are joined with "; ", and a function without a row is ignored.
void Note(const std::string& function, const std::string& text)
{
    if (Row* r = ByFunction(function)) r->note = r->note.empty() ? text : r->note + "; " + text;
}

// Call it outside a transaction, since SQLite refuses a nested BEGIN. On false the caller must
// return without running its loop.
bool WaitForWriters(qv::IConnection& conn, benchmark::State& st, const char* function)
{
    QElapsedTimer waited;
    waited.start();
    // The connection waits on its busy timeout for each attempt; six attempts are a minute.
    for (int attempt = 0; attempt < 6; ++attempt) {
        try {
            // IMMEDIATE asks for the write lock at once, where a plain BEGIN would wait until the
            // first write; the rollback gives it straight back.
            conn.Execute(QStringLiteral("BEGIN IMMEDIATE"));
            conn.Execute(QStringLiteral("ROLLBACK"));
            if (waited.elapsed() > 100)
                Note(function, "waited " + Ms(static_cast<double>(waited.elapsed())) + " for another writer");
            return true;
        } catch (const qv::DbError& e) {
            // Extended SQLite codes keep the primary code in the low byte: 517 & 0xff is 5,
            // SQLITE_BUSY. Any other error ends the wait at once.
            if ((e.code() & 0xff) != SQLITE_BUSY && (e.code() & 0xff) != SQLITE_LOCKED) {
                st.SkipWithError(("cannot write the database: " + e.message().toStdString()).c_str());
                return false;
            }
        }
    }
    st.SkipWithError("busy: another process kept the database locked for a minute");
    return false;
}

} // namespace qvbench

// Declared by the busy-year fixture: what runs around the Google Benchmark functions.
namespace qvbench {
void PrepareBusyYear();
void MeasureStartUp();
void AddPendingFigures();
} // namespace qvbench

int main(int argc, char** argv)
{
    // The redraw figures paint widgets: an application with the offscreen platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Must come before the benchmarks, which read the database it writes.
    qvbench::PrepareBusyYear();
    qvbench::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    qvbench::MeasureStartUp();
    qvbench::AddPendingFigures();

    const auto& rows = qvbench::Rows();
    // Starting widths are the lengths of the three headings; the verdict comes last and needs no
    // padding.
    size_t w[3] = {6, 8, 6};
    std::vector<std::array<std::string, 4>> cells;
    for (const auto& r : rows) {
        cells.push_back({r.label, r.measured ? (r.megabytes ? qvbench::Mb(r.ms) : qvbench::Ms(r.ms)) : std::string("-"),
                         qvbench::TargetText(r.target, r.megabytes), qvbench::Verdict(r)});
        for (int k = 0; k < 3; ++k) w[k] = std::max(w[k], cells.back()[static_cast<size_t>(k)].size());
    }
    std::printf("\n%-*s | %-*s | %-*s | %s\n", int(w[0]), "figure", int(w[1]), "measured", int(w[2]), "target", "verdict");
    std::printf("%s-|-%s-|-%s-|-%s\n", std::string(w[0], '-').c_str(), std::string(w[1], '-').c_str(),
                std::string(w[2], '-').c_str(), std::string(20, '-').c_str());
    bool allMet = true;
    for (const auto& c : cells) {
        std::printf("%-*s | %-*s | %-*s | %s\n", int(w[0]), c[0].c_str(), int(w[1]), c[1].c_str(), int(w[2]), c[2].c_str(),
                    c[3].c_str());
        // Depends on Verdict's exact wording at the start of the text. Rows not measured, or
        // without a measured baseline, do not change the exit status.
        if (c[3].rfind("NOT MET", 0) == 0) allMet = false;
    }
    benchmark::Shutdown();
    return allMet ? 0 : 1;
}
