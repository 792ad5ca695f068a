// The migration program's start: the language database it cannot work without.
#include "core/AppState.h"
#include "core/Db.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"
#include "utilities/ui/frmConvira.h"

#include <QFile>
#include <QMessageBox>

namespace {

class ConviraStart : public qvtest::QvTest {};

TEST_F(ConviraStart, ALanguageDatabaseThatCannotBeOpenedIsToldBeforeTheProgramEnds)
{
    const QString text = dir.path() + QStringLiteral("/notes.mdb");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database, only some text of no use to the engine at all");
    f.close();
    const QString sound = dir.path() + QStringLiteral("/qvLang.mdb");
    qv::OpenDatabase(sound, qv::OpenMode::Create)->Close();
    struct Case {
        QString path;
        bool opens;
    };
    const Case cases[] = {{dir.path() + QStringLiteral("/none.mdb"), false}, {text, false}, {sound, true}};
    for (const Case& c : cases) {
        qv::g().gLangConn.reset();
        QString shown;
        {
            qvtest::DialogScript script;
            if (!c.opens)
                script.On<QMessageBox>([&shown](QMessageBox& box) {
                    shown = box.text();
                    box.accept();
                });
            EXPECT_EQ(utilities_ui::OpenLanguageDatabase(c.path), c.opens) << c.path.toStdString();
        }
        EXPECT_EQ(qv::g().gLangConn != nullptr, c.opens) << c.path.toStdString();
        if (c.opens) continue;
        // The reason and the file, so the user knows what to put back where.
        EXPECT_TRUE(shown.contains(c.path)) << shown.toStdString();
        EXPECT_GT(shown.size(), c.path.size() + 5) << shown.toStdString();
    }
}

} // namespace
