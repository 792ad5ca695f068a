/*
 * Fills the shared state qv::g() at start-up, opens the databases from it and purges old rows at
 * exit. InitProductVars sets the product constants and file names, and InitDataPath sets the
 * folders; the paths built in LoadSysPara and PreOpenDatabases depend on those names. LoadSysPara
 * then opens the language, system and main databases in that order, and ExitApp closes them after
 * the purge. The language index goes from the registry into the state and back again at exit, but
 * only while gLanguageVersion is 1.
 */
#include "core/Startup.h"

#include "core/AppState.h"
#include "core/DbConnections.h"
#include "core/LangText.h"
#include "core/OpenAhead.h"
#include "core/Registry.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modSQLConv.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace QuorvaneVar {

void InitProductVars()
{
    auto& s = qv::g();
    s.gSystemType = QV_SYSTEM_TYPE;
    s.gAppVersion = QStringLiteral("R1.3.4");
    s.gMainDbFile = QStringLiteral("Quorvane134.mdb");
    s.gRegAppName = QStringLiteral("Quorvane");
    // gRegAppName must be set before this read, as it names the registry application. An absent
    // value gives 0, which leaves the stored LANG index unread and unwritten.
    s.gLanguageVersion = sysPara::RegistryNumber(s.gRegAppName, QStringLiteral("1.3.4"), QStringLiteral("LanguageVersion"), 0);
    SetDbFileNames();
}

// Needs gSystemType to be set already, since it selects the system database.
void SetDbFileNames()
{
    auto& s = qv::g();
    s.gBuildNo = QStringLiteral("1520");
    s.gLangDbFile = QStringLiteral("qvLang.mdb");
    switch (s.gSystemType) {
    case qv::enDineIn: s.gSysDbFile = QStringLiteral("qvdnSys.mdb"); break;
    case qv::enQuickService: s.gSysDbFile = QStringLiteral("qvqsSys.mdb"); break;
    case qv::enReservation: s.gSysDbFile = QStringLiteral("qvSys.mdb"); break;
    // The empty name marks a system type without a system database: PreOpenDatabases leaves it out
    // and LoadSysPara stops the program on it.
    default: s.gSysDbFile.clear(); break;
    }
    s.gVersionText = QStringLiteral("1.3.4");
}

} // namespace QuorvaneVar

namespace bas_common {

void InitDataPath()
{
    auto& s = qv::g();
    // A path set beforehand is kept. The slash is added because applicationDirPath gives the
    // folder without one.
    if (s.gAppPath.isEmpty() && QCoreApplication::instance()) s.gAppPath = QCoreApplication::applicationDirPath() + u'/';
    s.gDataPath = GetAppFilePath(QStringLiteral("data"));
    s.gApptInterval = 30;
    s.gInetConnectTimeout = 60;
}

void GetSiteInfo()
{
    auto& s = qv::g();
    Recordset rs =
        OpenRecordset(QStringLiteral("SELECT SourceSiteID, SiteName, RepGroupID FROM S_SiteInfo WHERE CurrentSite <> 0"), {},
                      QStringLiteral("bas_common"), QStringLiteral("GetSiteInfo"));
    // A failed query and a database without a current site end alike. The return keeps the row
    // from being read should the installed EndProgram come back.
    if (!rs.IsOpen() || rs.eof()) {
        qv::ui().ShowMsg(GetLangText(4515), qv::vbExclamation, QString(), 0);
        qv::ui().EndProgram(1);
        return;
    }
    s.gCurrentSiteId = static_cast<float>(rs[0].toDouble());
    s.gSiteName = rs[1].toString();
    s.gRepGroupId = static_cast<float>(rs[2].toDouble());
}

void InitCodeArrays()
{
    auto& s = qv::g();
    s.gItemTypeCode = {QStringLiteral("C"), QStringLiteral("G"), QStringLiteral("F"),
                       QStringLiteral("B"), QStringLiteral("P"), QStringLiteral("M")};
    s.gRecStatusCode = {QStringLiteral("A"), QStringLiteral("I")};
    s.gShowPriceModeCode = {QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("Q")};
    // Read under gExeName, which must be set by now.
    s.gWorkstationName = sysPara::GetWorkstationName();
}

} // namespace bas_common

namespace sysPara {

namespace {
const QString kSettings = QStringLiteral("SETTINGS");
const QString kModule = QStringLiteral("SysPara");
} // namespace

long RegistryNumber(const QString& app, const QString& section, const QString& key, long def)
{
    // Surrounding blanks are dropped and the rest must be a number as a whole: " 12 " gives 12,
    // while "12a", an empty text or a value too large for a long gives def.
    const QString text = qv::registry::GetSetting(app, section, key).trimmed();
    bool ok = false;
    const long v = text.toLong(&ok);
    return ok ? v : def;
}

QString GetWorkstationName() { return qv::registry::GetSetting(qv::g().gExeName, kSettings, QStringLiteral("WORKSTATION_NAME")); }

bool SaveWorkstationName(const QString& name)
{
    // The write comes first, so that a failure leaves the name in use equal to the stored one.
    if (!qv::registry::SaveSetting(qv::g().gExeName, kSettings, QStringLiteral("WORKSTATION_NAME"), name)) return false;
    qv::g().gWorkstationName = name;
    return true;
}

long getDefaultVenueId()
{
    const long id = RegistryNumber(qv::g().gExeName, kSettings, QStringLiteral("VENUE"), 0);
    // The stored id may name a venue that has since been removed or made inactive, so it is
    // checked on each call. With nothing stored the id is 0, and both outcomes return 0.
    const bool found = bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Venue WHERE rec_status='A' AND id=?"),
                                            {qv::Value(id)}, kModule, QStringLiteral("getDefaultVenueId"));
    return found ? id : 0;
}

