#pragma once
// The combination of open dine-in checks of one meal period into one new check
// (frmCombineCheck): the checks on offer, and at OK the new check with the lines, guests, links
// and surcharges of the chosen ones, which are then deleted, all in one transaction.
#include "core/Currency.h"

#include <QString>
#include <utility>
#include <vector>

namespace qv::checkops {

struct CombineRow {
    long id = 0;
    QString tableName;
    QString serial;
    Currency total; // item subtotal + discounts + extras
    QString totalText;
};

class CombineCheckLogic {
public:
    // (id, name) of the active venues and meal periods.
    static std::vector<std::pair<long, QString>> Venues();
    static std::vector<std::pair<long, QString>> MealPeriods();
    // The entry of MealPeriods the list opens on: the meal period running, else the first.
    static int OpeningPeriod(const std::vector<std::pair<long, QString>>& periods);
    // The checks on offer: open, dine-in, not combined, of the meal period and (above 0) venue;
    // one row per table of a check.
    static std::vector<CombineRow> Available(long mealPeriodId, long venueId);

    enum class Result { Nothing, TooFew, Refused, Failed, Combined };
    // OK on the selected checks (in list order). Combined: newCheckId holds the new check.
    // Refused: a check is no longer open, dine-in and uncombined in the meal period, or holds
    // payments (said). TooFew: text 3966 said; Nothing: no check selected.
    Result Combine(const std::vector<long>& checkIds, long mealPeriodId, long& newCheckId);
};

} // namespace qv::checkops
