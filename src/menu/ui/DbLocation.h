#pragma once
// The database-location dialog as the program runs it.
#include <QString>
#include <functional>

class QWidget;

namespace CommonRoutines {

// Shows frmDBLocation on `initialFolder`, asking for a login after the switch when showLogin
// is set. True when another database was chosen and the program runs on it: the site has been
// read again. Start-up passes the data folder and false (true in its settings loop); menu code
// DBLOCATION passes gDbFolder and true. Cancel leaves the previous database and login in force.
bool ShowDBLocation(const QString& initialFolder, bool showLogin, QWidget* parent = nullptr);

// What the main menu refreshes when the dialog ends: its caption when `switched`, and its
// meal-period line in every case. Installed by the main menu; nullptr removes it.
void SetDbLocationRefresh(std::function<void(bool switched)> refresh);

} // namespace CommonRoutines
