/*
 * Moves the stored business date and the current meal period. Both are text rows of l_sysinfo,
 * written by compare-and-set inside a transaction, so of two workstations acting on the same old
 * value one wins. The day close and its revert read the date row before their dialog opens and
 * hand that text to the write. The period goes through one change routine whether a user or the
 * clock starts it, and the table resets commit with it. Results go into the shared state behind
 * qv::g() and reach the screen through menu::hooks().
 */
#include "menu/DayClose.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/Settings.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/MenuHooks.h"
#include "rules/NoShow.h"

#include <optional>

namespace {

const QString kCommon = QStringLiteral("CommonRoutines");
const QString kSys = QStringLiteral("SysFunction");

int Ask(const QString& text, int style) { return qv::ui().ShowMsg(text, style, QString(), 0); }
void Msg(long textNo, int style) { Ask(bas_common::GetLangText(textNo), style); }

// One settings row of l_sysinfo as stored; nullopt when the row is missing.
std::optional<QString> StoredSetting(const QString& type, const QString& name, const QString& proc)
{
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT paravalue FROM l_sysinfo WHERE paratype=? AND paraname=?"), {type, name}, kCommon, proc);
    // A query that did not open gives the same answer as a missing row.
    if (!rs.IsOpen() || rs.eof()) return std::nullopt;
    // A null value comes back as an empty string. The update in CompareAndSet folds null the same
    // way, so such a row still compares equal.
    return rs[0].isNothing() ? QString() : rs[0].toString();
}

// Changed means the row no longer held the expected text and was left alone; Failed means the
// database gave no id or refused the write.
enum class Write { Done, Changed, Failed };

// Writes the settings row only while it still holds `shown` (nullopt: the row was missing, so
// it is inserted); a row another workstation changed in between is left alone.
Write CompareAndSet(const QString& type, const QString& name, const std::optional<QString>& shown, const QString& value,
                    const QString& module, const QString& proc)
{
    // The caller saw no row, so a row found now was inserted by someone else since and must not be
    // doubled.
    if (!shown) {
        if (StoredSetting(type, name, proc)) return Write::Changed;
        const long id = modDBRtn::GetPk(QStringLiteral("l_sysinfo"));
        if (id <= 0) return Write::Failed;
        QString sql = QStringLiteral("INSERT INTO l_sysinfo (id,paratype,paraname,paravalue,&s1) VALUES (?,?,?,?,&s2)");
        return modDBRtn::SaveRecord(sql, {id, type, name, value}, module, proc).ok() ? Write::Done : Write::Failed;
    }
    // The old value is tested in the WHERE clause, so test and write are one statement. If the
    // dialog started from 2024/03/05 and another workstation has since stored 2024/03/06, no row
    // matches and the result is Changed.
    QString sql =
        QStringLiteral("UPDATE l_sysinfo SET paravalue=?,&s1 WHERE paratype=? AND paraname=? AND COALESCE(paravalue,'')=?");
    const auto saved = modDBRtn::SaveRecord(sql, {value, type, name, *shown}, module, proc);
    if (!saved.ok()) return Write::Failed;
    return saved.rows == 1 ? Write::Done : Write::Changed;
}

// The account date written by the day close and its revert, in one transaction with `before`,
// which gives 0 to go on, else the text that refuses the change (-1: a failed write).
bool WriteAccountDate(const std::optional<QString>& shown, const QDate& date, const QString& proc,
                      const std::function<long()>& before)
{
    // Starts as Failed, so a transaction that stops before the write is reported as a failure.
    Write result = Write::Failed;
    long refusal = 0;
    const bool committed = bas_common::RunInTransaction(kCommon, proc, [&] {
        // The check and the deletes run ahead of the date write; a non-zero answer abandons the
        // transaction with the date untouched.
        if (before && (refusal = before()) != 0) return false;
        result = CompareAndSet(QStringLiteral("SYS"), QStringLiteral("CURRENT_ACCOUNT_DATE"), shown,
                               date.toString(QStringLiteral("yyyy/MM/dd")), kCommon, proc);
        return result == Write::Done;
    });
    // A commit that fails undoes the write made before it: the date has not moved.
    if (result == Write::Done && !committed) result = Write::Failed;
    // Messages wait until the transaction has ended, so no open dialog holds it. A refusal of 4047
    // is shown here; -1 passes on with the result still Failed and shows 91105.
    if (refusal > 0) {
        Msg(refusal, qv::vbExclamation);
        return false;
    }
    if (result == Write::Changed) Msg(96003, qv::vbExclamation);
    if (result == Write::Failed) Msg(91105, qv::vbExclamation);
    return result == Write::Done;
}

// Also runs after a cancelled date dialog. With periods closed by hand the business day range is
// read again here; otherwise the refresh is left to the clock display hook.
void AfterDateChange(bool showPeriod)
{
    const auto& s = qv::g();
    menu::hooks().ShowAccountDate(bas_common::GetAccountDate());
    if (s.gManualPeriodClose) {
        bas_common::GetBusinessDayRange();
        if (showPeriod) CommonRoutines::ShowCurrentMealPeriod();
    } else {
        menu::hooks().DisplayCurrentTime();
    }
}

// Columns of the outer table are written as P_Check.id, so the same text works as the condition of
// the delete on P_Check and inside the subqueries that pick its lines.
const QString kUnlinkedOpenChecks = QStringLiteral(
    "CheckType='D' AND CheckStatus='O' AND NOT EXISTS (SELECT 1 FROM P_ResTableCheck WHERE P_ResTableCheck.CheckID=P_Check.id) "
    "AND NOT EXISTS (SELECT 1 FROM P_Payment WHERE P_Payment.CheckID=P_Check.id)");

// Used before the date dialog and again inside the day close's transaction, so both tests apply
// the same rule.
bool OpenDineInCheckFound()
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Check WHERE CheckStatus='O' AND CheckType='D'"), {}, kCommon,
                                QStringLiteral("ValidPeriodClose"));
}

