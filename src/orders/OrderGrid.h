#pragma once
// The order grid's rows and the check totals under it: every line of the check in an order
// that keeps an item with its sub-lines, modifiers, comments and discount, then check
// discounts, surcharges and (when shown) formula extras; read with one query.
#include "rules/RulesTypes.h"

#include <QString>
#include <array>
#include <vector>

namespace qv::orders {

// Grid columns.
enum GridColumn {
    kColQty = 0,
    kColItem,
    kColPrice,
    kColType,
    kColPid,
    kColDId,
    kColFormula,
    kColPrinted,
    kColSPid,
    kColItemId,
    kColMaxQty,
    kGridColumns
};

struct GridRow {
    std::array<QString, kGridColumns> cells;
    bool struck = false; // void line
    bool red = false;    // sent to the kitchen
    // The line's id, 0 for the heading, separator, subtotal and extras heading rows.
    long LineId() const { return cells[kColDId].toLong(); }
};

// The check's charges recomputed (surcharges, check discount, formula extras of the meal
// period) and its totals stored by the check rules' one writer, in one transaction (joining
// the caller's); false, with nothing written, on failure.
bool RecalcCheckTotals(long mealPeriodId, long checkId);

// A number as plain text: "." decimals, only the decimals needed (12.5, 38, -3).
QString PlainNumber(double v);

// The name a line shows: the item's first description when item names are shown in the first
// description language, else its second (the first when that is empty); empty without an item.
QString ItemNameFor(long itemId, const QString& desc1, const QString& desc2, bool firstLanguage);

class OrderGrid {
public:
    // Rebuilds the rows for the check. selectLineId: the line to select (0: the last row);
    // visibleRows: how many rows the grid shows at once. False when the lines could not be read
    // (the rows are then the heading row alone).
    bool Load(long checkId, long selectLineId, int visibleRows);

    const std::vector<GridRow>& Rows() const { return rows_; }
    int CurrentRow() const { return current_; }
    int TopRow() const { return top_; }
    // The selected row; nullptr when there is none.
    const GridRow* Current() const;
    void Select(int row, int visibleRows);
    // The four navigation buttons: 0 five up, 1 five down, 2 one up, 3 one down.
    void Navigate(int index, int visibleRows);
    // True when the grid holds nothing but its heading row.
    bool HeadingOnly() const { return headingOnly_; }
    int OrderableCount() const { return orderable_; }

    const rules::CheckTotals& Totals() const { return totals_; }
    // Whether the extra and surcharge totals show under the grid: where the settings show
    // them, and on a check that is charged one whatever the settings say.
    bool ExtrasShown() const { return showExtras_ || totals_.ExtraTotal != Currency(); }
    bool SurchargeShown() const { return showSurcharge_; }
    // In the site's amount format.
    static QString FormatTotal(Currency amount);

    // The formulas of the last check discount and surcharge met (kept when a check has none).
    QString CheckDiscFormula;
    QString CheckSurchFormula;

private:
    std::vector<GridRow> rows_;
    int current_ = 0;
    int top_ = 0;
    bool headingOnly_ = true;
    bool showExtras_ = false;
    bool showSurcharge_ = false;
    int orderable_ = 0;
    rules::CheckTotals totals_;
};

} // namespace qv::orders
