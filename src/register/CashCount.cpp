/*
 * Holds a cash count as parallel arrays of denominations and quantities, and stores it as one
 * record with numbered columns. units_ tells how many rows are in use from the top. LoadUnits goes
 * before LoadSaved, since it clears the quantities and sets the units_ that LoadSaved starts from.
 */
#include "register/CashCount.h"

#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace qv::cashreg {

namespace {
const QString kModule = QStringLiteral("CashCount");
}

bool CashCount::LoadUnits()
{
    Clear();
    unit_.fill(Currency());
    units_ = 0;
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT CashUnitAmt FROM P_CashUnit ORDER BY CashUnitAmt DESC"), {},
                                             kModule, QStringLiteral("LoadUnits"));
    // Too many denominations are refused as a whole and not cut short; the arrays stay at zero.
    if (rs.RecordCount() > kRows) return false;
    for (const auto& row : rs.Rows()) unit_[units_++] = row[0].toCurrency();
    return true;
}

bool CashCount::LoadSaved(long cashRegisterId, QChar inOutType)
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT * FROM P_CashRegCashItems WHERE CashRegisterId=? AND InOutType=? ORDER BY id DESC LIMIT 1"),
        {cashRegisterId, QString(inOutType)}, kModule, QStringLiteral("LoadSaved"));
    // Without a saved count, the denominations and quantities stay as they were.
    if (rs.eof()) return false;
    for (int k = 0; k < kRows; ++k) {
        unit_[k] = rs[QStringLiteral("CashUnitAmount%1").arg(k + 1)].toCurrency();
        qty_[k] = static_cast<int>(rs[QStringLiteral("UnitCount%1").arg(k + 1)].toInt());
    }
    // A saved count shows every row it counted, even when the denominations changed since.
    int shown = units_;
    // With 5 current denominations and a saved quantity in row 8, shown becomes 8, and any blank
    // rows between are included.
    for (int k = 0; k < kRows; ++k)
        if (unit_[k] != Currency() || qty_[k] != 0) shown = std::max(shown, k + 1);
    units_ = shown;
    return true;
}

int CashCount::LeadingNumber(const QString& text)
{
    int n = 0;
    int digits = 0;
    for (QChar c : text.trimmed()) {
        // "12a3" gives 12, "abc" and "-5" give 0, and "1234567" gives 12345. Stopping at five
        // digits keeps n within an int.
        if (!c.isDigit() || digits == 5) break;
        n = n * 10 + c.digitValue();
        ++digits;
    }
    return n;
}

QString CashCount::SetQtyText(int row, const QString& text)
{
    // at() throws for a row out of range, so the unchecked access below is reached with a valid
    // row.
    qty_.at(row) = LeadingNumber(text);
    return QString::number(qty_[row]);
}

void CashCount::SetQty(int row, int qty) { qty_.at(row) = std::max(0, qty); }

void CashCount::Clear() { qty_.fill(0); }

Currency CashCount::Total() const
{
    Currency t;
    for (int k = 0; k < kRows; ++k) t += LineTotal(k);
    return t;
}

bool CashCount::Write(long cashRegisterId, QChar inOutType) const
{
    const QString proc = QStringLiteral("Write");
    if (modDBRtn::DeleteRecord(QStringLiteral("P_CashRegCashItems"), QStringLiteral("CashRegisterId=?"), {cashRegisterId}) != 0)
        return false;
    const long id = modDBRtn::GetPk(QStringLiteral("P_CashRegCashItems"));
    if (id <= 0) return false;
    modDBRtn::Columns c;
    c.add("id", id);
    c.add("CashRegisterId", cashRegisterId);
    c.add("InOutType", QString(inOutType));
    for (int k = 0; k < kRows; ++k) {
        // Rows past units_ are written as zero, which LoadSaved later takes as unused.
        c.add(QStringLiteral("CashUnitAmount%1").arg(k + 1), k < units_ ? unit_[k] : Currency());
        c.add(QStringLiteral("UnitCount%1").arg(k + 1), k < units_ ? qty_[k] : 0);
    }
    return modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_CashRegCashItems")), c.values, kModule, proc).ok();
}

} // namespace qv::cashreg
