#pragma once
// The start-up load of the settings rows, the writes of single rows, and the business date
// and meal-period window built on them.
#include <QDate>
#include <QString>

namespace bas_common {

// Loads the site, every settings row, the business name, the field labels and the captions.
// False after a load error (shown to the user) or when the database is of another version.
bool InitApp();
// Business date: CURRENT_ACCOUNT_DATE when days are closed by hand, else the database clock's
// date, one day earlier while a period of the previous day still runs.
QDate GetAccountDate();
// Window of the current meal period on the business date into gPeriodStart/End/NextDay.
void GetBusinessDayRange();
// Insert-or-update of one sysinfo row. Type and name are upper-cased in place.
void SaveSysInfo(QString& paraType, QString& paraName, const QString& paraValue);

} // namespace bas_common

namespace GeneralRoutines {

// Update of one existing row of sysinfo or l_sysinfo; no row is inserted. Any other table
// name is refused without a statement.
void updateSysPara(const QString& table, const QString& paraValue, const QString& paraType, const QString& paraName);

} // namespace GeneralRoutines
