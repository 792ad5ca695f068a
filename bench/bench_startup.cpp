// Start-up of qvane134 on the busy year, from process start to its first window, against the
// smallest Qt window started the same way (offscreen, same machine, same run).
#include "BenchTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace qvbench {

QString BusyYearPath();

namespace {

// Milliseconds from start to exit of one run; -1 when the program did not end by itself (it
// never showed a window, or failed).
double StartToWindow(const QString& program, const QProcessEnvironment& env, QString* why)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        *why = QStringLiteral("%1 did not show a window: %2")
                   .arg(QFileInfo(program).fileName(), QString::fromLocal8Bit(p.readAll()).left(200).simplified());
        return -1;
    }
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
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
    std::vector<double> windowTimes, programTimes;
    for (int k = 0; k < 15 && whyWindow.isEmpty() && whyProgram.isEmpty(); ++k) {
        windowTimes.push_back(StartToWindow(window, env, &whyWindow));
        programTimes.push_back(StartToWindow(program, env, &whyProgram));
    }
    const double base = whyWindow.isEmpty() && !windowTimes.empty() ? Median(windowTimes) : -1;
    Record(minimal, base, NoTarget(), whyWindow.toStdString());
    const double ms = whyProgram.isEmpty() && !programTimes.empty() ? Median(programTimes) : -1;
    Record(label, ms, RatioOf(1.3, minimal), whyProgram.toStdString());
}

} // namespace qvbench
