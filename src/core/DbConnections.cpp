#include "core/DbConnections.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/UserInteraction.h"

namespace bas_common {

namespace {
const char* const kDefaultDbPassword = "Qv7#Rn4k";
}

QString FolderOf(const QString& path)
{
    const int i = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return i < 0 ? QString() : path.left(i + 1);
}

bool ConnectMainDB(const QString& path)
{
    auto& s = qv::g();
    QString p = path;
    if (p.isEmpty()) p = sysPara::GetDbName();
    if (p.isEmpty())
        s.gDbPath = s.gDataPath + u'/' + s.gMainDbFile;
    else
        s.gDbPath = p;
    return ConnectDB(QString());
}

bool ConnectDB(const QString& path)
{
    auto& s = qv::g();
    const QString p = path.isEmpty() ? s.gDbPath : path;
    s.gDbFolder = FolderOf(p);
    if (!s.gConn) {
        try {
            s.gConn = qv::OpenDatabase(p, qv::OpenMode::Existing);
        } catch (const qv::DbError&) {
            s.gConn.reset();
            qv::ui().ShowMsg(GetLangText(2106) + u' ' + p, qv::vbCritical, s.gLangCap305, 0);
            return false;
        }
    }
    if (!CheckDbVersion()) return false;
    sysPara::SaveDbName(p);
    return true;
}

bool CheckDbVersion()
{
    auto& s = qv::g();
    if (!s.gConn || !s.gConn->IsOpen()) return false;
    try {
        qv::Recordset rs =
            s.gConn->Query(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paraname='DB_VERSION' AND paratype='VER'"));
        const QString version = rs.eof() ? QString() : rs[0].toString();
        // Exact and case-sensitive: the settings table compares without case, this test must not.
        return version == s.gAppVersion;
    } catch (const qv::DbError&) {
        return false;
    }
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
