/*
 * Holds an editable copy of the orderable items' stock limits, so that nothing reaches the
 * database until SaveDB. RefreshList fills the rows and remembers the values as loaded; SetCurrent
 * and Navigate choose the row, and RowEntry derives the edit area from it. The quantity edits read
 * the box texts, so typed values must be handed over through SetBoxes before Step or ResetSold is
 * called. Edits go through UpdateCurrentRow, which marks the row and rebuilds the area. SaveDB
 * then writes only marked rows, using the loaded values to notice changes made elsewhere.
 */
#include "orders/FoodAvaLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "orders/OrderGrid.h"

#include <algorithm>

namespace qv::orders {

namespace {
using modSQLConv::SQLFalse;
using modSQLConv::SQLTrue;
const QString kModule = QStringLiteral("frmFoodAva");
QString Num(double v) { return PlainNumber(v); }
// Blank or unreadable text counts as 0, which lets Step start from the empty boxes of a row
// without a restriction.
double Read(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0;
}
} // namespace

QString FoodAvaLogic::MaxCell(const FoodAvaRow& r) { return r.Max > 0 ? Num(r.Max) : QString(); }
QString FoodAvaLogic::RemainCell(const FoodAvaRow& r) { return r.Max > 0 || r.Remain != 0 ? Num(r.Remain) : QString(); }

void FoodAvaLogic::RefreshList()
{
    QString sql =
        QStringLiteral("SELECT id,FoodCode,descriptionLang1,RestrictedQtyMax,RestrictedQtySold,isPending FROM P_FoodItem"
                       " WHERE ItemType IN ('C','F','B')");
    if (filter_) sql += QStringLiteral(" AND (RestrictedQtyMax>0 OR isPending<>0)");
    sql += QStringLiteral(" ORDER BY FoodCode,descriptionLang1");
    rows_.clear();
    Recordset rs = bas_common::OpenRecordset(sql, {}, kModule, QStringLiteral("RefreshList"));
    for (const auto& row : rs.Rows()) {
        FoodAvaRow r;
        r.Id = static_cast<long>(row[0].toInt());
        r.FoodCode = row[1].isNothing() ? QString() : row[1].toString();
        r.Description = row[2].isNothing() ? QString() : row[2].toString();
        r.LoadedMax = row[3].toDouble();
        r.LoadedSold = row[4].toDouble();
        r.LoadedPending = row[5].toBool();
        // Without a maximum, Max and Remain stay 0 even if a sold count is stored; that count is
        // still kept in LoadedSold.
        if (r.LoadedMax > 0) {
            r.Max = r.LoadedMax;
            r.Remain = r.LoadedMax - r.LoadedSold; // a count sold beyond the maximum shows negative
        }
        r.Pending = r.LoadedPending;
        rows_.push_back(r);
    }
    current_ = rows_.empty() ? -1 : 0;
    RowEntry();
}

void FoodAvaLogic::SetCurrent(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    current_ = row;
    RowEntry();
}

// The row stores no sold count, so it is worked out here: a maximum of 10 with 6 remaining shows 4
// sold. Anything in the boxes that was not yet applied to the row is replaced.
void FoodAvaLogic::RowEntry()
{
    area_ = FoodAvaEditArea();
    if (current_ < 0) {
        area_.RemainText = QStringLiteral("0");
        return;
    }
    const FoodAvaRow& r = rows_[static_cast<size_t>(current_)];
    double max = r.Max, sold = 0;
    if (max > 0) {
        area_.Restrict = true;
        sold = max - r.Remain;
    } else {
        max = 0;
    }
    area_.SoldText = max > 0 ? Num(sold) : QString();
    area_.MaxText = max > 0 ? Num(max) : QString();
    area_.RemainText = Num(max - sold);
    area_.Pending = r.Pending;
}

void FoodAvaLogic::SetBoxes(const QString& maxText, const QString& soldText)
{
    area_.MaxText = maxText;
    area_.SoldText = soldText;
}

// The remainder is computed from the max argument, not from the row, so a caller giving sold must
// give max too. With max 5 and sold 8 the remainder becomes 0, and RowEntry then shows 5 sold.
void FoodAvaLogic::UpdateCurrentRow(bool maxGiven, double max, bool soldGiven, double sold, bool pending)
{
    if (current_ < 0) return;
    FoodAvaRow& r = rows_[static_cast<size_t>(current_)];
    if (maxGiven) r.Max = max > 0 ? max : 0;
    if (soldGiven) {
        // An edit never leaves a remainder below 0.
        if (sold > 0)
            r.Remain = max - sold > 0 ? max - sold : 0;
        else
            r.Remain = max > 0 ? max : 0;
    }
    r.Pending = pending;
    r.Edited = true;
    edited_ = true;
    RowEntry();
}

void FoodAvaLogic::PendingClicked(bool ticked)
{
    if (current_ < 0) return;
    const FoodAvaRow& r = rows_[static_cast<size_t>(current_)];
    const double keepMax = r.Max;
    const double keepRemain = r.Remain;
    UpdateCurrentRow(false, 0, false, 0, ticked);
    rows_[static_cast<size_t>(current_)].Max = keepMax;
    rows_[static_cast<size_t>(current_)].Remain = keepRemain;
}

void FoodAvaLogic::RestrictClicked(bool ticked)
{
    if (current_ < 0) return;
    if (ticked) {
        // Ticking only enables the quantity controls; the row is neither changed nor marked as
        // edited until a quantity is applied.
        area_.Restrict = true;
        return;
    }
    // Removing the restriction keeps the row's pending mark: it is no quantity question.
    UpdateCurrentRow(true, 0, true, 0, rows_[static_cast<size_t>(current_)].Pending);
}

void FoodAvaLogic::Step(int index)
{
    if (current_ < 0 || !area_.Restrict) return;
    double max = Read(area_.MaxText);
    double sold = Read(area_.SoldText);
    switch (index) {
    case 0: max += 1; break;
    case 1:
        // Stepping a maximum of 1 down gives 0, which lifts the restriction and makes RowEntry
        // clear the tick.
        if (max > 0) max -= 1;
        break;
    case 2:
        if (sold < max) sold += 1;
        break;
    case 3:
        if (sold > 0) sold -= 1;
        break;
    default: return;
    }
    UpdateCurrentRow(true, max, true, sold, rows_[static_cast<size_t>(current_)].Pending);
}

void FoodAvaLogic::ResetSold()
{
    if (current_ < 0) return;
    // The maximum is taken from the box, so a typed one is applied together with the reset.
    UpdateCurrentRow(true, Read(area_.MaxText), true, 0, rows_[static_cast<size_t>(current_)].Pending);
}

int FoodAvaLogic::SaveDB()
{
    int refused = 0;
    const QString proc = QStringLiteral("SaveDB");
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        // Counted inside the body, so each run of it starts from zero.
        refused = 0;
        for (const FoodAvaRow& r : rows_) {
            if (!r.Edited) continue;
            const double sold = r.Max > 0 ? r.Max - r.Remain : 0;
            // Without a restriction the count starts again from 0; with one it moves by what
            // this screen changed, so what was ordered meanwhile elsewhere stays counted. It
            // never goes below 0: a Reset to 0 after another workstation gave portions back
            // would otherwise leave more to sell than the maximum.
            const QString soldExpr = r.Max > 0
                                         ? QStringLiteral("CASE WHEN RestrictedQtySold+?<0 THEN 0 ELSE RestrictedQtySold+? END")
                                         : QStringLiteral("?");
            // The difference from the loaded count is sent, not the count itself. Loaded as 4 sold
            // and edited to 5, it is +1; if the database has meanwhile reached 7, the result is 8.
            const double soldValue = r.Max > 0 ? sold - r.LoadedSold : 0;
            Params p{r.Max, soldValue};
            // The CASE expression holds two placeholders for the difference, so it is bound twice;
            // the order here must follow the question marks in the statement.
            if (r.Max > 0) p.emplace_back(soldValue);
            p.emplace_back(r.Id);
            p.emplace_back(r.LoadedMax);
            p.emplace_back(r.LoadedPending ? 1 : 0);
            const auto res = modDBRtn::SaveRecord(
                QStringLiteral("UPDATE P_FoodItem SET RestrictedQtyMax=?,RestrictedQtySold=") + soldExpr +
                    QStringLiteral(",isPending=") + (r.Pending ? SQLTrue() : SQLFalse()) +
                    QStringLiteral(",&s1 WHERE id=? AND RestrictedQtyMax=? AND (CASE WHEN isPending<>0 THEN 1 ELSE 0 END)=?"),
                p, kModule, proc);
            if (!res.ok()) return false;
            // No row matched the id with its loaded maximum and pending mark. This is counted but
            // does not fail the transaction, so the other rows are still written.
            if (res.rows == 0) ++refused;
        }
        return true;
    });
    if (!ok) return -1;
    edited_ = false;
    if (refused > 0)
        ui().ShowMsg(bas_common::GetLangText(95996).replace(QStringLiteral("%s1"), QString::number(refused)), vbExclamation,
                     QString(), 0);
    return refused;
}

void FoodAvaLogic::ToggleFilter(bool on)
{
    // Edits whose save failed are kept with the list as it is, for another try: reading the
    // list again would throw away what the user asked to be saved.
    if (edited_ && ui().ShowMsg(bas_common::GetLangText(95999), vbYesNo | vbQuestion, QString(), 0) == vbYes && SaveDB() < 0)
        return;
    // Also reached when the user declines to save, and the edits are then dropped by the reload.
    // Refused rows do not stop it either, since only a negative result does.
    edited_ = false;
    filter_ = on;
    RefreshList();
}

void FoodAvaLogic::Navigate(int index)
{
    // Moves stop at the ends of the list: from row 20 of 25, ten down lands on row 24, the last.
    const int n = static_cast<int>(rows_.size());
    if (n == 0 || current_ < 0) return;
    int row = current_;
    switch (index) {
    case 0: row = std::max(0, row - 10); break;
    case 1: row = std::max(0, row - 1); break;
    case 2: row = std::min(n - 1, row + 1); break;
    case 3: row = std::min(n - 1, row + 10); break;
    default: return;
    }
    SetCurrent(row);
}

} // namespace qv::orders
