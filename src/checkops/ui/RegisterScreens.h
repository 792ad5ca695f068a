#pragma once
// The check operations' screens, the codes they answer and the hooks they install. The Show...
// functions open one form modally on the active window (or the parent given) and return when
// it has closed; other subsystems' hooks are bound to them.
#include "checkops/CheckOpsHooks.h"
#include "core/Screens.h"

class QWidget;

namespace checkops_ui {

void RegisterScreens(qv::ScreenRegistry& registry);

// The check-operations menu on a check (0: no check selected).
void ShowCheckProcOptions(long checkId, const QString& checkSerial, QWidget* parent = nullptr);
void ShowSplitCheck(long checkId, QWidget* parent = nullptr);
void ShowCombineCheck(QWidget* parent = nullptr);
void ShowTransferCheck(QWidget* parent = nullptr);
// The management screen, general (register 0: all) or as a session's check summary.
void ShowManageCheck(long cashRegisterId, QWidget* parent = nullptr);
// The general screen with the first filters the caller sets.
void ShowManageCheck(const qv::checkops::ManageCheckRequest& request, QWidget* parent = nullptr);
void ShowSessionChecks(long cashRegisterId, long cashRegHistoryId, QWidget* parent = nullptr);
// The check finder, dine-in as the main menu and the order screen use it; false when cancelled.
bool ShowListCheck(const QString& checkType, bool showCR, long cashRegisterId, bool showAllServers, bool showOpened,
                   bool showClosed, long& checkId, QWidget* parent = nullptr);
// The open-check picker; false when cancelled.
bool ShowListCheck2(const QString& checkType, long excludeCheckId, long& checkId, QWidget* parent = nullptr);
bool ShowMoveCheck(long checkId, QWidget* parent = nullptr);

} // namespace checkops_ui
