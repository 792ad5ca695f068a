#pragma once
// The order-menu list and the new-menu dialog without their widgets: the list in its three
// presentations, a new menu, the delete of a menu with its pages and buttons, and the name test.
#include <QString>
#include <vector>

namespace qv::orders {

struct OrderMenuRow {
    long Id = 0;
    QString MenuName;
    QString MealPeriod; // text 3145 when none
    QString DefaultText;
    long ServiceItemId = 0;
    QString StatusText; // set-up presentation only
    bool IsDefault = false;
};

class ListOrderMenuLogic {
public:
    // Set-up lists every menu; the print and choose presentations only active ones.
    static std::vector<OrderMenuRow> LoadList(bool isMenuSetup);
    // The name dialog's OK: a blank name (340) or a name any menu has (3172) is refused.
    static bool NameAccepted(const QString& name, const QString& nameCaption);
    // Inserts the menu and tells 3171; its key, or 0 when nothing was written.
    static long NewMenu(const QString& name, long serviceItemId);
    // A default menu with another menu in its meal period is refused (3685); otherwise asks
    // 3672 and deletes the menu with its category pages and buttons in one transaction.
    // True when the menu was deleted.
    static bool DeleteMenu(const OrderMenuRow& row);
};

} // namespace qv::orders
