/*
 * Gathers labelled values about the program, its database and the machine, read afresh on each
 * call from the application state, the open connection and Qt's system information.
 * SystemFactsText flattens the same list to plain text, so a fact added to SystemFacts appears
 * there too. A file size or engine version that cannot be found keeps its label and gets an empty
 * value.
 */
#include "menu/AboutFacts.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/bas_common.h"

#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>

namespace CommonRoutines {

std::vector<Fact> SystemFacts()
{
    const auto& s = qv::g();
    auto t = [](long n) { return bas_common::GetLangText(n); };
    std::vector<Fact> facts;
    facts.emplace_back(t(4523), s.gVersionText.isEmpty() ? s.gAppVersion : s.gVersionText);
    facts.emplace_back(t(4524), s.gDbVersion);
    facts.emplace_back(t(92007), s.gDbPath);
    const QFileInfo db(s.gDbPath);
    // An empty path or a missing file is not a file to QFileInfo, so the size stays blank instead
    // of reading as 0 bytes.
    facts.emplace_back(t(92008), db.isFile() ? QLocale().formattedDataSize(db.size()) : QString());
    QString engine;
    // The engine version is asked of the database itself, so it needs an open connection.
    if (s.gConn && s.gConn->IsOpen()) {
        const qv::Value v = bas_common::GetSingleValue(QStringLiteral("SELECT sqlite_version()"), {}, QStringLiteral("frmAbout"),
                                                       QStringLiteral("SystemFacts"), true);
        if (!v.toString().isEmpty()) engine = QStringLiteral("SQLite ") + v.toString();
    }
    facts.emplace_back(t(92009), engine);
    facts.emplace_back(t(92010), s.gSiteName);
    facts.emplace_back(t(92005), s.gWorkstationName);
    facts.emplace_back(t(92006), s.gAppPath);
    facts.emplace_back(t(92001), QSysInfo::prettyProductName());
    facts.emplace_back(t(92002), QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion());
    facts.emplace_back(t(92003), QSysInfo::currentCpuArchitecture());
    facts.emplace_back(t(92004), QSysInfo::machineHostName());
    // qVersion names the Qt library loaded at run time, which can differ from the one the program
    // was compiled against.
    facts.emplace_back(t(92011), QString::fromLatin1(qVersion()));
    return facts;
}

QString SystemFactsText()
{
    QString out;
    for (const auto& [label, value] : SystemFacts()) out += label + QStringLiteral(": ") + value + u'\n';
    return out;
}

QString VendorWebAddress()
{
    return qv::registry::GetSetting(qv::g().gRegAppName, QStringLiteral("SETTINGS"), QStringLiteral("VENDOR_URL"),
                                    QStringLiteral("https://www.quorvane.com"));
}

} // namespace CommonRoutines
