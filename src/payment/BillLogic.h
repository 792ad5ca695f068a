#pragma once
// The billing screen's rules: which open dine-in checks it lists and in what order, what each
// row shows, and how the locator's check number or table name finds a row.
#include "core/Currency.h"

#include <QString>
#include <vector>

namespace qv::payment {

struct BillRow {
    long checkId = 0;
    QString checkSerial;  // column 0
    QString tableName;    // column 1: as read, empty for a combined check (searched by the locator)
    QString tableCaption; // column 2: the table, "Combined", and " (*0012)" for a split-off check
    Currency payTotal;    // column 3's value: the amount due at the amount format's one decimal
    QString amountText;   // column 3
    QString customer;     // column 4
    QString requestTime;  // column 5
    QString server;       // column 6
    QString opened;       // column 7
    bool tinted = false;  // a requested check in the full list
};

// What the order screen opened from a check's details needs: the check's own meal period
// (its prices and extra-charge formula), the menu of that period and the check's first table.
struct CheckDetailsTarget {
    long menuId = 0;
    long tableId = 0;
    long serviceItemId = 0;
};

class BillLogic {
public:
    // A table of the floor plan lists that table's checks in its venue; none lists every open
    // check of the workstation's default venue.
    explicit BillLogic(long tableId = 0);

    long TableId() const { return tableId_; }
    long VenueId() const { return venueId_; }
    void SetVenueId(long venueId) { venueId_ = venueId; }
    bool DisplayAll() const { return displayAll_; }
    void SetDisplayAll(bool all) { displayAll_ = all; }
    // The venue button's caption: the venue's name, or "<<All venues>>".
    QString VenueCaption() const;

    // The rows, requested checks first (latest request on top), then by check number; one query.
    std::vector<BillRow> RefreshGrid() const;

    // The locator's check number as the list shows it: zero-padded under fixed-length numbering.
    static QString PadCheckNo(const QString& number);
    // The first row of that check number or table name; -1 when none.
    static int FindCheckNo(const std::vector<BillRow>& rows, const QString& number);
    static int FindTableName(const std::vector<BillRow>& rows, const QString& tableName);

    // The locator's table name: a typed name without its line breaks, or the name of a picked table
    // (empty when there is none).
    static QString TypedTableName(const QString& text);
    static QString TableNameOf(long tableId);
    // False when the check has no table link (it is then not opened).
    static bool DetailsOf(long checkId, CheckDetailsTarget& target);

private:
    long tableId_;
    long venueId_ = 0;
    bool displayAll_ = true;
};

} // namespace qv::payment
