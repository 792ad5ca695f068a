#pragma once
// The program's public state: product constants, paths, connections, site, login and
// settings, read everywhere and written by the procedures that own each value.
#include "core/Db.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace qv {

enum enSystemType { enDineIn = 0, enQuickService = 1, enReservation = 2 };

struct AppState {
    // Product constants.
    long gSystemType = QV_SYSTEM_TYPE;
    QString gAppVersion = QStringLiteral("R1.3.4");
    QString gMainDbFile = QStringLiteral("Quorvane134.mdb");
    QString gRegAppName = QStringLiteral("Quorvane");
    QString gExeName = QStringLiteral("qvane134");
    long gLanguageVersion = 0;
    QString gBuildNo;
    QString gLangDbFile;
    QString gSysDbFile;
    QString gVersionText;

    // Paths. gAppPath is the program folder with a trailing separator.
    QString gAppPath;
    QString gDataPath;
    QString gDbPath;
    QString gDbFolder;
    QString gDbVersion;

    // Connections, each empty until opened.
    std::unique_ptr<IConnection> gConn;
    std::unique_ptr<IConnection> gLangConn;
    std::unique_ptr<IConnection> gSysConn;

    // Site of this database.
    double gCurrentSiteId = 0;
    double gRepGroupId = 0;
    QString gSiteName;

    // Login.
    long gLoginEmployeeId = 0;
    long gLangIndex = 0;

    // Activity clock of the idle logout.
    QDateTime gLastDbAccessTime;

    // Settings the SQL fragments read.
    QString gAmountFormat = QStringLiteral("###,###,###.0");
    QString gDateFormat = QStringLiteral("yyyy/mm/dd");

    // Cached captions.
    QString gLangCap305;
};

// The one state object of the program.
AppState& g();
// Drops every connection and returns the state to its start values (tests).
void ResetAppState();

} // namespace qv
