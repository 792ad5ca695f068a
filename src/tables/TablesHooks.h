#pragma once
// What the table dialogs call of the screens above them or not built yet: the meal-period
// picker of the host stand and the customer maintenance opened for viewing. Their owners'
// forms libraries install them at start-up; until then each says "not available" and counts
// as cancelled.
#include "core/Hook.h"

#include <QString>

namespace qv::tables {

struct TablesHooks {
    TablesHooks();

    // The meal-period picker (frmSelectPeriod). With allButton an "all" choice is offered,
    // which gives id 0. False when the user left without a choice; id and name are then
    // left as they were.
    Hook<bool(bool allButton, long& mealPeriodId, QString& mealPeriodName)> SelectPeriod;
    // The member (isMember) or non-member maintenance of a customer, for viewing; it tests the
    // right MNTCUST itself.
    Hook<void(long custId, bool isMember)> ShowCustomerDetail;
};

TablesHooks& hooks();

} // namespace qv::tables
