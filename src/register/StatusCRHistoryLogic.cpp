/*
 * Reads register sessions from the database and turns each into a row of display texts, kept in
 * rows_ until the next Refresh. One query is built from the filters given, with their values bound
 * as parameters, and the expected balance of a session still open is worked out afresh. The titles
 * and the row texts are matched only by position, so a column added or moved in one needs the same
 * change in the other.
 */
#include "register/StatusCRHistoryLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "menu/CashRegisterBinding.h"
#include "register/CashRegFigures.h"

namespace qv::cashreg {

namespace {
const QString kModule = QStringLiteral("frmStatusCRHistory");

// A blank value, such as the sign-out time of an open session, gives an empty text and never
// reaches the date conversion.
QString Time(const qv::Value& v)
{
    if (v.toString().trimmed().isEmpty()) return {};
    return qv::ShowDateTime(v.toDateTime());
}
QString Amount(const qv::Value& v) { return v.isNothing() ? QString() : AmountText(v.toCurrency()); }
} // namespace

std::vector<RegisterChoice> StatusCRHistoryLogic::Registers()
{
    std::vector<RegisterChoice> list{{0, bas_common::GetLangText(3458)}};
    const Recordset rs = bas_common::OpenRecordset(
        QStringLiteral(
            "SELECT CashRegisterId,CashRegisterName FROM P_CashRegister WHERE rec_status='A' ORDER BY CashRegisterName"),
        {}, kModule, QStringLiteral("Form_Load"));
    for (const auto& r : rs.Rows()) list.push_back({static_cast<long>(r[0].toInt()), r[1].toString()});
    return list;
}

QString StatusCRHistoryLogic::FormatString()
{
    QStringList titles{QStringLiteral("CRHistId")};
    // Same order as the texts Refresh pushes after the id. The amounts, columns 3 and 5 to 9, get
    // the ">" prefix.
    for (long t : {3575, 3885, 3397, 3714, 3886, 3395, 4013, 4014, 3230, 3709, 3713}) {
        const bool amount = t == 3397 || t == 3886 || t == 3395 || t == 4013 || t == 4014 || t == 3230;
        titles << (amount ? QStringLiteral(">") : QString()) + bas_common::GetLangText(t);
    }
    return titles.join(u'|');
}

void StatusCRHistoryLogic::Refresh(long cashRegisterId, const QDate& from, const QDate& to)
{
    rows_.clear();
    QString sql = QStringLiteral(
        "SELECT id,CashRegisterName,CashInDate,CashInAmount,CashOutDate,CashOutAmount,PayOut,ExpectedBalance,ActBalance,"
        "BalanceDiscrepancies,CashInEmployee,CashOutEmployee FROM qryCashRegHistory WHERE rec_status='A'");
    // The placeholders are positional: each value must be pushed in the order in which its clause
    // is added.
    std::vector<qv::Value> params;
    if (cashRegisterId > 0) {
        sql += QStringLiteral(" AND CashRegisterId=?");
        params.push_back(cashRegisterId);
    }
    // Whole days: from the first moment of `from` to before the first moment after `to`.
    if (to.isValid()) {
        sql += QStringLiteral(" AND CashInDate<?");
        // With `to` 3 March the bound is 4 March 00:00, so a sign-in at 23:59 on the 3rd still
        // counts.
        params.push_back(QDateTime(to.addDays(1), QTime(0, 0)));
    }
    if (from.isValid()) {
        sql += QStringLiteral(" AND CashInDate>=?");
        params.push_back(QDateTime(from, QTime(0, 0)));
    }
    sql += QStringLiteral(" ORDER BY id DESC");
    const Recordset rs = bas_common::OpenRecordset(sql, params, kModule, QStringLiteral("RefreshFxg"));
    for (const auto& r : rs.Rows()) {
        const bool open = r[4].toString().trimmed().isEmpty();
        // The stored figure stays for closed sessions, and for an open one when
        // CalcCashRegPayments returns false.
        QString expected = Amount(r[7]);
        CommonRoutines::CashRegPayments paid;
        // An open session's stored figures are not yet its payments' (they are stored at the
        // sign-out): its expected balance is summed now, as its status shows it, not as the float
        // less the pay-outs.
        if (open && CommonRoutines::CalcCashRegPayments(static_cast<long>(r[0].toInt()), paid)) {
            CashRegFigures f;
            f.CashInAmount = r[3].toCurrency();
            f.PayOut = r[6].toCurrency();
            f.SetPayments(paid);
            expected = AmountText(f.ExpectedTotal());
        }
        // The id must stay first, because SessionId reads it from there. An open session shows no
        // counted amount, even if one is stored.
        rows_.push_back({r[0].toString(), r[1].toString(), Time(r[2]), Amount(r[3]), Time(r[4]), open ? QString() : Amount(r[5]),
                         Amount(r[6]), expected, Amount(r[8]), Amount(r[9]), r[10].toString(), r[11].toString()});
    }
}

long StatusCRHistoryLogic::SessionId(int row) const
{
    // A row outside the list, such as -1 for no selection, gives 0.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return 0;
    return rows_[static_cast<size_t>(row)][0].toLong();
}

} // namespace qv::cashreg
