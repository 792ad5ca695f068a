#include "core/DbConnections.h"

#include "core/AppState.h"
#include "core/CoreHooks.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/Schema.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"

#include <QFileInfo>

namespace bas_common {

namespace {
const char* const kDefaultDbPassword = "Qv7#Rn4k";
}

QString FolderOf(const QString& path)
{
    const int i = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return i < 0 ? QString() : path.left(i + 1);
}

QString MainDbPath(const QString& path)
{
    const auto& s = qv::g();
    QString p = path;
    if (p.isEmpty()) p = sysPara::GetDbName();
    return p.isEmpty() ? s.gDataPath + u'/' + s.gMainDbFile : p;
}

bool ConnectMainDB(const QString& path)
{
    qv::g().gDbPath = MainDbPath(path);
    return ConnectDB(QString());
}

bool ConnectDB(const QString& path)
{
    auto& s = qv::g();
    const QString p = path.isEmpty() ? s.gDbPath : path;
    s.gDbFolder = FolderOf(p);
    if (!s.gConn) {
        // An empty file would open as an empty database; it is not one of ours.
        const QFileInfo file(p);
        if (file.isFile() && file.size() == 0) {
            qv::ui().ShowMsg(ExpandTextMarks(13005).replace(QStringLiteral("%s1"), p), qv::vbCritical, s.gLangCap305, 0);
            return false;
        }
        try {
            s.gConn = qv::OpenDatabase(p, qv::OpenMode::Existing);
        } catch (const qv::DbError&) {
            s.gConn.reset();
            qv::ui().ShowMsg(GetLangText(2106) + u' ' + p, qv::vbCritical, s.gLangCap305, 0);
            return false;
        }
    }
    if (!CheckDbVersion()) return false;
    // A database made by an earlier build of this version may carry views that read its columns
    // otherwise (a total that counts a charge twice): they are brought to the program's.
    try {
        qv::schema::SyncProgramSchema(*s.gConn);
    } catch (const qv::DbError& e) {
        qv::ui().ShowMsg(GetLangText(2106) + u' ' + p + u'\n' + e.message(), qv::vbCritical, s.gLangCap305, 0);
        return false;
    }
    sysPara::SaveDbName(p);
    return true;
}

bool CheckDbVersion()
{
    auto& s = qv::g();
    if (!s.gConn || !s.gConn->IsOpen()) return false;
    QString version;
    try {
        qv::Recordset rs =
            s.gConn->Query(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paraname='DB_VERSION' AND paratype='VER'"));
        version = rs.eof() ? QString() : rs[0].toString();
    } catch (const qv::DbError& e) {
        // Another workstation holding the file locked says nothing of the file: it is told as
        // the database error it is, not as a foreign or damaged file to be replaced.
        if (e.fault() == qv::DbFault::Busy) {
            ReportDbError(QStringLiteral("bas_common"), QStringLiteral("CheckDbVersion"), e, QString());
            return false;
        }
        // No settings table: some other SQLite file, or a damaged one. Said, so the user knows
        // why the location dialog comes.
        qv::ui().ShowMsg(ExpandTextMarks(13006).replace(QStringLiteral("%s1"), s.gConn->Path()), qv::vbCritical, s.gLangCap305,
                         0);
        return false;
    }
    // Exact and case-sensitive: the settings table compares without case, this test must not.
    if (version == s.gAppVersion) return true;
    ReportOtherDbVersion(s.gConn->Path(), version);
    return false;
}

void ReportOtherDbVersion(const QString& path, const QString& version)
{
    auto& s = qv::g();
    if (qv::coreHooks().RunDatabaseMigration.Installed()) {
        if (qv::ui().ShowMsg(ExpandTextMarks(2105), qv::vbYesNo | qv::vbQuestion, QString(), 0) != qv::vbYes) return;
        const QString migrated = qv::coreHooks().RunDatabaseMigration(path);
        if (!migrated.isEmpty()) {
            // The next start opens the converted file. Left on the old one, it would offer the
            // migration again, and a second run would empty the converted file and copy the old
            // data over whatever was entered there meanwhile.
            sysPara::SaveDbName(migrated);
            qv::ui().ShowMsg(GetLangText(4661), qv::vbInformation, QString(), 0);
        }
        qv::ui().EndProgram(0);
        return;
    }
    // No migration comes with this program: say plainly what was found, and the caller offers
    // the choice of another database.
    QString text = ExpandTextMarks(13007);
    text.replace(QStringLiteral("%s1"), path);
    text.replace(QStringLiteral("%s2"), version.trimmed().isEmpty() ? GetLangText(13008) : version);
    text.replace(QStringLiteral("%s3"), s.gAppVersion);
    qv::ui().ShowMsg(text, qv::vbExclamation, QString(), 0);
}

void OptimizeDB()
{
    auto& c = qv::g().gConn;
    if (!c || !c->IsOpen() || c->TransactionDepth() > 0) return;
    try {
        // Bounded, so the exit never waits on a full scan of a large table.
        c->Query(QStringLiteral("PRAGMA analysis_limit=1000"));
        c->Query(QStringLiteral("PRAGMA optimize"));
    } catch (const qv::DbError&) {}
}

void CloseDB()
{
    auto& c = qv::g().gConn;
    if (c) c->Close();
    c.reset();
}

namespace {
// Opens an existing database into the slot once; a slot already open stays as it is.
bool OpenOnce(std::unique_ptr<qv::IConnection>& slot, const QString& path)
{
    if (slot) return true;
    try {
        slot = qv::OpenDatabase(path, qv::OpenMode::Existing);
        return true;
    } catch (const qv::DbError&) {
        return false;
    }
}
} // namespace

bool OpenLangDB(const QString& path) { return OpenOnce(qv::g().gLangConn, path); }

bool OpenSysDB(const QString& path) { return OpenOnce(qv::g().gSysConn, path); }

void CloseLangDB()
{
    auto& c = qv::g().gLangConn;
    if (c) c->Close();
    c.reset();
}

void CloseSysDB()
{
    auto& c = qv::g().gSysConn;
    if (c) c->Close();
    c.reset();
}

QString GetDBPassword()
{
    return qv::registry::GetSetting(qv::g().gRegAppName, QStringLiteral("SETTINGS"), QStringLiteral("DB_PASSWORD"),
                                    QString::fromLatin1(kDefaultDbPassword));
}

} // namespace bas_common

namespace sysPara {

QString GetDbName()
{
    return qv::registry::GetSetting(qv::g().gRegAppName, QStringLiteral("SETTINGS"), QStringLiteral("DBNAME"));
}

void SaveDbName(const QString& path)
{
    qv::registry::SaveSetting(qv::g().gRegAppName, QStringLiteral("SETTINGS"), QStringLiteral("DBNAME"), path);
}

} // namespace sysPara
