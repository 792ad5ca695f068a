#pragma once
// The procedures the main menu runs when the program starts and ends: product constants,
// folders, site, code lists, the workstation's registry values, the start-up load and the
// exit with its purge.
#include <QString>

namespace QuorvaneVar {

// Product constants, LanguageVersion from the registry, then SetDbFileNames.
void InitProductVars();
void SetDbFileNames();

} // namespace QuorvaneVar

namespace bas_common {

// gDataPath and the two values the settings load may overwrite.
void InitDataPath();
// This database's site; without one the program ends.
void GetSiteInfo();
// The three code lists, then the workstation name.
void InitCodeArrays();

} // namespace bas_common

namespace sysPara {

QString GetWorkstationName();
// False, the name in use unchanged, when the settings file cannot be written.
bool SaveWorkstationName(const QString& name);
// The workstation's venue when it is still active, else 0.
long getDefaultVenueId();
void SaveDefaultVenue(long venueId);
// Opens the language and system databases, fills the code lists, reads the language index and
// connects the main database. True when the main database is connected.
bool LoadSysPara();
// Starts opening, on a worker thread, the three databases LoadSysPara will connect, so their
// schemas are read while the first screen is built. Changes nothing the start-up sees.
void PreOpenDatabases();
// Purges old internet-log and session rows.
void Housekeeping();
// Housekeeping, closes the three connections, saves the language index.
void ExitApp();

// A registry value read as a whole number; absent or not a number gives the default.
long RegistryNumber(const QString& app, const QString& section, const QString& key, long def);

} // namespace sysPara
