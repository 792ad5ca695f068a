/*
 * Turns a check's order lines into display rows and keeps track of which row is selected and which
 * stands at the top of the view. Load reads the totals, runs one sorted query, converts the
 * records to text cells with marker rows between the sections, and then settles selection and
 * scroll position. Select and Navigate move over those rows without going back to the database.
 * They share current_ and top_, both indexes into rows_, and take the visible row count from the
 * caller on every call. Load leaves at least one row even when the query fails, as a heading row
 * stands in.
 */
#include "orders/OrderGrid.h"

#include "core/AmountText.h"
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/Totals.h"

#include <QRegularExpression>
#include <algorithm>

namespace qv::orders {

namespace {

const QString kModule = QStringLiteral("frmOrderItems");

GridRow HeadingRow()
{
    GridRow r;
    r.cells[kColQty] = bas_common::GetLangText(95005);
    r.cells[kColItem] = bas_common::GetLangText(95006);
    r.cells[kColPrice] = bas_common::GetLangText(95007);
    return r;
}

// The type "X" is the one real extras carry, but the id cells stay unfilled, so a marker row is
// tied to no check line.
GridRow MarkRow(const QString& item, const QString& price)
{
    GridRow r;
    r.cells[kColItem] = item;
    r.cells[kColPrice] = price;
    r.cells[kColType] = QStringLiteral("X");
    return r;
}

} // namespace

QString PlainNumber(double v)
{
    // Four decimals hold every stored quantity and amount; the zeros after them go.
    static const QRegularExpression trailing(QStringLiteral("\\.?0+$"));
    // With four decimals fixed, a point always stands before the zeros that are cut, so whole
    // numbers keep theirs: "100.0000" becomes "100" and "2.5000" becomes "2.5". A tiny negative
    // such as -0.00001 comes out as "-0", hence the next line.
    QString t = QString::number(v, 'f', 4).remove(trailing);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// Returns an empty name for a line without an item, which Load takes as the cue to use the line's
// own text. A missing second description falls back to the first.
QString ItemNameFor(long itemId, const QString& desc1, const QString& desc2, bool firstLanguage)
{
    if (itemId <= 0) return QString();
    if (firstLanguage || desc2.isEmpty()) return desc1;
    return desc2;
}

// The two ids swap places on the way to WriteCheckTotals. Both are long, so a caller that mixes
// them up still compiles.
bool RecalcCheckTotals(long mealPeriodId, long checkId) { return rules::WriteCheckTotals(checkId, mealPeriodId); }

QString OrderGrid::FormatTotal(Currency amount) { return qv::FormatAmount(amount); }

// Null when the selection lies outside the rows, as before a first Load. The pointer refers into
// rows_, so don't keep it across a Load.
const GridRow* OrderGrid::Current() const
{
    if (current_ < 0 || current_ >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<size_t>(current_)];
}

bool OrderGrid::Load(long checkId, long selectLineId, int visibleRows)
{
    const auto& s = g();
    const QString proc = QStringLiteral("RefreshOrderedItems");
    const int oldRow = current_;
    const int oldTop = top_;
    rows_.clear();
    rules::getTotals(totals_, checkId);

    // Item groups in line order, then check discounts and adjustments, surcharges and extras;
    // an instruction right after the line it belongs to, an item discount behind its equals.
    // The charges are ranked by a key of their own: a line id may grow past any number picked
    // to sort them last. They belong to no item group (PId 0).
    QString sql = QStringLiteral(
        "SELECT CASE WHEN d.ItemType IN ('X','Z','A','S') THEN 0 ELSE COALESCE(d.ParentId,d.id) END AS PId,"
        " CASE WHEN d.ItemType='I' THEN d.SubParentId+0.5 ELSE d.id END AS Seq2,"
        " CASE WHEN d.ItemType='D' THEN 1 ELSE 0 END AS Seq3,"
        " d.id,d.Quantity,d.ItemName,d.Price,d.Adjustment,d.ItemType,d.itemLevel,d.DtlItemFormula,d.OrderItemStatus,"
        " d.Printed,d.SubParentId,d.SuppressZeroPrice,d.ItemId,f.RestrictedQtyMax,f.descriptionLang1,f.descriptionLang2,"
        " CASE WHEN d.ItemType IN ('Z','A') THEN 1 WHEN d.ItemType='S' THEN 2 WHEN d.ItemType='X' THEN 3 ELSE 0 END AS Grp"
        " FROM P_Check c JOIN qryCheckDtls d ON c.id=d.CheckId LEFT JOIN P_FoodItem f ON f.id=d.ItemId"
        " WHERE d.CheckId=? AND c.CheckStatus<>'X'");
    sql += QStringLiteral(" ORDER BY Grp,1,2,3,d.id");
    Recordset rs = bas_common::OpenRecordset(sql, {checkId}, kModule, proc);
    const auto& rows = rs.Rows();
    // The extras are listed where the settings show them, and wherever one is charged: a check
    // never asks the guest for an amount its screen does not show.
    showExtras_ = s.gShowExtra;
    showSurcharge_ = s.gShowSurcharge || totals_.SurchargeTotal != Currency();
    for (const auto& row : rows)
        if (row[8].toString().toUpper() == QLatin1String("X") && row[6].toCurrency() != Currency() &&
            row[11].toString().compare(QLatin1String("V"), Qt::CaseInsensitive) != 0)
            showExtras_ = true;

    orderable_ = 0;
    headingOnly_ = !rs.IsOpen() || rows.empty();
    // A failed query and a check without lines look the same on the grid; the return value tells
    // them apart.
    if (headingOnly_) {
        rows_.push_back(HeadingRow());
        current_ = 0;
        top_ = 0;
        return rs.IsOpen();
    }

    bool separatorDone = false;
    bool extrasDone = false;
    for (const auto& row : rows) {
        const QString type = row[8].toString().toUpper();
        const bool isExtra = type == QLatin1String("X");
        if (isExtra && !showExtras_) continue;
        if (!isExtra) {
            if (type == QLatin1String("Z")) {
                // The first check discount brings in a rule and a subtotal taken after item
                // discounts, once per load however many discounts follow.
                if (!separatorDone) {
                    separatorDone = true;
                    rows_.push_back(MarkRow(QString(), QStringLiteral("-----")));
                    rows_.push_back(MarkRow(bas_common::GetLangText(4498),
                                            qv::FormatAmount(totals_.SubTotal + totals_.ItemDiscountTotal)));
                }
                CheckDiscFormula = row[10].toString();
            } else if (type == QLatin1String("S") && showSurcharge_) {
                CheckSurchFormula = row[10].toString();
            } else if (type == QLatin1String("B") || type == QLatin1String("F") || type == QLatin1String("C")) {
                ++orderable_;
            }
        }
        if (isExtra && !extrasDone) {
            extrasDone = true;
            rows_.push_back(
                MarkRow(QStringLiteral("*** ") + bas_common::GetLangText(3848) + QStringLiteral(" ***"), QStringLiteral(" ")));
        }
        if (isExtra && row[6].toCurrency() == Currency() && row[14].toBool()) continue;

        GridRow r;
        const double qty = row[4].toDouble();
        r.cells[kColQty] = qty > 0 ? PlainNumber(qty) : QString();
        QString name;
        // An extra and a kitchen note have no item: their own text is their name. So have the
        // discounts, adjustments and surcharges ("Staff", not a bare "-2.5").
        if (isExtra || type == QLatin1String("I"))
            name = row[5].toString();
        else
            name = ItemNameFor(static_cast<long>(row[15].toInt()), row[17].toString(), row[18].toString(), s.gItemDescLang1);
        if (name.isEmpty()) name = row[5].toString().trimmed();
        // Each level indents by two spaces, so level 2 gives four; a negative level counts as 0.
        const int level = std::max(0, static_cast<int>(row[9].toDouble()));
        r.cells[kColItem] = QString(level * 2, u' ') + name;
        // The adjustment is folded into the price: 10 with an adjustment of -2.5 shows as 7.5. A
        // sum of zero leaves the cell blank.
        const Currency unit = row[6].toCurrency() + row[7].toCurrency();
        r.cells[kColPrice] = unit == Currency() ? QString() : qv::FormatAmount(unit);
        r.cells[kColType] = row[8].toString();
        r.cells[kColPid] = QString::number(row[0].toInt());
        r.cells[kColDId] = QString::number(row[3].toInt());
        r.cells[kColFormula] = row[10].toString();
        r.cells[kColPrinted] = row[12].toBool() ? QStringLiteral("Y") : QStringLiteral("N");
        r.cells[kColSPid] = row[13].isNothing() ? QString() : QString::number(row[13].toInt());
        // -1 marks a null item or quantity limit, which keeps it distinct from a stored 0.
        r.cells[kColItemId] = row[15].isNothing() ? QStringLiteral("-1") : QString::number(row[15].toInt());
        r.cells[kColMaxQty] = row[16].isNothing() ? QStringLiteral("-1") : PlainNumber(row[16].toDouble());
        // Void wins over printed: a voided line is struck and not made red, even if it was
        // printed.
        if (row[11].toString().compare(QLatin1String("V"), Qt::CaseInsensitive) == 0)
            r.struck = true;
        else
            r.red = row[12].toBool();
        rows_.push_back(r);
    }

    if (rows_.empty()) { // nothing but hidden extras of no amount
        headingOnly_ = true;
        rows_.push_back(HeadingRow());
        current_ = 0;
        top_ = 0;
        return true;
    }
    const int last = static_cast<int>(rows_.size()) - 1;
    int found = -1;
    // Without any B, F or C line the view goes to the top, whatever line was asked for.
    if (orderable_ == 0) {
        current_ = 0;
        top_ = 0;
    } else if (selectLineId < 1) {
        current_ = last;
        // Puts the last row at the bottom of the view: with last 11 and 8 visible rows, top is 4.
        top_ = std::max(0, last - visibleRows + 1);
    } else {
        int remembered = oldRow;
        int rememberedTop = oldTop;
        for (int i = 0; i <= last; ++i)
            if (rows_[static_cast<size_t>(i)].LineId() == selectLineId) {
                found = i;
                break;
            }
        // A found line keeps the old scroll position if it is already in view. One that is gone
        // leaves the old row selected, cut back to the last row if the list got shorter.
        if (found >= 0) {
            remembered = found;
            if (found < oldTop || found >= oldTop + visibleRows) rememberedTop = std::max(0, found - visibleRows + 1);
        }
        current_ = remembered <= last ? remembered : last;
        top_ = rememberedTop <= last ? rememberedTop : last;
    }
    // The row after the selection shows too, so the next line is in view.
    const int k = orderable_ == 0 ? 0 : (selectLineId < 1 ? last : (found >= 0 ? found : last));
    // With top 4, 8 visible rows and row 11 selected, row 12 is out of view, so the selection
    // moves to the top.
    if (k + 1 <= last && (k + 1 < top_ || k + 1 >= top_ + visibleRows)) top_ = current_;
    if (current_ < top_ || current_ >= top_ + std::max(1, visibleRows)) top_ = std::max(0, current_ - visibleRows + 1);
    return true;
}

void OrderGrid::Select(int row, int visibleRows)
{
    if (rows_.empty()) return;
    // The empty check above matters here, since std::clamp needs its upper bound not below its
    // lower one. Row 20 of 10 becomes 9.
    current_ = std::clamp(row, 0, static_cast<int>(rows_.size()) - 1);
    if (current_ < top_) top_ = current_;
    if (current_ >= top_ + visibleRows) top_ = current_ - visibleRows + 1;
}

void OrderGrid::Navigate(int index, int visibleRows)
{
    if (rows_.empty()) return;
    const int first = 0;
    const int last = static_cast<int>(rows_.size()) - 1;
    const auto visible = [&](int r) { return r >= top_ && r < top_ + visibleRows; };
    switch (index) {
    case 0:
        // Moves five rows up, stopping at the first: 7 goes to 2, 4 goes to 0. When that leaves
        // the view, top is set so that one row above the selection still shows.
        current_ = current_ > first + 5 ? current_ - 5 : first;
        if (!visible(current_)) top_ = std::max(first, current_ - 1);
        break;
    case 1:
        current_ = current_ < last - 5 ? current_ + 5 : last;
        if (!visible(current_)) top_ = std::max(first, current_ - 1);
        break;
    case 2:
        if (current_ > first) --current_;
        if (!visible(current_)) top_ = std::max(first, top_ - 1);
        break;
    case 3:
        if (current_ < last) {
            ++current_;
            if (!visible(current_)) top_ = std::min(last, top_ + 1);
        } else if (top_ < last) {
            // On the last row a further press scrolls the view alone, until that row stands at the
            // top.
            ++top_;
        }
        break;
    default: break;
    }
}

} // namespace qv::orders
