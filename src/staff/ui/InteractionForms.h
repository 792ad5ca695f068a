#pragma once
// The staff forms that answer questions of the program's user interaction.

namespace staff_ui {
// Hands the lock screen and the login-group chooser to QtUserInteraction, so the logic's
// questions (ShowLockScreen, PickLoginGroup) are answered by frmLockScreen and
// frmSelectLoginGroup. The program calls it once at start-up, with QtUserInteraction::Install.
void InstallInteractionForms();
// Takes them back (the interaction falls back to its plain dialogs).
void RemoveInteractionForms();
} // namespace staff_ui
