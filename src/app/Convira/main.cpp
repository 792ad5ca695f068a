// The database migration program: an older main database carried into a current one.
#include "core/AppState.h"
#include "core/DbConnections.h"
#include "core/Startup.h"
#include "core/bas_common.h"
#include "core/ui/QtUserInteraction.h"
#include "utilities/ui/frmConvira.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bas_common::InitDataPath();
    auto& s = qv::g();
    if (s.gLangDbFile.isEmpty()) s.gLangDbFile = QStringLiteral("qvLang.mdb");
    // The window's texts come from the language database of the program folder.
    if (!utilities_ui::OpenLanguageDatabase(bas_common::GetAppFilePath(s.gLangDbFile))) return 1;
    QtUserInteraction::Install();
    frmConvira form;
    form.exec();
    bas_common::CloseLangDB();
    return 0;
}
