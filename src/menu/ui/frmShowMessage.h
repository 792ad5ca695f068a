#pragma once
// The read-only viewer of the broadcast message the main menu shows.
#include <QString>

class QWidget;

// Shows the text of the main menu's message box (CommonRoutines::DisplayedBroadcast: text
// 4158 when no message is current) read-only in frmEnterText; a non-empty caption becomes its
// title. The database is not read. Callers: the host stand's and order screen's message buttons.
void ShowBroadcastMessage(const QString& caption, QWidget* parent = nullptr);
// Reads the current message at gCurrentTime (the database clock when unset), refreshes the
// main menu's message through the installed display, and shows it in the viewer.
void ShowCurrentBroadcast(QWidget* parent = nullptr);