// Ticks of the clock without a meal period, since the last message.
int gMissedTicks = 0;

// AlreadyDone means another workstation's write came first. The clock accepts that as success,
// while a close by hand counts it as not done.
enum class PeriodChange { Done, AlreadyDone, Failed };

PeriodChange ChangePeriod(long periodId, const std::optional<QString>& shown)
{
    const auto& s = qv::g();
    const QString proc = QStringLiteral("ClosePeriod");
    Write written = Write::Failed;
    const bool ok = bas_common::RunInTransaction(kSys, proc, [&] {
        // The clock passes the text it read, so a change made since then makes it lose. Without
        // one, the row is read inside the transaction and replaced whatever it holds, or inserted
        // when missing.
        if (shown) {
            written = CompareAndSet(QStringLiteral("STAT"), QStringLiteral("CURRENT_PERIOD"), shown, QString::number(periodId),
                                    kSys, proc);
        } else {
            const auto now = StoredSetting(QStringLiteral("STAT"), QStringLiteral("CURRENT_PERIOD"), proc);
            written = CompareAndSet(QStringLiteral("STAT"), QStringLiteral("CURRENT_PERIOD"), now, QString::number(periodId),
                                    kSys, proc);
        }
        // The tables are touched only after this workstation's own write of the period, which
        // keeps a losing workstation from resetting them a second time.
        if (written != Write::Done) return false;
        if (!s.gResTableStatResetByPeriod) return true;
        // A table with an open check keeps its status: its guests are still there.
        QString reset = QStringLiteral(
            "UPDATE P_Tables SET TableStatus=NULL,&s1 WHERE NOT EXISTS (SELECT 1 FROM P_ResTableCheck l JOIN P_Check c "
            "ON c.id=l.CheckId WHERE l.table_id=P_Tables.id AND c.CheckStatus='O')");
        if (!modDBRtn::SaveRecord(reset, {}, kSys, proc).ok()) return false;
        // Zero from the delete means success. A failure here or in the reset above also takes back
        // the period, so the change can be tried again whole.
        return modDBRtn::DeleteRecord(QStringLiteral("P_TableReserved"),
                                      QStringLiteral("ReserveStatus='ARRIVED' AND NOT EXISTS (SELECT 1 FROM P_ResTableCheck "
                                                     "WHERE P_TableReserved.booking_id=P_ResTableCheck.booking_id)")) == 0;
    });
    // A period that was written but then failed in the table work or the commit is Failed, not
    // AlreadyDone.
    if (!ok) return written == Write::Changed ? PeriodChange::AlreadyDone : PeriodChange::Failed;
    // The sweep runs after the commit, so it cannot undo the period change.
    if (s.gSystemType == qv::enDineIn || s.gSystemType == qv::enReservation) qv::rules::SetNoShowReservation();
    return PeriodChange::Done;
}

} // namespace

