// Writes the databases the program is delivered with, from the sources under db/:
// the language database, the three system databases and, unless it exists, the main database.
// With --demo or --busy-year it writes a main database holding the demo restaurant (and its
// busy year) instead.
#include "DemoData.h"
#include "core/Db.h"
#include "core/Schema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <functional>

namespace {

// Builds into a temporary file and renames it, so a failed build never leaves half a database.
bool Build(const QString& target, const std::function<void(qv::IConnection&)>& fill)
{
    const QString tmp = target + QStringLiteral(".tmp");
    // Clears what an interrupted run may have left, so the build starts from a new file and not on
    // top of old tables.
    QFile::remove(tmp);
    try {
        auto conn = qv::OpenDatabase(tmp, qv::OpenMode::Create);
        fill(*conn);
        // Closed inside the try, so an error on closing counts as a failed build too, and before
        // the rename below, since Windows does not rename a file that is still open.
        conn->Close();
    } catch (const qv::DbError& e) {
        std::fprintf(stderr, "qvdbgen: %s: %s\n", qPrintable(target), qPrintable(e.message()));
        QFile::remove(tmp);
        return false;
    }
    // QFile::rename does not overwrite, so the old database has to go first. This point is reached
    // only once fill and Close have both succeeded; a failed build leaves the old file as it was.
    QFile::remove(target);
    if (!QFile::rename(tmp, target)) {
        std::fprintf(stderr, "qvdbgen: cannot write %s\n", qPrintable(target));
        return false;
    }
    return true;
}

bool IsDigits(const QString& s)
{
    // The loop below would accept an empty string, having no character to refuse, so an empty
    // login or password is turned down here.
    if (s.isEmpty()) return false;
    for (QChar ch : s)
        if (!ch.isDigit()) return false;
    return true;
}

} // namespace

