#pragma once
// The database-location dialog as the program runs it.
#include <QString>

class QWidget;

namespace menu_ui {

// Shows frmDBLocation on `initialFolder`, asking for a login after the switch when showLogin
// is set. True when another database was chosen and the program runs on it: the site has been
// read again. Start-up passes the data folder and false (true in its settings loop); menu code
// DBLOCATION passes gDbFolder and true. Cancel leaves the previous database and login in force.
// The main menu refreshes through menu::hooks().AfterDbLocation.
bool ShowDBLocation(const QString& initialFolder, bool showLogin, QWidget* parent = nullptr);

} // namespace menu_ui
