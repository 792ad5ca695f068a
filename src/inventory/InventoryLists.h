#pragma once
// The lists the inventory screens offer (active groups, vendors, locations, categories) and
// the money of a purchase order's lines, shared by the item, order, line and receiving logic.
#include "core/Currency.h"

#include <QString>
#include <vector>

namespace inventory {

struct Choice {
    long id = 0;
    QString name;
};

enum class ListKind { Group, Vendor, Location, FoodCategory };

// The active rows of the list, by name.
std::vector<Choice> ActiveChoices(ListKind kind);
// The name of one row, active or not; empty when there is none. A record that keeps an
// inactive group or vendor shows it by this name.
QString ChoiceName(ListKind kind, long id);

// A line's amount: price times quantity, rounded once to a currency amount.
qv::Currency LineAmount(double price, double quantity);
// The sum of the amounts of the order's stored lines.
qv::Currency StoredLinesTotal(long poId);
// Writes the order's total (its stored lines plus its stored delivery charge), inside the
// caller's transaction. False when the write failed.
bool WritePOTotal(long poId);

} // namespace inventory
