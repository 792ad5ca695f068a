#pragma once
// What the staff rules ask of the forms above them.
#include "core/Hook.h"

#include <QString>
#include <utility>
#include <vector>

namespace staff {

struct StaffHooks {
    // The choice of login group at login, one button per (id, name); the id of the group
    // pressed, 0 when none was. The staff forms install their chooser.
    qv::Hook<long(const std::vector<std::pair<long, QString>>& groups)> PickLoginGroup;
};

StaffHooks& hooks();

} // namespace staff