namespace CommonRoutines {

// Tests the period being left, taken from gCurrentPeriodId, so it has to run before that id is
// replaced.
bool ValidPeriodClose()
{
    if (bas_common::RecFound(
            QStringLiteral("SELECT 1 FROM P_Check WHERE service_item_id=? AND CheckStatus='O' AND CheckType='D'"),
            {qv::g().gCurrentPeriodId}, kCommon, QStringLiteral("ValidPeriodClose"))) {
        Msg(3994, qv::vbExclamation);
        return false;
    }
    return true;
}

bool ValidDayClose()
{
    if (OpenDineInCheckFound()) {
        Msg(4047, qv::vbExclamation);
        return false;
    }
    return true;
}

bool ValidRevertDayClose(const QDate& date)
{
    // Compares from midnight of the date, so a check from any hour of that day counts.
    if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Check WHERE CheckDate>=? AND CheckType='D'"),
                              {qv::ToDbDateTime(QDateTime(date, QTime(0, 0)))}, kCommon, QStringLiteral("ValidPeriodClose")))
        return true;
    const QString q = bas_common::ExpandMarks(bas_common::GetLangText(4052).replace(QStringLiteral("&s1"), qv::ShowDate(date)));
    return Ask(q, qv::vbYesNo | qv::vbQuestion) == qv::vbYes;
}

// Deletes from the innermost rows outwards: formulas, then lines, then checks. Each subquery finds
// its rows through the parents, which must therefore still exist, and the first failure stops the
// chain.
bool DeleteUnlinkedOpenChecks()
{
    const QString lines = QStringLiteral("CheckId IN (SELECT id FROM P_Check WHERE ") + kUnlinkedOpenChecks + u')';
    return modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtlFormula"),
                                  QStringLiteral("CheckDtlId IN (SELECT id FROM P_CheckDtls WHERE ") + lines + u')') == 0 &&
           modDBRtn::DeleteRecord(QStringLiteral("P_CheckDtls"), lines) == 0 &&
           modDBRtn::DeleteRecord(QStringLiteral("P_Check"), kUnlinkedOpenChecks) == 0;
}

bool DayClose()
{
    const auto& s = qv::g();
    if (s.gTableStatResetByDayClose && s.gSystemType != qv::enReservation && !ValidDayClose()) return false;
    const QString proc = QStringLiteral("DayClose");
    // Read before the dialog opens: this text is what the row must still hold when the chosen date
    // is written.
    const auto shown = StoredSetting(QStringLiteral("SYS"), QStringLiteral("CURRENT_ACCOUNT_DATE"), proc);
    QDate date = bas_common::GetAccountDate();
    // The date goes in as the current account date and comes back as the one chosen. Cancelling
    // skips the write, yet the menu is refreshed and the function returns true.
    if (menu::hooks().GetCloseDate(bas_common::GetLangText(4054), 0, date)) {
        // The checks go with the date, so a cancelled close deletes nothing. The open-check test
        // is made again here: another workstation may have opened a check while the date
        // dialog was up, and the day would then move on under it.
        const bool noOpenChecks = s.gTableStatResetByDayClose && s.gSystemType != qv::enReservation;
        const auto before = [noOpenChecks]() -> long {
            // This test covers every open dine-in check, linked to a table or not, so when it
            // applies and passes, the delete below has nothing left to remove.
            if (noOpenChecks && OpenDineInCheckFound()) return 4047;
            return DeleteUnlinkedOpenChecks() ? 0 : -1;
        };
        if (!WriteAccountDate(shown, date, proc, before)) return false;
        Ask(bas_common::GetLangText(4049).replace(QStringLiteral("&s1"), qv::ShowDate(date)), qv::vbInformation);
    }
    AfterDateChange(true);
    return true;
}

