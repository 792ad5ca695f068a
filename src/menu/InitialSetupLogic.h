#pragma once
// The initial-setup checklist: which items a system type shows, what makes each one done, the
// order of work it enforces (floor plans after tables, food items after printers, kitchens and
// categories), and the stored set-up status.
#include <QString>
#include <array>

namespace menu {

class InitialSetupLogic {
public:
    enum Item {
        WsName,
        BusInfo,
        MealPeriod,
        Venue,
        Table,
        Floorplan,
        AssignFloorplan,
        Printer,
        Kitchen,
        FoodCategory,
        OrderMenu,
        CashRegister,
        Customer,
        FoodItem,
        General,
        kItemCount
    };
    struct ItemState {
        bool shown = false;
        bool examined = false; // shown and tested (General has no test)
        bool done = false;
        bool enabled = true; // a label whose prerequisite is missing does not react
    };
    struct Result {
        std::array<ItemState, kItemCount> items{};
        bool allDone = false;
    };

    // The object names of an item's label and its status label ("lblWsName", ...).
    static QString LabelName(Item item);
    static bool Shown(Item item, long systemType);
    // Tests every shown item against the main database. Every pass examines every shown item,
    // so no mark is left from an earlier pass.
    static Result Check(long systemType);
    // Only a super user works through the checklist.
    static bool MayOpen();
    // Stores the status the last check gave: "OK" when everything examined was done.
    static void SaveStatus(bool allDone);
};

} // namespace menu
