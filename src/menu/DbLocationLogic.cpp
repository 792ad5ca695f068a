#include "menu/DbLocationLogic.h"

#include "core/AppState.h"
#include "core/DbConnections.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "menu/MenuHooks.h"

#include <QDir>
#include <QFileInfo>

namespace CommonRoutines {

namespace {

const QString kWsForm = QStringLiteral("frmEnterWorkstation");

// What the program ran on before OK: put back whole when the switch does not complete.
struct Previous {
    std::unique_ptr<qv::IConnection> conn;
    QString dbPath, dbFolder, dbName, dbVersion, siteName;
    double siteId = 0, repGroupId = 0;
    LoginState login;

    static Previous Take()
    {
        auto& s = qv::g();
        Previous p;
        p.conn = std::move(s.gConn);
        p.dbPath = s.gDbPath;
        p.dbFolder = s.gDbFolder;
        p.dbName = sysPara::GetDbName();
        p.dbVersion = s.gDbVersion;
        p.siteName = s.gSiteName;
        p.siteId = s.gCurrentSiteId;
        p.repGroupId = s.gRepGroupId;
        p.login = CaptureLoginState();
        return p;
    }

    // Closes whatever the switch opened and brings the previous state back.
    void PutBack(bool reloadSettings)
    {
        auto& s = qv::g();
        bas_common::CloseDB();
        s.gConn = std::move(conn);
        s.gDbPath = dbPath;
        s.gDbFolder = dbFolder;
        sysPara::SaveDbName(dbName);
        s.gDbVersion = dbVersion;
        s.gSiteName = siteName;
        s.gCurrentSiteId = siteId;
        s.gRepGroupId = repGroupId;
        RestoreLoginState(login);
        // The failed settings load overwrote part of the settings with the new file's rows.
        if (reloadSettings && s.gConn && s.gConn->IsOpen()) bas_common::InitApp();
        ShowLoginInfo();
    }

    // After a complete switch: the previous session ends on the database that holds it.
    void EndSession(bool sameSession)
    {
        auto& s = qv::g();
        if (conn && conn->IsOpen() && login.sessionId > 0 && !sameSession) {
            auto current = std::move(s.gConn);
            const LoginState now = CaptureLoginState();
            const double site = s.gCurrentSiteId, rep = s.gRepGroupId;
            s.gConn = std::move(conn);
            s.gCurrentSiteId = siteId;
            s.gRepGroupId = repGroupId;
            RestoreLoginState(login);
            Logoff(login.sessionId);
            bas_common::CloseDB();
            s.gConn = std::move(current);
            s.gCurrentSiteId = site;
            s.gRepGroupId = rep;
            RestoreLoginState(now);
        } else if (conn) {
            conn->Close();
            conn.reset();
        }
    }
};

} // namespace

WorkstationRecord LoadWorkstation()
{
    WorkstationRecord rec;
    rec.name = sysPara::GetWorkstationName();
    if (rec.name.isEmpty()) return rec;
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id FROM S_Workstation WHERE ComputerName=?"), {rec.name},
                                                 kWsForm, QStringLiteral("FormLoad"));
    if (rs.IsOpen() && !rs.eof()) {
        rec.isNew = false;
        rec.id = static_cast<long>(rs["id"].toInt());
    }
    return rec;
}

QString CleanWorkstationName(const QString& typed)
{
    QString out;
    for (QChar c : typed)
        if (!c.isSpace()) out += c;
    return out.toUpper().left(kWorkstationNameMax);
}

