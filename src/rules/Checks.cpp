/*
 * Draws check and order-ticket numbers and opens checks, each opening inside a RunInTransaction
 * body. A draw combines the stored counter in S_KeySequence with the largest number found in
 * P_Check, so neither alone decides. An opening then goes step by step: number and key, the check
 * row, its extras and totals, and for dine-in the table link; the later steps need the id of the
 * row written first. Both dine-in openings go through CreateNewDineInCheck from inside a
 * transaction of their own, which adds the table or booking status. New ids stay in locals and
 * reach the caller after the transaction has succeeded.
 */
#include "rules/Checks.h"

#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/Settings.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "rules/Formulas.h"
#include "rules/Totals.h"
#include "rules/OrderTickets.h"
#include "rules/RulesHooks.h"

#include <algorithm>
#include <stdexcept>

namespace qv::rules {

namespace {

const QString kModule = QStringLiteral("modCheck");

// For optional references: 0 becomes NULL, while a negative value is stored as it is;
// NullIfBelowOne turns that into NULL too. For -1 the first gives -1, the second NULL.
Value NullIfZero(long v) { return v == 0 ? Value::null() : Value(v); }
Value NullIfBelowOne(long v) { return v < 1 ? Value::null() : Value(v); }

// Midnight of the account date, not the clock time; DrawOrderTicketNo finds the day's checks by
// comparing CheckDate for equality with such a midnight.
Value AccountDateValue() { return Value(QDateTime(bas_common::GetAccountDate(), QTime(0, 0))); }

} // namespace

// Takes the larger of the stored counter and the highest serial plus one. With NextKey 40 and a
// highest serial of "0041" the result is 42 and 43 is stored; with no counter row and no checks it
// is 1, and a row holding 2 is inserted.
long DrawCheckNo(IConnection* conn)
{
    const QString proc = QStringLiteral("GetNextCheckNo");
    if (!conn) conn = qv::g().gConn.get();
    // Declared outside the try so that the handler can report the statement that was running when
    // the error came; it is empty when the connection was not open.
    QString sql;
    try {
        if (!conn || !conn->IsOpen()) throw DbError(3709, QStringLiteral("The connection is not open."));
        // Read and moved on inside one write transaction: a second workstation waits for it.
        Transaction tx(*conn);
        sql = QStringLiteral("SELECT NextKey FROM S_KeySequence WHERE TableName='P_Check' AND ColumnName='CheckSerial'");
        Recordset seq = conn->Query(sql);
        // Serials are text ("0012" when padded): their numeric value orders them. The expression
        // is the one ix_p_check_serialno holds, so the largest is found in the index, not by
        // reading every check of the year inside the write lock.
        sql = QStringLiteral("SELECT MAX(CAST(CheckSerial COLLATE BINARY AS INTEGER)) FROM P_Check");
        Recordset mx = conn->Query(sql);
        int64_t next = (mx.eof() || mx[0].isNothing()) ? 1 : mx[0].toInt() + 1;
        // The counter may be ahead of the checks when a number was drawn and committed without a
        // check being stored; taking the larger value keeps such a number from coming up again.
        if (!seq.eof()) next = std::max<int64_t>(next, seq[0].toInt());
        if (next < 1) next = 1;
        if (seq.eof())
            sql = QStringLiteral("INSERT INTO S_KeySequence (NextKey,TableName,ColumnName) VALUES (?,'P_Check','CheckSerial')");
        else
            sql = QStringLiteral("UPDATE S_KeySequence SET NextKey=? WHERE TableName='P_Check' AND ColumnName='CheckSerial'");
        conn->Execute(sql, {static_cast<long long>(next + 1)});
        tx.Commit();
        return static_cast<long>(next);
    } catch (const DbError& e) {
        bas_common::ReportDbError(kModule, proc, e, sql);
        return 0;
    }
}

// Works like DrawCheckNo but with a separate counter per day, so numbers start at 1 on a day with
// neither counter nor 'S' checks. The highest stored ticket is read on each draw, not just on the
// first: with tickets up to 7 and NextKey 6 the result is 8 and 9 is stored.
long DrawOrderTicketNo(const QDate& businessDay, IConnection* conn)
{
    const QString proc = QStringLiteral("DrawOrderTicketNo");
    if (!conn) conn = qv::g().gConn.get();
    // One sequence row per business day; the day's checks seed it, so a number written before
    // the sequence existed is never handed out again.
    const QString column = QStringLiteral("OrderTicketNbr ") + businessDay.toString(Qt::ISODate);
    const QString day = QDateTime(businessDay, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString sql;
    try {
        if (!conn || !conn->IsOpen()) throw DbError(3709, QStringLiteral("The connection is not open."));
        Transaction tx(*conn);
        sql = QStringLiteral("SELECT NextKey FROM S_KeySequence WHERE TableName='P_Check' AND ColumnName=?");
        Recordset seq = conn->Query(sql, {column});
        sql = QStringLiteral("SELECT MAX(CAST(OrderTicketNbr AS INTEGER)) FROM P_Check WHERE CheckDate=? AND CheckType='S'");
        Recordset mx = conn->Query(sql, {day});
        int64_t next = (mx.eof() || mx[0].isNothing()) ? 1 : mx[0].toInt() + 1;
        if (!seq.eof()) next = std::max<int64_t>(next, seq[0].toInt());
        if (next < 1) next = 1;
        if (seq.eof())
            sql = QStringLiteral("INSERT INTO S_KeySequence (NextKey,TableName,ColumnName) VALUES (?,'P_Check',?)");
        else
            sql = QStringLiteral("UPDATE S_KeySequence SET NextKey=? WHERE TableName='P_Check' AND ColumnName=?");
        conn->Execute(sql, {static_cast<long long>(next + 1), column});
        tx.Commit();
        return static_cast<long>(next);
    } catch (const DbError& e) {
        bas_common::ReportDbError(kModule, proc, e, sql);
        return 0;
    }
}

QString FormatCheckNo(long number)
{
    const auto& s = qv::g();
    QString text = QString::number(number);
    const int digits = static_cast<int>(s.gCheckNoDigits);
    // With 4 digits, 12 becomes "0012" and 12345 stays as it is: a longer number is not cut, so it
    // cannot repeat the text of an earlier one.
    if (s.gCheckNoFixLength && text.size() < digits) text = text.rightJustified(digits, u'0');
    return text;
}

QString GetNextCheckNo()
{
    const long next = DrawCheckNo();
    if (next < 1) return QString();
    // Shown and edited by the settings screen only; the numbering never reads it back.
    bas_common::ExecuteSQL(QStringLiteral("UPDATE l_sysinfo SET paravalue=? WHERE paratype='SYS' AND paraname='NEXT_CHECK_NO'"),
                           {QString::number(next + 1)}, kModule, QStringLiteral("GetNextCheckNo"));
    return FormatCheckNo(next);
}

// Opens a check of type 'S', with a ticket number and no table link. The outputs are cleared first
// and filled only when the whole body succeeded, so the caller does not get the id of a check that
// failed halfway.
bool CreateNewQSCheck(long& checkId, QString& checkSerial, long mealPeriodId)
{
    const auto& s = qv::g();
    const QString proc = QStringLiteral("CreateNewQSCheck");
    checkId = 0;
    checkSerial.clear();
    QString serial;
    long id = 0;
    const bool created = bas_common::RunInTransaction(kModule, proc, [&] {
        serial = GetNextCheckNo();
        id = modDBRtn::GetPk(QStringLiteral("P_Check"));
        // The number under which the kitchen display calls the order.
        const long ticket = DrawOrderTicketNo(bas_common::GetAccountDate());
        // The three draws are tested together before the insert; an empty serial, a key below 1 or
        // ticket 0 ends the body with nothing inserted into P_Check.
        if (serial.isEmpty() || id < 1 || ticket < 1) return false;
        QString sql = QStringLiteral("INSERT INTO P_Check (id,CheckDate,CheckSerial,service_item_id,CashRegisterId,ServerID,"
                                     "CheckType,SessionId,OrderTicketNbr,&s1) VALUES (?,?,?,?,?,?,'S',?,?,&s2)");
        if (!modDBRtn::SaveRecord(sql,
                                  {id, AccountDateValue(), serial, mealPeriodId, s.gCashRegisterId, s.gLoginEmployeeId,
                                   s.gSessionId, QString::number(ticket)},
                                  kModule, proc)
                 .ok())
            return false;
        // The extras a check starts with are part of what it comes to from the start.
        return SetExtraPrice(mealPeriodId, id) && WriteCheckTotals(id, mealPeriodId);
    });
    if (!created) return false;
    checkId = id;
    checkSerial = serial;
    return true;
}

// Writes the check row and its link in P_ResTableCheck. The table's own status is left to the
// callers, which run this inside their transaction so that a later failure there also fails the
// opening. Only CheckSerial is changed in the record, and only on success.
bool CreateNewDineInCheck(CheckRecord& check, long& checkId)
{
    const auto& s = qv::g();
    const QString proc = QStringLiteral("CreateNewDineInCheck");
    checkId = 0;
    QString serial;
    long id = 0;
    const bool created = bas_common::RunInTransaction(kModule, proc, [&] {
        serial = GetNextCheckNo();
        id = modDBRtn::GetPk(QStringLiteral("P_Check"));
        if (serial.isEmpty() || id < 1) return false;
        QString sql = QStringLiteral(
            "INSERT INTO P_Check (id,Cust_id,CheckDate,NonMember_Id,Service_Item_Id,NumberOfGuest,CheckSerial,"
            "ExpectedDuration,ItemSubTotal,SurchargeTotal,DiscountTotal,ExtraTotal,"
            "isCombinedCheck,MobileLoginPasscode,ServerId,SessionId,&s1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,&s2)");
        // Sixteen values for sixteen marks, in column order. Customer, non-member, meal period and
        // server go in as NULL when 0, and the server is the logged-in employee, not the record's
        // ServerId.
        const Params p{id,
                       NullIfZero(check.CustId),
                       AccountDateValue(),
                       NullIfZero(check.NonMemberId),
                       NullIfZero(check.MealPeriodId),
                       static_cast<double>(check.Guests),
                       serial,
                       check.ExpectedDuration,
                       check.ItemSubTotal,
                       check.SurchargeTotal,
                       check.DiscountTotal,
                       check.ExtraTotal,
                       check.IsCombinedCheck,
                       check.MobileLoginPasscode,
                       NullIfZero(s.gLoginEmployeeId),
                       check.SessionId};
        // A check that was not written gets nothing else: no extras, no link, no table status.
        if (!modDBRtn::SaveRecord(sql, p, kModule, proc).ok()) return false;
        if (!SetExtraPrice(check.MealPeriodId, id) || !WriteCheckTotals(id, check.MealPeriodId)) return false;
        const long linkId = modDBRtn::GetPk(QStringLiteral("P_ResTableCheck"));
        if (linkId < 1) return false;
        sql = QStringLiteral("INSERT INTO P_ResTableCheck (id,booking_id,table_id,CheckId,&s1) VALUES (?,?,?,?,&s2)");
        return modDBRtn::SaveRecord(sql, {linkId, NullIfBelowOne(check.BookingId), NullIfBelowOne(check.TableId), id}, kModule,
                                    proc)
            .ok();
    });
    if (!created) return false;
    check.CheckSerial = serial;
    checkId = id;
    return true;
}

namespace {

bool MarkTableOrdered(long tableId, const QString& proc)
{
    QString sql = QStringLiteral("UPDATE P_Tables SET TableStatus='ORDERED',&s1 WHERE id=?");
    return modDBRtn::SaveRecord(sql, {tableId}, kModule, proc).ok();
}

} // namespace

bool CrNewCheck(CheckRecord& check, long& checkId, bool askInfo)
{
    const auto& s = qv::g();
    const QString proc = QStringLiteral("CrNewCheck");
    // Guests and duration are edited in copies, so a cancelled dialog leaves the record unchanged,
    // and the -1 tells cancelling from a failed write, which gives 0.
    if (askInfo) {
        int covers = static_cast<int>(check.Guests);
        int duration = check.ExpectedDuration;
        if (!hooks().AskOpenTableInfo(check.MealPeriodId, covers, duration)) {
            checkId = -1;
            return false;
        }
        check.Guests = static_cast<float>(covers);
        check.ExpectedDuration = duration;
    }
    // The record may come in with old values: customer, totals and booking are reset because
    // CreateNewDineInCheck stores them as it finds them. BookingId 0 ends as NULL in the link row.
    check.ServerId = s.gLoginEmployeeId;
    check.CustId = 0;
    check.NonMemberId = 0;
    check.CheckType = QStringLiteral("D");
    check.SessionId = s.gSessionId;
    check.ItemSubTotal = check.SurchargeTotal = check.DiscountTotal = check.ExtraTotal = Currency();
    check.IsCombinedCheck = false;
    check.MobileLoginPasscode = bas_common::GetRandomDigits(4);
    check.BookingId = 0;
    checkId = 0;
    // The inner call may fill this id before MarkTableOrdered fails; checkId therefore gets it
    // only after both have succeeded.
    long id = 0;
    const bool ok = bas_common::RunInTransaction(
        kModule, proc, [&] { return CreateNewDineInCheck(check, id) && MarkTableOrdered(check.TableId, proc); });
    if (!ok) {
        // A number drawn for a check that was not written is not the caller's to show.
        check.CheckSerial.clear();
        return false;
    }
    checkId = id;
    return true;
}

// Takes guests, duration, meal period and customer from the booking, then marks the table
// reservation and the booking before opening the check, all in one transaction. checkId is not
// touched until the booking has been found.
bool CrNewCheckByRes(long bookingId, long& checkId, long tableId)
{
    const auto& s = qv::g();
    const QString proc = QStringLiteral("CrNewCheckByRes");
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT service_item_id,ReservedCovers,Duration,cust_id,nonmember_id FROM P_Reservation "
                       "WHERE booking_id=?"),
        {bookingId}, kModule, proc);
    if (!rs.IsOpen() || rs.eof()) return false;
    CheckRecord check;
    check.ServerId = s.gLoginEmployeeId;
    check.BookingId = bookingId;
    check.Guests = static_cast<float>(rs["ReservedCovers"].toDouble());
    // NULL is read as 0 here and goes back into the check as NULL through NullIfZero.
    check.CustId = static_cast<long>(bas_common::NVL(rs["cust_id"], 0).toInt());
    check.NonMemberId = static_cast<long>(bas_common::NVL(rs["nonmember_id"], 0).toInt());
    check.CheckType = QStringLiteral("D");
    check.SessionId = s.gSessionId;
    check.ExpectedDuration = static_cast<int>(rs["Duration"].toInt());
    check.MealPeriodId = static_cast<long>(rs["service_item_id"].toInt());
    check.TableId = tableId;
    checkId = 0;
    long id = 0;
    const bool created = bas_common::RunInTransaction(kModule, proc, [&] {
        // An arrival time already stored stays.
        QString sql = QStringLiteral("UPDATE P_TableReserved SET ArrivalTime=") +
                      modSQLConv::SQLNvl(QStringLiteral("ArrivalTime"), modSQLConv::SQLNow()) +
                      QStringLiteral(",ReserveStatus='ORDERED',&s1 WHERE booking_id=? AND table_id=?");
        if (!modDBRtn::SaveRecord(sql, {bookingId, tableId}, kModule, proc).ok()) return false;
        sql = QStringLiteral("UPDATE P_Reservation SET handle_status='ARRIVED',&s1 WHERE booking_id=?");
        if (!modDBRtn::SaveRecord(sql, {bookingId}, kModule, proc).ok()) return false;
        if (!CreateNewDineInCheck(check, id)) return false;
        // Without a table the check is still opened; there is just no table whose status could
        // change.
        if (tableId > 0 && !MarkTableOrdered(tableId, proc)) return false;
        return true;
    });
    if (!created) return false;
    checkId = id;
    return true;
}

bool SetCheckCashier(long cashierId, long checkId)
{
    QString sql = QStringLiteral("UPDATE P_Check SET CashierID=?,&s1 WHERE id=?");
    return modDBRtn::SaveRecord(sql, {cashierId, checkId}, kModule, QStringLiteral("SetCheckCashier")).ok();
}

} // namespace qv::rules