bool RevertDayClose()
{
    const auto& s = qv::g();
    if (Ask(bas_common::GetLangText(4051), qv::vbYesNo) == qv::vbNo) return false;
    const QString proc = QStringLiteral("RevertDayClose");
    const auto shown = StoredSetting(QStringLiteral("SYS"), QStringLiteral("CURRENT_ACCOUNT_DATE"), proc);
    QDate date = bas_common::GetAccountDate();
    // The date is still the current account date here, so the question concerns checks of the day
    // being reverted, not the date picked afterwards.
    if (s.gTableStatResetByDayClose && s.gSystemType != qv::enReservation && !ValidRevertDayClose(date)) return false;
    if (menu::hooks().GetCloseDate(bas_common::GetLangText(4053), 1, date)) {
        // A revert passes no work to run before the write, so no checks are deleted.
        if (!WriteAccountDate(shown, date, proc, nullptr)) return false;
        Ask(bas_common::GetLangText(4050).replace(QStringLiteral("&s1"), qv::ShowDate(date)), qv::vbInformation);
    }
    AfterDateChange(false);
    return true;
}

void ShowCurrentMealPeriod()
{
    const auto& s = qv::g();
    if (s.gCurrentPeriodId < 1) {
        menu::hooks().ShowMealPeriodLine(bas_common::GetLangText(4351), QString());
        return;
    }
    // Both ends carry their day because a period may run past midnight.
    const QString line = qv::ShowTime(s.gPeriodStart) + u'(' + qv::ShowDayMonth(s.gPeriodStart.date()) + QStringLiteral(") - ") +
                         qv::ShowTime(s.gPeriodEnd) + u'(' + qv::ShowDayMonth(s.gPeriodEnd.date()) + u')';
    menu::hooks().ShowMealPeriodLine(s.gCurrentPeriodName, line);
}

} // namespace CommonRoutines

namespace SysFunction {

void ManualPeriodClose()
{
    if (PeriodClose()) CommonRoutines::ShowCurrentMealPeriod();
}

bool PeriodClose()
{
    auto& s = qv::g();
    if (s.gResTableStatResetByPeriod) {
        if (Ask(bas_common::GetLangText(3995), qv::vbYesNo) == qv::vbNo) return false;
        if (!CommonRoutines::ValidPeriodClose()) return false;
    }
    long id = 0;
    // A cancelled picker and an id below 1 both become 0, which ConfirmClosePeriod turns down
    // without a message.
    if (!menu::hooks().SelectPeriod(id) || id <= 0) id = 0;
    if (!ConfirmClosePeriod(id)) return false;
    // The name goes with the id: a close refused or failed keeps the period line as it was.
    s.gCurrentPeriodName = modMealPeriod::GetMealPeriodName(id);
    return true;
}

bool ConfirmClosePeriod(long periodId)
{
    if (periodId <= 0) return false;
    // Another workstation may have closed to this period already: closing it again resets the
    // tables seated since then, so it is asked like a close of this workstation's own period.
    const auto stored = StoredSetting(QStringLiteral("STAT"), QStringLiteral("CURRENT_PERIOD"), QStringLiteral("ClosePeriod"));
    // This workstation's id may lag behind the stored one, so either match asks. Stored text that
    // is not a number converts to 0 and cannot match, since the id is positive here.
    const bool current = periodId == qv::g().gCurrentPeriodId || (stored && stored->trimmed().toLong() == periodId);
    if (current && Ask(bas_common::ExpandMarks(bas_common::GetLangText(3992)), qv::vbYesNo | qv::vbQuestion) == qv::vbNo)
        return false;
    const bool ok = ClosePeriod(periodId);
    // Read again after a failure too.
    bas_common::GetBusinessDayRange();
    Msg(ok ? 3993 : 91105, ok ? qv::vbInformation : qv::vbExclamation);
    return ok;
}

bool ClosePeriod(long periodId)
{
    // The shared id moves only after a committed change, so a failed close leaves this workstation
    // on its old period.
    if (ChangePeriod(periodId, std::nullopt) != PeriodChange::Done) return false;
    qv::g().gCurrentPeriodId = periodId;
    return true;
}

FoundPeriod FindMealPeriod(const QDateTime& now, const QDate& date)
{
    // Ordered from Sunday to match Weekday, which counts from 1: a Wednesday gives 4, index 3, and
    // so the wed_ columns. The range test below keeps the index inside the table.
    static const char* const prefix[] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    FoundPeriod found;
    const int weekday = qv::vb::Weekday(QDateTime(date, QTime(0, 0)));
    if (weekday < 1 || weekday > 7) return found;
    const QString p = QString::fromLatin1(prefix[weekday - 1]);
    // The column names are the program's own, chosen by weekday.
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT service_item_id,MealPeriodDesc,%1_from_time,%1_to_time,"
                                                                "%1_to_nextday FROM qryMealPeriod WHERE isAutoChange<>0 AND "
                                                                "rec_status='A' ORDER BY service_item_id")
                                                     .arg(p),
                                                 {}, kSys, QStringLiteral("AutoClosePeriod"));
    if (!rs.IsOpen()) return found;
    // Seconds are dropped, so at 14:30:45 a period ending at 14:30 still holds the moment.
    const QDateTime moment(now.date(), QTime(now.time().hour(), now.time().minute()));
    for (; !rs.eof(); rs.MoveNext()) {
        const auto from = qv::vb::ParseDate(rs[2].toString().trimmed());
        const auto to = qv::vb::ParseDate(rs[3].toString().trimmed());
        // A period without readable hours for this weekday is passed over.
        if (!from || !to) continue;
        const bool nextDay = rs[4].toBool();
        const QDateTime start(date, QTime(from->time().hour(), from->time().minute()));
        // Only the time of day is taken from the columns. For 5 March, 18:00 to 02:00 with the
        // next-day mark runs from 5 March 18:00 to 6 March 02:00, which holds 01:15 on 6 March.
        const QDateTime end(nextDay ? date.addDays(1) : date, QTime(to->time().hour(), to->time().minute()));
        if (moment < start || moment > end) continue;
        // The first match wins, so where two periods share a minute the lower service_item_id is
        // taken.
        found.id = static_cast<long>(rs[0].toInt());
        found.name = rs[1].toString();
        found.start = start;
        found.end = end;
        found.nextDay = nextDay;
        return found;
    }
    return found;
}

