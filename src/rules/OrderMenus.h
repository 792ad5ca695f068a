#pragma once
// The order menus valid now and the default price of an item in a meal period.
#include "core/Currency.h"

#include <QString>

namespace qv::rules {

// The first order menu valid now (defaults first, then by id), or -1 when none is; idList
// then receives every valid id in that order, joined by ",". mealPeriodId 0 means any;
// `condition` is an extra SQL condition the calling code writes (never user input).
long GetMenuId(long mealPeriodId, const QString& condition, QString& idList);
// The item's price in the meal period, else its default price, else 0.
Currency GetDefaultFoodPrice(long foodItemId, long mealPeriodId);

} // namespace qv::rules
