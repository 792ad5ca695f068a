#pragma once
#include "core/Screens.h"

class QWidget;

namespace register_ui {
// Registers the register screens and installs the hooks of the main menu and the rules that
// open them.
void RegisterScreens(qv::ScreenRegistry& registry);
// The cash denominations, shown modally: the system settings open it with their button.
void ShowMntCashUnit(QWidget* parent = nullptr);
} // namespace register_ui
