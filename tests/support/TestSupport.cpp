/*
 * Gives each test a program state of its own and lets it act out the user and other workstations.
 * SetUp resets the globals and ties them to a temporary folder and the scripted user, a test then
 * asks for databases in memory or in a file, and TearDown resets the globals again. Scripted
 * answers are taken from the front of their queues, and an empty queue means a default or a
 * cancelled dialog. The workstation helpers use a second connection on their own thread; their
 * constructors wait until the lock is held or the attempt has failed, and the thread's error is
 * reported after joining.
 */
#include "support/TestSupport.h"

#include "core/Clock.h"
#include "core/CoreHooks.h"
#include "core/Registry.h"
#include "core/Schema.h"
#include "core/Screens.h"
#include "core/bas_common.h"
#include "rules/Money.h"

#include <QFile>
#include <ctime>
#include <future>

namespace qvtest {

QString DbSourceDir() { return QStringLiteral(QV_DB_SOURCE_DIR); }

int ScriptedInteraction::ShowMsg(const QString& message, int style, const QString& title, int)
{
    shown.push_back({message, style, title});
    if (!answers_.empty()) {
        const int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // The low three bits of a message box style hold the button set; icon flags lie above them.
    // Yes/No with a question icon is 4 + 32 = 36, and 36 & 7 is 4 again.
    const int buttons = style & 7;
    if (buttons == qv::vbYesNo) return qv::vbNo;
    if (buttons == qv::vbOKCancel) return qv::vbCancel;
    return qv::vbOK;
}

// A scripted cancel still overwrites both outputs, with empty texts, while an empty script leaves
// them untouched. Both count as asked.
bool ScriptedInteraction::AskLogin(const QString&, const QString&, QString& loginId, QString& password)
{
    ++loginsAsked;
    if (logins_.empty()) return false;
    const ScriptedEntry e = logins_.front();
    logins_.pop_front();
    loginId = e.a;
    password = e.b;
    return e.ok;
}

bool ScriptedInteraction::AskPassword(const QString& prompt, QString& password)
{
    passwordPrompts.push_back(prompt);
    if (passwords_.empty()) return false;
    const ScriptedEntry e = passwords_.front();
    passwords_.pop_front();
    password = e.a;
    return e.ok;
}

long ScriptedInteraction::PickLoginGroup(const std::vector<std::pair<long, QString>>& groups)
{
    groupsOffered.push_back(groups);
    if (groupPicks_.empty()) return 0;
    const long id = groupPicks_.front();
    groupPicks_.pop_front();
    return id;
}

// tryUnlock has to use up a scripted login on each call, as it does by going through AskLogin,
// because only the shrinking queue ends the loop after failed attempts.
void ScriptedInteraction::ShowLockScreen(const std::function<bool()>& tryUnlock)
{
    ++lockScreensShown;
    lastLockScreenUnlocked = false;
    while (!logins_.empty()) {
        if (tryUnlock()) {
            lastLockScreenUnlocked = true;
            return;
        }
    }
}

void QvTest::SetUp()
{
    // Everything below that needs a path builds it from this folder, so setup stops here if it
    // could not be made.
    ASSERT_TRUE(dir.isValid());
    // As a program that has the check rules does, whatever else of them the test calls.
    qv::rules::ProvideMoneySqlFunctions();
    qv::ResetAppState();
    qv::clock::SetOverride(std::nullopt);
    qv::registry::SetRootForTests(dir.path() + QStringLiteral("/registry"));
    qv::SetUserInteraction(&user);
    qv::coreHooks() = qv::CoreHooks();
    qv::screens().Clear();
    auto& s = qv::g();
    // This path ends in a slash and gDataPath does not; code that appends file names relies on the
    // difference.
    s.gAppPath = dir.path() + u'/';
    s.gDataPath = dir.path() + QStringLiteral("/data");
}

void QvTest::TearDown()
{
    // Runs before the fixture's members are destroyed, so no global keeps pointing at user or at a
    // path in the removed folder.
    qv::ResetAppState();
    qv::SetUserInteraction(nullptr);
    qv::coreHooks() = qv::CoreHooks();
    qv::screens().Clear();
    qv::registry::SetRootForTests(QString());
    qv::clock::SetOverride(std::nullopt);
}

void QvTest::OpenDatabases()
{
    auto& s = qv::g();
    // Each ":memory:" connection is a separate database that vanishes when closed. A test that
    // needs a second connection to the same data uses CreateMainDbFile.
    s.gConn = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
    qv::schema::BuildMainDatabase(*s.gConn, DbSourceDir());
    s.gLangConn = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
    qv::schema::BuildLangDatabase(*s.gLangConn, DbSourceDir());
    s.gSysConn = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
    // The system type is read here, so a test that wants another one sets it before this call.
    qv::schema::BuildSysDatabase(*s.gSysConn, DbSourceDir(), static_cast<int>(s.gSystemType));
    s.gCurrentSiteId = 1;
    s.gRepGroupId = 99;
}

QString QvTest::CreateMainDbFile(const QString& name)
{
    const QString path = dir.path() + u'/' + name;
    auto conn = qv::OpenDatabase(path, qv::OpenMode::Create);
    qv::schema::BuildMainDatabase(*conn, DbSourceDir());
    // Closed again and not kept in gConn: the caller opens the path itself.
    conn->Close();
    return path;
}

QString QvTest::ErrorLog() const
{
    QFile f(bas_common::ErrLogPath());
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

OtherWorkstation::OtherWorkstation(const QString& dbPath, QStringList statements, std::chrono::milliseconds delay)
{
    std::promise<void> locked;
    auto ready = locked.get_future();
    // The path and statements are captured as copies, since the thread can outlive the
    // constructor's arguments. A promise can only be moved, and setting it needs a mutable lambda.
    thread_ = std::thread([this, dbPath, statements, delay, locked = std::move(locked)]() mutable {
        bool signalled = false;
        try {
            auto conn = qv::OpenDatabase(dbPath, qv::OpenMode::Existing);
            // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first write,
            // after the constructor had returned.
            conn->Execute(QStringLiteral("BEGIN IMMEDIATE"));
            locked.set_value();
            signalled = true;
            std::this_thread::sleep_for(delay);
            for (const QString& sql : statements) conn->Execute(sql);
            conn->Execute(QStringLiteral("COMMIT"));
        } catch (const qv::DbError& e) {
            error_ = e.message();
        }
        // Releases the constructor when opening or locking failed. The flag is needed because
        // setting a promise twice throws.
        if (!signalled) locked.set_value();
    });
    ready.wait();
}

OtherWorkstation::~OtherWorkstation()
{
    // Waits out the delay, the statements and the commit. Only after the join may error_ be read
    // without a lock.
    thread_.join();
    EXPECT_TRUE(error_.isEmpty()) << "the other workstation failed: " << error_.toStdString();
}

ReadingWorkstation::ReadingWorkstation(const QString& dbPath, std::chrono::milliseconds longest)
{
    std::promise<void> reading;
    auto ready = reading.get_future();
    thread_ = std::thread([this, dbPath, longest, reading = std::move(reading)]() mutable {
        bool signalled = false;
        try {
            auto conn = qv::OpenDatabase(dbPath, qv::OpenMode::Existing);
            conn->Execute(QStringLiteral("BEGIN"));
            // A plain BEGIN takes no lock; this first read does, so the signal must come after it.
            conn->Query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
            reading.set_value();
            signalled = true;
            const auto until = std::chrono::steady_clock::now() + longest;
            while (!over_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            conn->Execute(QStringLiteral("COMMIT"));
        } catch (const qv::DbError& e) {
            error_ = e.message();
        }
        if (!signalled) reading.set_value();
    });
    ready.wait();
}

ReadingWorkstation::~ReadingWorkstation() { Release(); }

void ReadingWorkstation::Release()
{
    // The thread looks at this flag every 20 ms. A second call, such as the destructor's after an
    // explicit Release, finds nothing to join and returns.
    over_ = true;
    if (!thread_.joinable()) return;
    thread_.join();
    EXPECT_TRUE(error_.isEmpty()) << "the reading workstation failed: " << error_.toStdString();
}

// qgetenv gives an empty value for both an unset and an empty TZ, so hadZone_ records which it
// was. The C library keeps its own zone data, which tzset reloads.
LocalZoneScope::LocalZoneScope(const char* zone) : before_(qgetenv("TZ")), hadZone_(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", zone);
    tzset();
}

LocalZoneScope::~LocalZoneScope()
{
    if (hadZone_)
        qputenv("TZ", before_);
    else
        qunsetenv("TZ");
    tzset();
}

} // namespace qvtest