// Three modes, tried in this order: --check, then --demo or --busy-year, then the delivery build;
// the first that applies returns. Exit code 0 is success, 1 work that failed, 2 arguments main
// refuses itself.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Generates the Quorvane databases."));
    p.addHelpOption();
    p.addOption({QStringLiteral("source"), QStringLiteral("The db/ source folder."), QStringLiteral("dir")});
    p.addOption({QStringLiteral("out"), QStringLiteral("The program folder to write into."), QStringLiteral("dir")});
    p.addOption({QStringLiteral("check"), QStringLiteral("Only check the text catalogues.")});
    p.addOption({QStringLiteral("replace-main"), QStringLiteral("Write data/Quorvane134.mdb even when it exists.")});
    p.addOption({QStringLiteral("admin-login"), QStringLiteral("Login id of the delivered super user (digits; default 1)."),
                 QStringLiteral("id"), QStringLiteral("1")});
    p.addOption({QStringLiteral("admin-password"), QStringLiteral("Password of the delivered super user (digits; default 1234)."),
                 QStringLiteral("password"), QStringLiteral("1234")});
    p.addOption({QStringLiteral("demo"), QStringLiteral("Write the demo restaurant into this main database file."),
                 QStringLiteral("file")});
    p.addOption({QStringLiteral("busy-year"),
                 QStringLiteral("Write the demo restaurant with a busy year of business into this main database file."),
                 QStringLiteral("file")});
    p.addOption({QStringLiteral("force"), QStringLiteral("With --demo or --busy-year: write over an existing file.")});
    p.addOption({QStringLiteral("seed"), QStringLiteral("Seed of the generated data (default 20260101)."), QStringLiteral("n"),
                 QStringLiteral("20260101")});
    p.addOption({QStringLiteral("today"), QStringLiteral("Business day the data ends on, yyyy-MM-dd (default: today)."),
                 QStringLiteral("date")});
    p.addOption({QStringLiteral("now"),
                 QStringLiteral("Time of today the business is in progress at, HH:mm (default: the current time)."),
                 QStringLiteral("time")});
    p.addOption({QStringLiteral("days"), QStringLiteral("Days of history before today (default 365)."), QStringLiteral("n"),
                 QStringLiteral("365")});
    p.addOption({QStringLiteral("scale"), QStringLiteral("Share of a busy year's volume (default 1)."), QStringLiteral("x"),
                 QStringLiteral("1")});
    // Handles --help and unknown options itself by ending the process, so the code below sees only
    // options declared above.
    p.process(app);

    const QString src = p.value(QStringLiteral("source"));
    const QString out = p.value(QStringLiteral("out"));
    if (src.isEmpty()) {
        std::fprintf(stderr, "qvdbgen: --source is required\n");
        return 2;
    }

    // Reads both catalogue folders and drops the rows; only success or the error counts. It comes
    // before the other argument checks, so it needs --source alone. A failure in lang stops the
    // test before lang/rpt is read.
    if (p.isSet(QStringLiteral("check"))) {
        std::vector<qv::schema::LangRow> sysRows, rptRows;
        QString error;
        if (!qv::schema::ReadCatalogues(src + QStringLiteral("/lang"), sysRows, &error) ||
            !qv::schema::ReadCatalogues(src + QStringLiteral("/lang/rpt"), rptRows, &error)) {
            std::fprintf(stderr, "qvdbgen: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    const QString adminLogin = p.value(QStringLiteral("admin-login"));
    const QString adminPassword = p.value(QStringLiteral("admin-password"));
    // Checked ahead of both writing modes, so a bad value stops the run before a file is touched.
    // "1234" passes; "", "12a" and "123456789" do not.
    if (!IsDigits(adminLogin) || adminLogin.size() > 8 || !IsDigits(adminPassword) || adminPassword.size() > 8) {
        std::fprintf(stderr, "qvdbgen: --admin-login and --admin-password take 1 to 8 digits (the login pad's)\n");
        return 2;
    }
    if (p.isSet(QStringLiteral("demo")) || p.isSet(QStringLiteral("busy-year"))) {
        // With both options given, --busy-year wins and the file named by --demo is ignored.
        const bool year = p.isSet(QStringLiteral("busy-year"));
        const QString file = p.value(year ? QStringLiteral("busy-year") : QStringLiteral("demo"));
        qvdbgen::Options o;
        bool okSeed = false, okDays = false, okScale = false;
        // The parser's default texts replace the defaults of Options for seed, days and scale, so
        // a changed default has to be changed in both places.
        o.seed = p.value(QStringLiteral("seed")).toULongLong(&okSeed);
        o.days = p.value(QStringLiteral("days")).toInt(&okDays);
        o.scale = p.value(QStringLiteral("scale")).toDouble(&okScale);
        // Left invalid when the option is absent, which Options takes as the current date; the
        // same holds for now and the current time.
        if (p.isSet(QStringLiteral("today"))) o.today = QDate::fromString(p.value(QStringLiteral("today")), Qt::ISODate);
        if (p.isSet(QStringLiteral("now"))) o.now = QTime::fromString(p.value(QStringLiteral("now")), QStringLiteral("HH:mm"));
        // An invalid date or time is an error only if its option was given. Zero days is allowed,
        // a scale of 0 is not, and 3660 and 10 are still accepted.
        if (!okSeed || !okDays || o.days < 0 || o.days > 3660 || !okScale || o.scale <= 0 || o.scale > 10 ||
            (p.isSet(QStringLiteral("today")) && !o.today.isValid()) || (p.isSet(QStringLiteral("now")) && !o.now.isValid())) {
            std::fprintf(stderr,
                         "qvdbgen: --seed, --days (0-3660), --scale (0-10], --today (yyyy-MM-dd) or --now (HH:mm) is not valid\n");
            return 2;
        }
        o.adminLogin = adminLogin;
        o.adminPassword = adminPassword;
        QElapsedTimer timer;
        timer.start();
        QString error;
        qvdbgen::Outcome outcome;
        // pictureFolder stays empty here, so WriteDatabase puts the pictures beside the database
        // file.
        if (!qvdbgen::WriteDatabase(file, src, year, p.isSet(QStringLiteral("force")), o, &error, &outcome)) {
            std::fprintf(stderr, "qvdbgen: %s\n", qPrintable(error));
            return 1;
        }
        int64_t total = 0;
        // QMap iterates in key order, so the tables print sorted by name.
        for (auto it = outcome.rows.cbegin(); it != outcome.rows.cend(); ++it) {
            std::printf("%-24s %10lld\n", qPrintable(it.key()), static_cast<long long>(it.value()));
            total += it.value();
        }
        for (const QString& w : std::as_const(outcome.waiting)) std::printf("not yet: %s\n", qPrintable(w));
        std::printf("%s: %lld rows in %.1f s\n", qPrintable(file), static_cast<long long>(total), timer.elapsed() / 1000.0);
        return 0;
    }
    if (out.isEmpty()) {
        std::fprintf(stderr, "qvdbgen: --out is required\n");
        return 2;
    }
    // mkpath makes missing parents too, so this also creates the --out folder itself.
    QDir().mkpath(out + QStringLiteral("/data"));

    bool ok = Build(out + QStringLiteral("/qvLang.mdb"), [&](qv::IConnection& c) { qv::schema::BuildLangDatabase(c, src); });
    // The first failure ends the loop and, through ok, skips the main database; files already
    // renamed into place stay.
    for (int type = 0; type <= 2 && ok; ++type) {
        ok = Build(out + u'/' + qv::schema::SysDbFileName(type),
                   [&](qv::IConnection& c) { qv::schema::BuildSysDatabase(c, src, type); });
    }
    const QString mainDb = out + QStringLiteral("/data/Quorvane134.mdb");
    // Keeping an existing main database is not a failure: ok stays true and the exit code is 0,
    // though the language and system databases were rebuilt.
    if (ok && (p.isSet(QStringLiteral("replace-main")) || !QFile::exists(mainDb))) {
        ok = Build(mainDb, [&](qv::IConnection& c) {
            qv::schema::BuildMainDatabase(c, src);
            qvdbgen::AddSuperUser(c, adminLogin, adminPassword);
        });
    }
    return ok ? 0 : 1;
}
