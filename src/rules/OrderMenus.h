#pragma once
// The order menus valid now and the default price of an item in a meal period.
#include "core/Currency.h"

#include <QString>

namespace qv::rules {

// The first order menu valid now (defaults first, then by id), or -1 when none is; idList
// then receives every valid id in that order, joined by ",". mealPeriodId 0 means any; any
// other id takes the menus of that meal period and those of none (-1: only those of none).
long GetMenuId(long mealPeriodId, QString& idList);
// The item's price in the meal period, else its default price, else 0.
Currency GetDefaultFoodPrice(long foodItemId, long mealPeriodId);

} // namespace qv::rules
