#pragma once
// The sub-item picker's two lists and its one check, and the meal-period prices of an item.
#include "core/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace menuitems {

struct PickEntry {
    long id = 0;
    QString text; // code, level, type caption and name in fixed-width fields
};
struct PickLists {
    std::vector<PickEntry> available; // active items of a higher level, not yet chosen
    std::vector<PickEntry> selected;  // the item's active sub-items of a higher level
};
// What the picker offers an item (`itemId` 0 for one not yet stored) of `level`.
PickLists SubItemOffers(long itemId, double level);
QString PickEntryText(const QString& code, const QString& level, const QString& typeCaption, const QString& name);
// The picker refuses a choice that mixes entries holding "99" with entries that do not
// (text 3668); all or none pass, an empty choice too.
bool MixesNinetyNine(const QStringList& texts);

// One meal period of an item's price grid.
struct PriceRow {
    long periodId = 0;
    QString periodName;
    qv::Currency price; // the stored price, else the default price
    bool stored = false;
};
std::vector<PriceRow> PriceRows(long foodItemId, qv::Currency defaultPrice);

enum class PriceOutcome { Stored, NoItem, NoPeriod, NoRight, Changed, Failed };
// The item's price in the meal period: the one row updated, or inserted when there is none.
// An item not yet stored has no prices (NoItem, nothing written); needs the modify right of
// MNTFOODITM. With `shown`, the row as the list showed it: a price another workstation stored
// since is kept (Changed, said, nothing written).
PriceOutcome StorePrice(long foodItemId, long periodId, qv::Currency price, const PriceRow* shown = nullptr);

} // namespace menuitems
