// The main program. It opens the language, system and main databases of its program folder
// and shows where it stands; the full start-up with login and menu is built on this.
#include "core/AppState.h"
#include "core/DbConnections.h"
#include "core/LangText.h"
#include "core/Schema.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto& s = qv::g();
    s.gAppPath = QCoreApplication::applicationDirPath() + u'/';
    s.gDataPath = s.gAppPath + QStringLiteral("data");
    s.gLangDbFile = QStringLiteral("qvLang.mdb");
    s.gSysDbFile = qv::schema::SysDbFileName(static_cast<int>(s.gSystemType));

    if (!bas_common::OpenLangDB(s.gAppPath + s.gLangDbFile)) return 1;
    if (!bas_common::OpenSysDB(s.gAppPath + s.gSysDbFile)) {
        QMessageBox::critical(nullptr, QStringLiteral("Quorvane"),
                              QStringLiteral("The system database %1 cannot be opened.").arg(s.gSysDbFile));
        return 1;
    }
    if (!bas_common::ConnectMainDB(s.gDbPath)) return 1;

    QLabel label(QStringLiteral("Quorvane %1\n%2").arg(s.gAppVersion, s.gDbPath));
    label.setMinimumSize(480, 200);
    label.setAlignment(Qt::AlignCenter);
    label.show();
    const int rc = app.exec();
    bas_common::CloseDB();
    bas_common::CloseLangDB();
    bas_common::CloseSysDB();
    return rc;
}
