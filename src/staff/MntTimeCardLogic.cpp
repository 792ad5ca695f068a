#include "staff/MntTimeCardLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/Value.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace staff {

namespace {
const QString kModule = QStringLiteral("frmMntTimeCard");

void Warn(long textNo) { qv::ui().ShowMsg(bas_common::GetLangText(textNo), qv::vbExclamation, QString(), 0); }

qv::Value StoredTime(const QDateTime& t)
{
    if (!t.isValid()) return qv::Value::null();
    // The pickers show minutes: a corrected time is stored at the whole minute.
    return qv::Value(qv::ToDbDateTime(QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()))));
}

qv::Value StoredText(const QString& s) { return s.isEmpty() ? qv::Value::null() : qv::Value(s); }

// A time left at the minute the card holds keeps its stored seconds: cut to the minute, a
// clock-in made seconds after the previous clock-out would start before that card ended, and
// the card could be corrected no more.
qv::Value PickedTime(const QDateTime& picked, const QString& stored)
{
    const qv::Value whole = StoredTime(picked);
    if (!whole.isNull() && stored.left(16) == whole.toString().left(16)) return qv::Value(stored);
    return whole;
}

// Matches the card only while both its times are still as they were read (null as null).
const QString kAsShown = QStringLiteral(
    " AND (ClockInDateTime=? OR (ClockInDateTime IS NULL AND ? IS NULL))"
    " AND (ClockOutDateTime=? OR (ClockOutDateTime IS NULL AND ? IS NULL))");

// Another card of the employee (alias o) whose time shares some of the corrected card's, bound
// to its clock-out twice and its clock-in; an open card runs on to now, so it meets every card
// that ends after it began. Hours worked on two overlapping cards would be paid twice.
const QString kOverlaps = QStringLiteral(" AND o.ClockInDateTime IS NOT NULL AND (? IS NULL OR o.ClockInDateTime < ?)"
                                         " AND (o.ClockOutDateTime IS NULL OR o.ClockOutDateTime > ?)");
} // namespace

void MntTimeCardLogic::RefreshEmployees()
{
    employees_.clear();
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT EmployeeId,EmpId,EmployeeName FROM P_Employee ORDER BY EmployeeId"), {}, kModule,
        QStringLiteral("refreshGrid"));
    if (!rs.IsOpen()) return;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        employees_.push_back({static_cast<long>(rs[0].toInt()), rs[1].toString(), rs[2].toString()});
}

void MntTimeCardLogic::ShowEmployee(long employeeId)
{
    employeeId_ = employeeId;
    cards_.clear();
    if (employeeId <= 0) return;
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,ClockInDateTime,ClockOutDateTime FROM P_EmployeeClockInOut WHERE EmployeeID=? "
                       "ORDER BY ClockInDateTime DESC,ClockOutDateTime DESC"),
        {employeeId}, kModule, QStringLiteral("flexSelChange"));
    if (!rs.IsOpen()) return;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        TimeCard c;
        c.id = static_cast<long>(rs[0].toInt());
        c.storedIn = rs[1].isNull() ? QString() : rs[1].toString();
        c.storedOut = rs[2].isNull() ? QString() : rs[2].toString();
        c.clockIn = c.storedIn.isEmpty() ? QDateTime() : qv::FromDbDateTime(c.storedIn);
        c.clockOut = c.storedOut.isEmpty() ? QDateTime() : qv::FromDbDateTime(c.storedOut);
        cards_.push_back(c);
    }
}

const TimeCard* MntTimeCardLogic::Find(long timeCardId) const
{
    for (const auto& c : cards_)
        if (c.id == timeCardId) return &c;
    return nullptr;
}

MntTimeCardLogic::Buttons MntTimeCardLogic::ButtonRules(bool editing, long currentCard) const
{
    Buttons b;
    const bool card = currentCard > 0 && Find(currentCard);
    b.employees = !editing;
    b.edit = modifyAuthOk_ && !editing && card;
    b.del = b.edit;
    b.save = modifyAuthOk_ && editing && card;
    b.cancel = editing;
    b.pickers = b.save;
    return b;
}

