#pragma once
// The denomination count of the two count screens (sign-in and sign-out): twelve rows, the
// denominations largest first, the pieces counted per row, the line totals and the total.
#include "core/Currency.h"

#include <QChar>
#include <QString>
#include <array>

namespace qv::cashreg {

class CashCount {
public:
    static constexpr int kRows = 12;

    // The denominations from P_CashUnit, largest first. False when the table holds more than
    // twelve: a thirteenth has no row, so the count would be short; the screens then refuse.
    bool LoadUnits();
    // The register's saved count of that kind ('I' sign-in, 'O' sign-out) replaces the
    // denominations and counts; rows without a loaded denomination stay hidden. False when none.
    bool LoadSaved(long cashRegisterId, QChar inOutType);
    // The number of rows shown (the denominations loaded).
    int Rows() const { return units_; }

    Currency Unit(int row) const { return unit_.at(row); }
    int Qty(int row) const { return qty_.at(row); }
    // The text typed into a row's box read as its leading number ("3a" 3, "" or "x" 0, "1." 1),
    // kept as the row's count; returns the count's text as the box shows it.
    QString SetQtyText(int row, const QString& text);
    void SetQty(int row, int qty);
    void Clear();
    Currency LineTotal(int row) const { return unit_.at(row) * static_cast<int64_t>(qty_.at(row)); }
    Currency Total() const;

    // Replaces the register's saved count by this one (every kind), in the caller's transaction.
    bool Write(long cashRegisterId, QChar inOutType) const;

    // The leading whole number of a text, at most five digits as the box takes.
    static int LeadingNumber(const QString& text);

private:
    std::array<Currency, kRows> unit_{};
    std::array<int, kRows> qty_{};
    int units_ = 0;
};

} // namespace qv::cashreg
