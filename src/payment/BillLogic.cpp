/*
 * Reads the open dine-in checks for the billing list and finds rows in that list by check number
 * or table name. The table given to the constructor sets the starting venue and whether the list
 * is full or narrowed; RefreshGrid turns that state into a filter when it is called, so a setter
 * changes nothing in rows already returned. The lookups are static and work on the rows the caller
 * passes in, comparing exact text, so a typed number or name has to be brought into the list's
 * form first.
 */
#include "payment/BillLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modSQLConv.h"
#include "payment/PaymentWrites.h"
#include "rules/Bookings.h"

namespace qv::payment {

namespace {
const QString kModule = QStringLiteral("frmBill");

// Covers null, empty and spaces-only alike, so an unmatched LEFT JOIN and a name of blanks both
// take the fallback in RefreshGrid.
bool Blank(const Value& v) { return v.isNothing() || v.toString().trimmed().isEmpty(); }
} // namespace

BillLogic::BillLogic(long tableId) : tableId_(tableId)
{
    if (tableId_ > 0) {
        venueId_ = static_cast<long>(bas_common::GetSingleValue(QStringLiteral("SELECT VenueId FROM P_Tables WHERE id=?"),
                                                                {tableId_}, kModule, QStringLiteral("Form_Load"))
                                         .toInt());
        displayAll_ = false;
    } else {
        // Zero stands for all venues: RefreshGrid then adds no venue condition and VenueCaption
        // shows the language text.
        venueId_ = g().gDefaultVenueId > 0 ? g().gDefaultVenueId : 0;
        displayAll_ = true;
    }
}

QString BillLogic::VenueCaption() const
{
    if (venueId_ > 0) return rules::GetVenueName(venueId_);
    return QStringLiteral("<<") + bas_common::GetLangText(3854) + QStringLiteral(">>");
}

std::vector<BillRow> BillLogic::RefreshGrid() const
{
    // Each condition appends its placeholder and its parameter together. The parameters are bound
    // by position, so the venue has to stay ahead of the table in both.
    QString filter;
    Params params;
    if (venueId_ >= 1) {
        filter += QStringLiteral(" AND a.VenueId=?");
        params.push_back(venueId_);
    }
    if (displayAll_) {
        filter += QStringLiteral(" AND a.CheckStatus='O'");
    } else if (!g().gShowSettleCheckLayout || tableId_ < 1) {
        // Without the settle-check layout, or with no table to narrow by, the short list holds the
        // open checks whose bill was requested, whatever their table.
        filter += QStringLiteral(" AND a.RequestCheck<>0 AND a.CheckStatus='O'");
    } else {
        filter += QStringLiteral(" AND a.table_id=? AND a.CheckStatus='O'");
        params.push_back(tableId_);
    }
    // A combined check stands on several tables; its links fold into one row by DISTINCT
    // because its table name reads the same on each. The split-off number is joined in.
    const QString sql =
        QStringLiteral("SELECT DISTINCT a.id AS CheckId, a.cust_name AS Member, a.nonmbrcustname AS NonMember, e.EmployeeName, "
                       "a.CheckCreationTime, ") +
        modSQLConv::SQLIif(QStringLiteral("a.isCombinedCheck<>0"), QStringLiteral("'C'"), QStringLiteral("a.TableName")) +
        QStringLiteral(" AS TableName, a.CheckSerial, d.AmountDue AS PayTotal, "
                       "a.RequestCheckTime, a.RequestCheck, a.isCombinedCheck, s.CheckSerial AS SplitFromSerial "
                       "FROM qryCheckTable a JOIN qryCheckAmountDue d ON d.CheckId=a.id LEFT JOIN P_Employee e ON a.ServerId=e.EmployeeId "
                       "LEFT JOIN P_Check s ON s.id=a.SplitFromCheckID "
                       "WHERE a.CheckType='D'") +
        filter + QStringLiteral(" ORDER BY a.RequestCheckTime DESC, a.CheckSerial ASC");
    Recordset rs = bas_common::OpenRecordset(sql, params, kModule, QStringLiteral("RefreshGrid"));
    std::vector<BillRow> rows;
    for (; rs.IsOpen() && !rs.eof(); rs.MoveNext()) {
        BillRow r;
        r.checkId = static_cast<long>(rs["CheckId"].toInt());
        // A combined check keeps tableName empty, which is what makes FindTableName pass over it.
        if (rs["isCombinedCheck"].toBool()) {
            r.tableCaption = bas_common::GetLangText(3852);
        } else {
            r.tableName = rs["TableName"].toString();
            r.tableCaption = r.tableName;
        }
        // Only the caption gets the suffix. A check on table T5 split from 0012 shows "T5 (*0012)"
        // while tableName stays "T5", so the locator still finds it by table.
        if (!Blank(rs["SplitFromSerial"]))
            r.tableCaption += QStringLiteral(" (*") + rs["SplitFromSerial"].toString() + QStringLiteral(")");
        // A member's name wins over a typed guest name; with neither, a language text fills the
        // column.
        if (!Blank(rs["Member"]))
            r.customer = rs["Member"].toString();
        else if (!Blank(rs["NonMember"]))
            r.customer = rs["NonMember"].toString();
        else
            r.customer = bas_common::GetLangText(3441);
        r.server = rs["EmployeeName"].toString();
        if (!Blank(rs["CheckCreationTime"])) {
            const QDateTime opened = rs["CheckCreationTime"].toDateTime();
            r.opened = ShowDayMonth(opened.date()) + u' ' + ShowTime(opened);
        }
        r.checkSerial = rs["CheckSerial"].toString();
        // Rounded before it is formatted, so the text in the row and the value kept beside it come
        // from the same amount.
        r.payTotal = RoundTender(rs["PayTotal"].toCurrency());
        r.amountText = FormatAmount(r.payTotal);
        if (!Blank(rs["RequestCheckTime"])) r.requestTime = ShowTime(rs["RequestCheckTime"].toDateTime());
        // Marked in the full list only, where requested and unrequested checks are mixed; in the
        // list of requested checks every row would qualify.
        r.tinted = rs["RequestCheck"].toBool() && displayAll_;
        rows.push_back(r);
    }
    return rows;
}

// With four digits set, "12" becomes "0012", while "12345" is returned as it is because padding
// never shortens. FindCheckNo compares exact text, so "12" would miss the row "0012" without this
// step.
QString BillLogic::PadCheckNo(const QString& number)
{
    const int digits = static_cast<int>(g().gCheckNoDigits);
    if (g().gCheckNoFixLength && number.size() < digits) return number.rightJustified(digits, QLatin1Char('0'));
    return number;
}

int BillLogic::FindCheckNo(const std::vector<BillRow>& rows, const QString& number)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].checkSerial == number) return static_cast<int>(i);
    return -1;
}

