#pragma once
// The per-user settings store, addressed by application, section and key as the original
// program's registry values were. Backed by QSettings (an INI file per application).
#include <QString>

namespace qv::registry {

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& def = QString());
// False when the value could not be written (the store is not writable).
bool SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
// False when the application's store cannot be written here (its folder or file is not
// writable): a caller that must not report a value kept asks before it commits anything else.
bool Writable(const QString& app);
void DeleteSetting(const QString& app, const QString& section, const QString& key);
// A whole number, or the default when the value is absent or not a number.
long GetNumber(const QString& app, const QString& section, const QString& key, long def);

// Tests point the store at a folder of their own; an empty folder restores the user's.
void SetRootForTests(const QString& folder);

} // namespace qv::registry
