#pragma once
#include "core/Screens.h"

#include <QString>

class QWidget;

namespace hoststand_ui {

// Registers GREETING (the host stand; SysFunction::ShowGreeting opens it after its checks),
// installs the booking form as the host stand's ShowMakeReservation, the table screen's booking
// dialogs (SelectResvRecord, BlockTimeCriteria, ChangeResvTable) and the meal-period picker of
// the main menu.
void RegisterScreens(qv::ScreenRegistry& registry);

// The meal-period picker (frmSelectPeriod), with an "all" choice (id 0) when allButton: false
// when left without a choice, id and name then untouched. Also the table dialogs' picker; the
// program installs it there, since the table dialogs call up into the host stand's hooks and
// the host stand cannot name theirs.
bool SelectPeriod(bool allButton, long& mealPeriodId, QString& mealPeriodName, QWidget* parent);

} // namespace hoststand_ui