int BillLogic::FindTableName(const std::vector<BillRow>& rows, const QString& tableName)
{
    // The empty test keeps an empty search text from landing on the first combined check, whose
    // tableName is empty too.
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].tableName.isEmpty() && rows[i].tableName == tableName) return static_cast<int>(i);
    return -1;
}

QString BillLogic::TypedTableName(const QString& text)
{
    // QString::remove edits in place, so it works on a copy of the const argument.
    QString t = text;
    return t.remove(QStringLiteral("\r\n"));
}

QString BillLogic::TableNameOf(long tableId)
{
    // No table picked gives an empty name without a query, and FindTableName answers an empty name
    // with -1.
    if (tableId < 1) return QString();
    return bas_common::GetSingleValue(QStringLiteral("SELECT TableName FROM P_Tables WHERE id=?"), {tableId}, kModule,
                                      QStringLiteral("ListTables"))
        .toString();
}

bool BillLogic::DetailsOf(long checkId, CheckDetailsTarget& target)
{
    // Cleared first, so a failed lookup leaves zeros and not the ids of the check opened before.
    target = CheckDetailsTarget();
    // The inner join on the table links yields no row for a check without one, hence the false
    // below. The menu is a LEFT JOIN, so a missing menu alone does not stop the check from
    // opening. The order makes LIMIT 1 pick the earliest link and, within it, the lowest menu id.
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT m.id AS MenuId, r.table_id, c.service_item_id FROM P_Check c JOIN P_ResTableCheck r ON "
                       "c.id=r.CheckId LEFT JOIN P_OrderMenu m ON c.service_item_id=m.ServiceItemId WHERE c.id=? "
                       "ORDER BY r.id, m.id LIMIT 1"),
        {checkId}, kModule, QStringLiteral("cmdDetailClick"));
    if (!rs.IsOpen() || rs.eof()) return false;
    target.menuId = static_cast<long>(rs["MenuId"].toInt());
    target.tableId = static_cast<long>(rs["table_id"].toInt());
    // Without it the screen would price added items at the default price and leave the
    // period's extra charges uncounted.
    target.serviceItemId = static_cast<long>(rs["service_item_id"].toInt());
    return true;
}

} // namespace qv::payment