MntTimeCardLogic::SaveOutcome MntTimeCardLogic::SaveDB(long timeCardId, const QDateTime& clockIn, const QDateTime& clockOut)
{
    const TimeCard* shown = Find(timeCardId);
    if (!modifyAuthOk_ || !shown) return SaveOutcome::Refused;
    if (!clockIn.isValid()) {
        Warn(43010);
        return SaveOutcome::Refused;
    }
    const qv::Value in = PickedTime(clockIn, shown->storedIn);
    const qv::Value out = PickedTime(clockOut, shown->storedOut);
    if (!out.isNull() && out.toString() <= in.toString()) {
        Warn(43011);
        return SaveOutcome::Refused;
    }
    // A card records time already worked. An open card clocked in later than now would be
    // closed by the next clock-out before its clock-in, a card of negative hours, and a time to
    // come would meet the cards of the clock-ins still to come.
    const QDateTime now = bas_common::GetCurrentTime();
    if (now.date().year() > 1899) {
        const QString nowText = qv::ToDbDateTime(now);
        if (in.toString() > nowText || (!out.isNull() && out.toString() > nowText)) {
            Warn(43015);
            return SaveOutcome::Refused;
        }
    }
    // The clock-out closes every open card of the employee: a second open card would be closed
    // with his next clock-out, days later. The update checks again, for a clock-in meanwhile.
    const QString noOtherOpen =
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM P_EmployeeClockInOut o WHERE o.EmployeeID=P_EmployeeClockInOut.EmployeeID"
                       " AND o.id<>P_EmployeeClockInOut.id AND o.ClockOutDateTime IS NULL)");
    if (out.isNull() && bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_EmployeeClockInOut c JOIN P_EmployeeClockInOut o"
                                                            " ON o.EmployeeID=c.EmployeeID AND o.id<>c.id"
                                                            " WHERE c.id=? AND o.ClockOutDateTime IS NULL"),
                                             {timeCardId}, kModule, QStringLiteral("SaveDB"))) {
        Warn(43013);
        return SaveOutcome::Refused;
    }
    if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_EmployeeClockInOut c JOIN P_EmployeeClockInOut o"
                                            " ON o.EmployeeID=c.EmployeeID AND o.id<>c.id WHERE c.id=?") +
                                 kOverlaps,
                             {timeCardId, out, out, in}, kModule, QStringLiteral("SaveDB"))) {
        Warn(43014);
        return SaveOutcome::Refused;
    }
    // The update checks again, for a card written meanwhile.
    const QString noOverlap = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM P_EmployeeClockInOut o WHERE"
                                             " o.EmployeeID=P_EmployeeClockInOut.EmployeeID AND o.id<>P_EmployeeClockInOut.id") +
                              kOverlaps + u')';
    const qv::Value wasIn = StoredText(shown->storedIn);
    const qv::Value wasOut = StoredText(shown->storedOut);
    const auto done = modDBRtn::SaveRecord(
        QStringLiteral("UPDATE P_EmployeeClockInOut SET ClockInDateTime=?,ClockOutDateTime=?,&s1 WHERE id=?") + kAsShown +
            noOverlap + (out.isNull() ? noOtherOpen : QString()),
        {in, out, timeCardId, wasIn, wasIn, wasOut, wasOut, out, out, in}, kModule, QStringLiteral("SaveDB"));
    if (!done.ok()) return SaveOutcome::Refused;
    if (done.rows == 0) {
        Warn(43012);
        ShowEmployee(employeeId_);
        return SaveOutcome::Reloaded;
    }
    ShowEmployee(employeeId_);
    return SaveOutcome::Saved;
}

bool MntTimeCardLogic::DeleteTimeCard(long timeCardId)
{
    const TimeCard* shown = Find(timeCardId);
    if (!modifyAuthOk_ || !shown) return false;
    const qv::Value wasIn = StoredText(shown->storedIn);
    const qv::Value wasOut = StoredText(shown->storedOut);
    const qv::Params p{timeCardId, wasIn, wasIn, wasOut, wasOut};
    // A card changed meanwhile is shown again rather than removed unseen.
    if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_EmployeeClockInOut WHERE id=?") + kAsShown, p, kModule,
                              QStringLiteral("cmdDelete_Click"))) {
        Warn(43012);
        ShowEmployee(employeeId_);
        return false;
    }
    const bool ok = modDBRtn::DeleteRecord(QStringLiteral("P_EmployeeClockInOut"), QStringLiteral("id=?") + kAsShown, p) == 0;
    ShowEmployee(employeeId_);
    return ok;
}

} // namespace staff
