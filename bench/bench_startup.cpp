// Start-up of qvane134 on the busy year, from process start to its first window, against the
// smallest Qt window started the same way (offscreen, same machine, same run).
#include "BenchTable.h"
#include "core/ui/TouchUi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace qvbench {

QString BusyYearPath();

namespace {

// Pages first touched by the children ended so far (minor faults): a run's count is the
// difference around it.
long ChildPagesTouched()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_minflt;
}

// Microseconds a first touch of a fresh page costs here: a few tenths on most machines, ten
// and more on some virtual ones, where it weighs on every start-up.
double FirstTouchMicroseconds()
{
    constexpr size_t kPages = 2000;
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<double> per;
    for (int k = 0; k < 3; ++k) {
        void* m = mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) return -1;
        auto* bytes = static_cast<volatile char*>(m);
        QElapsedTimer t;
        t.start();
        for (size_t i = 0; i < kPages; ++i) bytes[i * page] = 1;
        per.push_back(static_cast<double>(t.nsecsElapsed()) / 1e3 / kPages);
        munmap(m, kPages * page);
    }
    std::sort(per.begin(), per.end());
    return per[1];
}

// Milliseconds from start to exit of one run; -1 when the program did not end by itself (it
// never showed a window, or failed). Adds the pages the run touched.
double StartToWindow(const QString& program, const QProcessEnvironment& env, QString* why, std::vector<double>* pages = nullptr,
                     const QStringList& arguments = {})
{
    const long pagesBefore = ChildPagesTouched();
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        *why = QStringLiteral("%1 did not show a window: %2")
                   .arg(QFileInfo(program).fileName(), QString::fromLocal8Bit(p.readAll()).left(200).simplified());
        return -1;
    }
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    if (pages) pages->push_back(static_cast<double>(ChildPagesTouched() - pagesBefore));
    return ms;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

void MeasureStartUp()
{
    const QString program = QStringLiteral(QV_PROGRAM_DIR "/qvane134");
    const QString window = QStringLiteral(QV_BENCH_WINDOW);
    const char* minimal = "minimal Qt window, start to window";
    const char* label = "qvane134 start-up to its first window";
    if (!QFile::exists(program) || !QFile::exists(window)) {
        Pending(minimal, NoTarget(), "the programs are not built");
        Pending(label, RatioOf(1.3, minimal), "the programs are not built");
        return;
    }
    // The program's settings live in a folder of their own: the busy year as its database and
    // a workstation name, so nothing asks before the first window.
    QTemporaryDir config;
    QDir().mkpath(config.path() + QStringLiteral("/Quorvane"));
    auto write = [&](const QString& file, const QString& text) {
        QFile f(config.path() + QStringLiteral("/Quorvane/") + file);
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    };
    write(QStringLiteral("Quorvane.ini"), QStringLiteral("[SETTINGS]\nDBNAME=%1\n").arg(BusyYearPath()));
    write(QStringLiteral("qvane134.ini"), QStringLiteral("[SETTINGS]\nWORKSTATION_NAME=DEMO1\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QV_BENCH_FIRST_WINDOW"), QStringLiteral("1"));
    // The two programs take turns, so a change in the machine's load between runs weighs on
    // both alike; the first turn warms the file cache for both.
    QString whyWindow, whyProgram;
    StartToWindow(window, env, &whyWindow);
    StartToWindow(program, env, &whyProgram);
    // The same window with its texts in the program's interface typeface: the font the
    // program needs for its three languages is part of any window of it.
    const QStringList typeface{qvui::TouchFont(10).families().join(u',')};
    QString whyTypeface;
    std::vector<double> windowTimes, programTimes, windowPages, programPages, typefaceTimes, typefacePages;
    for (int k = 0; k < 15 && whyWindow.isEmpty() && whyProgram.isEmpty(); ++k) {
        windowTimes.push_back(StartToWindow(window, env, &whyWindow, &windowPages));
        programTimes.push_back(StartToWindow(program, env, &whyProgram, &programPages));
        if (whyTypeface.isEmpty()) typefaceTimes.push_back(StartToWindow(window, env, &whyTypeface, &typefacePages, typeface));
    }
    const double base = whyWindow.isEmpty() && !windowTimes.empty() ? Median(windowTimes) : -1;
    std::string windowNote = whyWindow.toStdString();
    if (base >= 0) windowNote = QStringLiteral("%1 pages touched").arg(Median(windowPages), 0, 'f', 0).toStdString();
    Record(minimal, base, NoTarget(), windowNote);
    const double inTypeface = whyTypeface.isEmpty() && !typefaceTimes.empty() ? Median(typefaceTimes) : -1;
    Record("minimal Qt window in the interface typeface", inTypeface, NoTarget(),
           inTypeface >= 0 ? QStringLiteral("%1 pages touched").arg(Median(typefacePages), 0, 'f', 0).toStdString()
                           : whyTypeface.toStdString());
    const double ms = whyProgram.isEmpty() && !programTimes.empty() ? Median(programTimes) : -1;
    std::string note = whyProgram.toStdString();
    if (ms >= 0 && base >= 0) {
        // The pages the program touches beyond the window's, at this machine's price of a first
        // touch: on a machine where that price is high it is most of the difference.
        const double extra = Median(programPages) - Median(windowPages);
        const double touch = FirstTouchMicroseconds();
        note = QStringLiteral("%1 pages touched, %2 more than the window; a first touch costs %3 us here, %4 ms in all")
                   .arg(Median(programPages), 0, 'f', 0)
                   .arg(extra, 0, 'f', 0)
                   .arg(touch, 0, 'f', 1)
                   .arg(extra * touch / 1000.0, 0, 'f', 1)
                   .toStdString();
        if (inTypeface > 0)
            note += QStringLiteral("; %1 x the window in the interface typeface").arg(ms / inTypeface, 0, 'f', 2).toStdString();
    }
    Record(label, ms, RatioOf(1.3, minimal), note);
}

} // namespace qvbench
