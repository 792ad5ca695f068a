#pragma once
// The settings screens (SETTINGS, LSYSSETUP), the data maintenance commands (BACKUPDB,
// RESTOREDB, COMPACTDB, PURGEDATA) and the main menu's way to open the system
// settings at a tab.
#include "core/Screens.h"

class QWidget;

namespace settings_ui {

void RegisterScreens(qv::ScreenRegistry& registry);

// The import of members (importDataType 0) or non-members (any other value) from a CSV file,
// modal. The customer lists call it through their own hook, which the program connects here.
void ShowDataImport(long importDataType, QWidget* parent);

} // namespace settings_ui