bool AutoClosePeriod(const QDateTime& now, QDate& accountDate)
{
    auto& s = qv::g();
    s.gAccountDatePrevDay = false;
    // With the day closed by hand the search starts from the stored account date, which may differ
    // from the calendar day.
    const QDate today = s.gManualDayClose ? bas_common::GetAccountDate() : now.date();
    FoundPeriod found = FindMealPeriod(now, today);
    accountDate = today;
    if (found.id == 0) {
        // Catches periods running past midnight. At 01:15 on 6 March, if no period of the 6th
        // fits, one of 5 March from 18:00 to 02:00 does, and the account date becomes 5 March.
        found = FindMealPeriod(now, today.addDays(-1));
        if (found.id != 0) {
            accountDate = today.addDays(-1);
            s.gAccountDatePrevDay = true;
        }
    }
    if (found.id == 0) {
        // The count is not cleared by a tick that finds a period, so the nine misses need not
        // follow one another.
        if (++gMissedTicks >= 9) {
            gMissedTicks = 0;
            const QString when = qv::ShowDateTime(s.gCurrentTime);
            Ask(bas_common::ExpandMarks(bas_common::GetLangText(4352).replace(QStringLiteral("&s1"), when)), qv::vbExclamation);
        }
        // Name and hours keep their last values; ShowCurrentMealPeriod tests the id first and does
        // not show them.
        s.gCurrentPeriodId = 0;
    } else {
        s.gCurrentPeriodId = found.id;
        s.gCurrentPeriodName = found.name;
        s.gPeriodStart = found.start;
        s.gPeriodEnd = found.end;
        s.gPeriodNextDay = found.nextDay;
    }
    const QString proc = QStringLiteral("AutoClosePeriod");
    const auto stored = StoredSetting(QStringLiteral("STAT"), QStringLiteral("CURRENT_PERIOD"), proc);
    // Most of the protection against repeated work lies here: a matching row ends the tick without
    // a write. A stored 0 matches having no period, while a missing row goes on to be inserted.
    if (stored && stored->trimmed().toLong() == found.id) return true;
    // After a failure the stored value still differs, so the next tick tries again.
    return ChangePeriod(found.id, stored) != PeriodChange::Failed;
}

void ResetAutoClosePeriod() { gMissedTicks = 0; }

void ListDineInChecks()
{
    long checkId = 0;
    // The order screen opens only when the list was accepted and gave a real check id.
    if (menu::hooks().ListCheck(menu::ListCheckRequest(), checkId) && checkId > 0) menu::hooks().ShowDineInCheck(checkId);
}

} // namespace SysFunction
