#include "core/Settings.h"

#include "core/AppState.h"
#include "core/DbConnections.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/SettingsCatalogue.h"
#include "core/Startup.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace bas_common {

namespace {

const QString kModule = QStringLiteral("bas_common");

struct LoadError {
    QString description;
};

// Applies every row of one settings table; the first row that does not convert stops the load.
void LoadTable(qv::settings::Table table, const QString& sql)
{
    auto& s = qv::g();
    Recordset rs = OpenRecordset(sql, {}, kModule, QStringLiteral("InitApp"));
    if (!rs.IsOpen()) throw LoadError{QStringLiteral("The settings could not be read.")};
    for (; !rs.eof(); rs.MoveNext()) {
        const QString type = rs[0].toString();
        const QString name = rs[1].toString();
        const qv::settings::Row* row = qv::settings::Find(table, type, name);
        if (!row || !row->atStartup) continue;
        // The current period counts only where periods are closed by hand.
        const bool isPeriod =
            table == qv::settings::Table::l_sysinfo && type == QLatin1String("STAT") && name == QLatin1String("CURRENT_PERIOD");
        if (isPeriod && !s.gManualPeriodClose) continue;
        QString error;
        if (!qv::settings::Apply(*row, rs[2], &error)) throw LoadError{error};
        if (isPeriod) GetBusinessDayRange();
    }
}

} // namespace

bool InitApp()
{
    auto& s = qv::g();
    try {
        GetSiteInfo();
        s.gSetupDone = false;
        s.gAmountFormat = QStringLiteral("###,###,##0.0");
        // Item names start in the first description language, as on the order screen: the bill
        // printed from the billing screen named the items in the second language, which no
        // screen had shown.
        s.gItemDescLang1 = true;
        LoadTable(qv::settings::Table::sysinfo, QStringLiteral("SELECT paratype, paraname, paravalue FROM sysinfo"));
        LoadTable(qv::settings::Table::l_sysinfo, QStringLiteral("SELECT paratype, paraname, paravalue FROM l_sysinfo"));

        Recordset rs = OpenRecordset(QStringLiteral("SELECT CompanyName FROM P_Company"), {}, kModule, QStringLiteral("InitApp"));
        if (!rs.IsOpen()) throw LoadError{QStringLiteral("The business name could not be read.")};
        if (!rs.eof()) s.gCompanyName = NVL(rs[0], Value(QString())).toString();

        if (s.gDbVersion != s.gAppVersion) {
            ReportOtherDbVersion(s.gDbPath, s.gDbVersion);
            return false;
        }
        LoadUdfLabels();
        LoadLangCaptions();
        return true;
    } catch (const LoadError& e) {
        qv::ui().ShowMsg(e.description, qv::vbExclamation, QString(), 0);
    } catch (const qv::DbError& e) {
        qv::ui().ShowMsg(e.message(), qv::vbExclamation, QString(), 0);
    }
    return false;
}

QDate GetAccountDate()
{
    auto& s = qv::g();
    if (s.gManualDayClose) {
        Recordset rs = OpenRecordset(
            QStringLiteral("SELECT paravalue FROM l_sysinfo WHERE paratype='SYS' AND paraname='CURRENT_ACCOUNT_DATE'"), {},
            kModule, QStringLiteral("GetAccountDate"));
        if (!rs.IsOpen() || rs.eof()) return qv::vb::DayZero();
        const Value v = rs[0];
        if (v.isNothing() || v.toString().trimmed().isEmpty())
            return s.gCurrentTime.isValid() ? s.gCurrentTime.date() : qv::vb::DayZero();
        const auto d = qv::vb::ParseDate(v.toString().trimmed());
        // An unreadable stored date counts as no date at all.
        return d ? d->date() : qv::vb::DayZero();
    }
    const QDate today = GetCurrentTime().date();
    return s.gAccountDatePrevDay ? today.addDays(-1) : today;
}

void GetBusinessDayRange()
{
    auto& s = qv::g();
    const QDate d = GetAccountDate();
    modMealPeriod::MealPeriodHours h;
    modMealPeriod::GetMealPeriodInfo(h, s.gCurrentPeriodId, d);
    s.gPeriodStart = modMealPeriod::At(d, h.fromTime);
    s.gPeriodNextDay = h.runsPastMidnight;
    s.gPeriodEnd = modMealPeriod::At(h.runsPastMidnight ? d.addDays(1) : d, h.toTime);
}

void SaveSysInfo(QString& paraType, QString& paraName, const QString& paraValue)
{
    paraType = paraType.toUpper();
    paraName = paraName.toUpper();
    // The look and the write are one transaction: a workstation that first saves the same
    // setting meanwhile is waited for and its row updated, where a second insert would be
    // refused and this value lost.
    RunInTransaction(kModule, QStringLiteral("SaveSysInfo"), [&] {
        const bool found = RecFound(QStringLiteral("SELECT 1 FROM sysinfo WHERE paratype=? AND paraname=?"), {paraType, paraName},
                                    QString(), QString());
        if (!found) {
            const long id = modDBRtn::GetPk(QStringLiteral("sysinfo"));
            if (id == 0) return false;
            QString sql = QStringLiteral("INSERT INTO sysinfo (id,paratype,paraname,paravalue,&s1) VALUES (?,?,?,?,&s2)");
            return modDBRtn::SaveRecord(sql, {Value(id), paraType, paraName, paraValue}, QString(), QString()).ok();
        }
        QString sql = QStringLiteral("UPDATE sysinfo SET paravalue=?,&s1 WHERE paratype=? AND paraname=?");
        return modDBRtn::SaveRecord(sql, {paraValue, paraType, paraName}, QString(), QString()).ok();
    });
}

} // namespace bas_common

namespace GeneralRoutines {

void updateSysPara(const QString& table, const QString& paraValue, const QString& paraType, const QString& paraName)
{
    const QString t = table.toLower();
    if (t != QLatin1String("sysinfo") && t != QLatin1String("l_sysinfo")) return;
    QString sql = QStringLiteral("UPDATE %1 SET paravalue=?,&s1 WHERE paratype=? AND paraname=?").arg(t);
    modDBRtn::SaveRecord(sql, {paraValue, paraType, paraName}, QStringLiteral("CommonRoutines"), QStringLiteral("updateSysPara"));
}

} // namespace GeneralRoutines