WorkstationSave SaveWorkstation(const WorkstationRecord& rec, const QString& typed, const QString& promptCaption)
{
    const QString name = CleanWorkstationName(typed);
    if (!bas_common::CheckRequired(promptCaption, qv::Value(name))) return WorkstationSave::Empty;
    const QString proc = QStringLiteral("cmdOkClick");
    bool taken;
    QString sql;
    qv::Params params;
    if (rec.isNew) {
        taken = bas_common::RecFound(QStringLiteral("SELECT 1 FROM S_Workstation WHERE ComputerName=?"), {name}, kWsForm, proc);
        sql = QStringLiteral("INSERT INTO S_Workstation (ComputerName,SiteID) VALUES (?,?)");
        params = {name, static_cast<long>(qv::g().gCurrentSiteId)};
    } else {
        taken = bas_common::RecFound(QStringLiteral("SELECT 1 FROM S_Workstation WHERE ComputerName=? AND id<>?"), {name, rec.id},
                                     kWsForm, proc);
        sql = QStringLiteral("UPDATE S_Workstation SET ComputerName=? WHERE id=?");
        params = {name, rec.id};
    }
    if (taken) {
        qv::ui().ShowMsg(bas_common::GetLangText(4249), qv::vbInformation, QString(), 0);
        return WorkstationSave::Taken;
    }
    // A name kept while its row was not written would part the workstation from its row (a
    // rename) or leave it without one, and its printers and sessions with it.
    // The row and the stored name go together: a name that cannot be stored leaves the row as it
    // was, or the next start would look for a workstation row that no longer carries its name.
    // The name is stored once the row is committed: stored before, a commit that failed (another
    // workstation still reading) left the settings with a name no row carries.
    const long session = qv::g().gSessionId;
    const QString renameSession = QStringLiteral("UPDATE P_Session SET WorkStationName=? WHERE id=? AND SessStatus='A'");
    bool storable = true;
    const bool written = bas_common::RunInTransaction(kWsForm, proc, [&] {
        if (bas_common::ExecuteSQL(sql, params, kWsForm, proc) != 0) return false;
        // The session in force is this workstation's under its new name: left under the old
        // one it would count as another user's (a backup, restore or compaction is refused),
        // and after a stop without logging off it would keep its employee out of his own
        // workstation as active elsewhere.
        if (!rec.isNew && session > 0 && bas_common::ExecuteSQL(renameSession, {name, session}, kWsForm, proc) != 0) return false;
        storable = qv::registry::Writable(qv::g().gExeName);
        return storable;
    });
    const bool stored = storable && written && sysPara::SaveWorkstationName(name);
    if (written && !stored) {
        // The settings would not take the name after all: the committed row goes back to the
        // name they keep.
        bas_common::RunInTransaction(kWsForm, proc, [&] {
            if (rec.isNew)
                return bas_common::ExecuteSQL(QStringLiteral("DELETE FROM S_Workstation WHERE ComputerName=?"), {name}, kWsForm,
                                              proc) == 0;
            return bas_common::ExecuteSQL(QStringLiteral("UPDATE S_Workstation SET ComputerName=? WHERE id=?"),
                                          {rec.name, rec.id}, kWsForm, proc) == 0 &&
                   (session <= 0 || bas_common::ExecuteSQL(renameSession, {rec.name, session}, kWsForm, proc) == 0);
        });
    }
    if (!storable || (written && !stored)) qv::ui().ShowMsg(bas_common::GetLangText(4268), qv::vbExclamation, QString(), 0);
    return stored ? WorkstationSave::Saved : WorkstationSave::Failed;
}

DbLocationLogic::OkResult DbLocationLogic::Ok(const QString& path)
{
    return Ok(path, [] { return menu::hooks().InitSystem(); });
}

QString DbLocationLogic::PathAtLoad() { return sysPara::GetDbName(); }

void DbLocationLogic::FileChosen(const QString& path)
{
    chosenPath_ = path;
    chosenFolder_ = bas_common::FolderOf(path);
}

QString DbLocationLogic::ExistingFile(const QString& typedPath)
{
    // A path typed without its folder names a file of the working folder; it is held with that
    // folder, so gDbFolder names the database's folder (the logos and floor-plan pictures lie
    // there) and the registry path still finds the file at the next start from elsewhere.
    QString path = typedPath.trimmed();
    if (path.isEmpty()) return QString();
    path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return QFileInfo(path).isFile() ? path : QString();
}

DbLocationLogic::OkResult DbLocationLogic::Ok(const QString& typedPath, const std::function<bool()>& initSystem)
{
    const QString path = ExistingFile(typedPath);
    if (path.isEmpty()) {
        qv::ui().ShowMsg(bas_common::GetLangText(3937), qv::vbExclamation, QString(), 0);
        return OkResult::FileMissing;
    }
    auto& s = qv::g();
    Previous prev = Previous::Take();
    const bool sameFile =
        !prev.dbPath.isEmpty() && QFileInfo(prev.dbPath).canonicalFilePath() == QFileInfo(path).canonicalFilePath();

    if (!bas_common::ConnectMainDB(path)) {
        prev.PutBack(false);
        return OkResult::OpenFailed;
    }
    // The login's session row and audit stamps belong to the new file's site.
    bas_common::GetSiteInfo();

    if (showLogin_) {
        // Nobody is logged in on the new file yet; a login there never resumes a session
        // number of the previous file.
        // On the same file the session rules see the previous session: its employee resumes
        // it, another employee is refused until that session is logged off.
        RestoreLoginState(LoginState{});
        if (!GetLogin(false)) {
            prev.PutBack(false);
            return OkResult::LoginFailed;
        }
    } else {
        RestoreLoginState(LoginState{});
    }

    const bool initialised = initSystem ? initSystem() : bas_common::InitApp();
    const bool resumedPrevious = sameFile && prev.login.sessionId > 0 && s.gSessionId == prev.login.sessionId;
    if (!initialised) {
        if (showLogin_ && !resumedPrevious) Logoff(0);
        prev.PutBack(true);
        return OkResult::InitFailed;
    }

    prev.EndSession(resumedPrevious);
    s.gDbPath = path;
    s.gDbFolder = bas_common::FolderOf(path);
    ShowLoginInfo();
    return OkResult::Switched;
}

} // namespace CommonRoutines
