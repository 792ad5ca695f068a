#include "core/Registry.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace qv::registry {

namespace {

QString& Root()
{
    static QString root;
    return root;
}

QString FileOf(const QString& app)
{
    QString folder = Root();
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quorvane");
    }
    QDir().mkpath(folder);
    // The application name becomes a file name: keep it to a plain base name.
    QString name = app;
    name.replace(u'/', u'_').replace(u'\\', u'_');
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) name = QStringLiteral("_");
    return folder + u'/' + name + QStringLiteral(".ini");
}

QString KeyOf(const QString& section, const QString& key) { return section + u'/' + key; }

} // namespace

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& def)
{
    QSettings s(FileOf(app), QSettings::IniFormat);
    return s.value(KeyOf(section, key), def).toString();
}

bool SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    QSettings s(FileOf(app), QSettings::IniFormat);
    // A value that is already stored is not written again: each write locks the file and waits
    // for the disk twice, which start-up paid on every connect.
    const QString k = KeyOf(section, key);
    if (s.contains(k) && s.value(k).toString() == value) return true;
    s.setValue(k, value);
    s.sync();
    return s.status() == QSettings::NoError;
}

bool Writable(const QString& app)
{
    QSettings s(FileOf(app), QSettings::IniFormat);
    return s.isWritable();
}

void DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    QSettings s(FileOf(app), QSettings::IniFormat);
    s.remove(KeyOf(section, key));
    s.sync();
}

long GetNumber(const QString& app, const QString& section, const QString& key, long def)
{
    bool ok = false;
    const long v = GetSetting(app, section, key).trimmed().toLong(&ok);
    return ok ? v : def;
}

void SetRootForTests(const QString& folder) { Root() = folder; }

} // namespace qv::registry
