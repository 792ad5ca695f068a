#pragma once
// The food item list: one row per set meal, food, beverage and group item with its captions
// made here (type, price mode, status), never in SQL; the "active only" choice per user; and
// the defaults the maintenance screen remembers for the next new item.
#include "core/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace menuitems {

struct FoodListRow {
    long id = 0; // the stored key: Edit and Delete act on it
    QString category;
    QString code;
    QString name;
    QString level;
    QString type; // caption
    qv::Currency price;
    QString color; // stored colour text
    QString kitchen;
    QString printer;
    QString priceMode; // caption
    QString group;
    QString cookTime;
    QString status; // caption
};
std::vector<FoodListRow> ReadFoodItemList(bool activeOnly);

bool ActiveOnlySetting();
void SaveActiveOnlySetting(bool on);

// The list positions and price text remembered for new items.
struct ItemDefaults {
    int category = 0, type = 0, kitchen = 0, printer = 0;
    QString price = QStringLiteral("0");
};
ItemDefaults ReadItemDefaults();
void SaveItemDefaults(const ItemDefaults& d);

} // namespace menuitems
