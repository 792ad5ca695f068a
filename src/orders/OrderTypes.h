#pragma once
// The records of the order screen: a menu button, a choice on the way down the menu levels, a
// chosen modifier, the shown menu's header, the discount pad's answer, and what a caller sets
// to open the screen and reads when it closes.
#include "core/Currency.h"
#include "core/Value.h"

#include <QString>
#include <array>

namespace qv::orders {

// Screen modes.
enum OrderMode { kModeDesign = 0, kModeFromBill = 1, kModeTable = 2, kModeQuickService = 3 };

// Button roles.
enum ButtonRole { kRoleNone = 0, kRoleDone = -2, kRoleItem = -3, kRoleStrip = -4 };

// Colours as stored: 24-bit with red in the low byte; kSystemFace is the button face.
constexpr long kColourLightGrey = 0xE0E0E0;
constexpr long kColourLightBlue = 0xFFC0C0;
constexpr long kColourRed = 0x0000FF;
constexpr long kColourWhite = 0xFFFFFF;
constexpr long kSystemFace = -1;

// One item or category button: what it shows and what a press on it orders.
struct ButtonInfo {
    long ItemMenuId = 0;
    int Role = kRoleNone;
    long ItemId = 0;
    long CategoryId = 0;
    QString Text1; // the name in the first language of the item texts (the line's name)
    QString Text2;
    QString ItemType;
    Currency Price;
    Currency Adjustment;
    bool IsAskQuantity = false;
    bool IsSetMeal = false;
    bool IsPending = false;
    long PriceMethod = 1;
    QString ShowPriceMode;
    QString PriceFormula;
    QString UnitName;
    double RestrictedQtyMax = 0;
    double RestrictedQtySold = 0;

    // How the button looks.
    QString Caption;
    long BackColour = kSystemFace;
    bool Pending = false; // shows the "PENDING" picture
    QString Tag;
    bool Enabled = true;
};

// The choice made at one menu level, waiting to be written.
struct PathEntry {
    long ItemMenuId = 0;
    long ItemId = 0; // 0: the entry is empty
    long CategoryId = 0;
    QString ItemType;
    QString Text1;
    Currency Price;
    Currency Adjustment;
    double Quantity = 0;
    // The entry's own button: whether it asked for the quantity and its price mode decide
    // whether it may join a line already on the check.
    bool IsAskQuantity = false;
    QString ShowPriceMode;
};

struct ModifierPick {
    long ItemId = 0; // 0: a free place
    QString Text1;
    Currency Price; // the modifier button's price plus its adjustment
};

// The header of the shown order menu.
struct MenuInfoRec {
    long id = 0;
    QString MenuName;
    long ServiceItemId = 0;
    QString MealPeriodText;
    QString EffectiveFrom;
    QString EffectiveTo;
    std::array<bool, 7> Weekdays{}; // Monday to Sunday
    QString MenuStatus;
    bool IsDefault = false;
    bool IsShowPrice = false;
};

// The discount pad's answer.
struct DiscountEntry {
    QString DiscName;
    long DiscMethod = -1; // 0 percent, 1 fixed price, 2 amount off; -1 cancelled
    Value DiscValue;
    QString DiscFormula; // holds "<TOTAL>" for the amount discounted
};

// What a caller sets before it opens the order screen.
struct OrderScreenRequest {
    long mode = kModeTable;
    long menuId = 0;
    long checkId = 0;
    long tableId = 0;       // 0: the table of the check
    long serviceItemId = 0; // meal period whose prices and formula the screen uses
};

// What the caller reads after the screen has closed.
struct OrderScreenResult {
    bool noItem = false; // the check was left without lines and deleted
};

} // namespace qv::orders