void SaveDefaultVenue(long venueId)
{
    qv::registry::SaveSetting(qv::g().gExeName, kSettings, QStringLiteral("VENUE"), QString::number(venueId));
    qv::g().gDefaultVenueId = venueId;
}

bool LoadSysPara()
{
    auto& s = qv::g();
    // Opened first because the message for a missing system database takes its text from
    // GetLangText. A failure here therefore ends the program without a message.
    if (!bas_common::OpenLangDB(bas_common::GetAppFilePath(s.gLangDbFile))) {
        qv::ui().EndProgram(1);
        return false;
    }
    const QString sysPath = bas_common::GetAppFilePath(s.gSysDbFile);
    // The order of the tests matters: OpenSysDB is tried only with a file name that is set and a
    // file that exists.
    if (s.gSysDbFile.isEmpty() || !QFileInfo::exists(sysPath) || !bas_common::OpenSysDB(sysPath)) {
        // Nothing works without the menu and role tables: say which file is missing and stop.
        qv::ui().ShowMsg(bas_common::GetLangText(2107) + u' ' + sysPath, qv::vbCritical, s.gLangCap305, 0);
        qv::ui().EndProgram(1);
        return false;
    }
    bas_common::InitCodeArrays();
    if (s.gLanguageVersion == 1) s.gLangIndex = RegistryNumber(s.gExeName, kSettings, QStringLiteral("LANG"), 0);
    // Unlike the two databases above, a main database that fails to connect does not end the
    // program here; the caller gets false and decides.
    return bas_common::ConnectMainDB(s.gDbPath);
}

void PreOpenDatabases()
{
    // Both must run before the paths are put together: the first sets the file names, the second
    // fills in an empty gAppPath.
    QuorvaneVar::InitProductVars();
    bas_common::InitDataPath();
    const auto& s = qv::g();
    QStringList paths{bas_common::GetAppFilePath(s.gLangDbFile)};
    if (!s.gSysDbFile.isEmpty()) paths << bas_common::GetAppFilePath(s.gSysDbFile);
    paths << bas_common::MainDbPath(s.gDbPath);
    qv::PreOpenDatabases(paths);
}

void Housekeeping()
{
    // Gives SQL text, not a number: the age is worked out by the database for each row. The column
    // name goes into the statement as it stands, so pass only fixed names.
    auto ageInDays = [](const QString& column) {
        return modSQLConv::SQLDateDiff(modSQLConv::SQLDatePartCode(4), column, modSQLConv::SQLNow());
    };
    // The retention is a count of days: anything but a plain non-negative number leaves the log alone.
    const QString days = qv::g().gApptUploadLogRetentionDays.trimmed();
    bool ok = !days.isEmpty();
    // isDigit also accepts the digits of other scripts, hence the ASCII test. A sign, a point or a
    // blank inside the text clears ok as well.
    for (const QChar c : days) ok = ok && c.isDigit() && c.unicode() < 128;
    // toLongLong clears ok again when the digits overflow, so a huge number skips the purge too.
    // With "30", a row aged 31 days goes and one aged 30 stays.
    const long long limit = ok ? days.toLongLong(&ok) : 0;
    if (ok)
        bas_common::ExecuteSQL(QStringLiteral("DELETE FROM Internet_log WHERE ") + ageInDays(QStringLiteral("LogDate")) +
                                   QStringLiteral(" > ?"),
                               {qv::Value(limit)}, kModule, QStringLiteral("Housekeeping"));
    // Runs with its fixed limit even when the log purge above was skipped.
    bas_common::ExecuteSQL(QStringLiteral("DELETE FROM P_Session WHERE ") + ageInDays(QStringLiteral("LoginTime")) +
                               QStringLiteral(" > 30"),
                           {}, kModule, QStringLiteral("Housekeeping"));
}

void ExitApp()
{
    // The purge and OptimizeDB come before CloseDB because they work on the main database while it
    // is still connected.
    Housekeeping();
    bas_common::OptimizeDB();
    bas_common::CloseDB();
    bas_common::CloseLangDB();
    bas_common::CloseSysDB();
    const auto& s = qv::g();
    if (s.gLanguageVersion == 1)
        qv::registry::SaveSetting(s.gExeName, kSettings, QStringLiteral("LANG"), QString::number(s.gLangIndex));
}

} // namespace sysPara
