// The move of a check on the offscreen platform, through its buttons and pickers, with a
// screenshot per language.
#include "checkops/ui/frmMoveCheck.h"
#include "core/ui/PanelPickers.h"
#include "support/UiTestSupport.h"
#include "tables/TablesFixture.h"
#include "tables/ui/frmSelectTable.h"

#include <QDir>
#include <QPushButton>

using namespace tablestest;
using Script = qvtest::DialogScript;

namespace {

// Drives the move dialog and its venue and table pickers by their buttons, once per language, and
// saves a screenshot before OK. The handlers are queued before exec and follow the path of the
// dialogs: move form, venue picker, move form, table picker, move form. What the pickers return is
// read from the captions, and the move itself from the database. The loop index serves both as
// gLangIndex and as the index here, so the order of these codes matters.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

class MoveCheckForm : public TablesTest {
protected:
    // A click on a disabled button does nothing in Qt, so the enabled check turns a silent miss
    // into a failure. The asserts leave only this helper, not the calling test.
    static void Press(QWidget& form, const char* name)
    {
        auto* b = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        b->click();
    }
    // Clicks the first visible button with this caption and returns at once, since the click may
    // close the picker or change its buttons.
    static void PressNamed(QWidget& picker, const QString& text)
    {
        for (auto* b : picker.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == text) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    }
};

TEST_F(MoveCheckForm, MovesTheCheckThroughItsButtons)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // The previous round left check 31 at table 7, so its link, the check and the table
        // statuses are cleared before id 31 is added again.
        Exec("DELETE FROM P_ResTableCheck");
        Exec("DELETE FROM P_Check");
        Exec("UPDATE P_Tables SET TableStatus=NULL");
        AddCheck({.id = 31, .table = 3});
        frmMoveCheck f;
        f.SetCheckId(31);
        // exec blocks until the form closes, so the whole script has to be in place before it.
        Script script(Script::Match::ActiveModal);
        script.On<frmMoveCheck>([](frmMoveCheck& m) {
            EXPECT_EQ(qvtest::Caption(m, QStringLiteral("cmdTable")), T(4156));
            EXPECT_FALSE(m.findChild<QPushButton*>(QStringLiteral("cmdTable"))->isEnabled());
            Press(m, "cmdVenue");
        });
        script.On<frmSelectVenue>([](frmSelectVenue& v) { PressNamed(v, QStringLiteral("Terrace")); });
        script.On<frmMoveCheck>([](frmMoveCheck& m) {
            EXPECT_EQ(qvtest::Caption(m, QStringLiteral("cmdVenue")), "Terrace");
            EXPECT_FALSE(m.findChild<QPushButton*>(QStringLiteral("cmdOk"))->isEnabled());
            Press(m, "cmdTable");
        });
        script.On<frmSelectTable>([](frmSelectTable& p) {
            // The venue was settled on the move form, so the picker must not let it be changed.
            EXPECT_FALSE(p.findChild<QPushButton*>(QStringLiteral("cmdVenue"))->isEnabled());
            PressNamed(p, QStringLiteral("P1"));
        });
        script.On<frmMoveCheck>([lang](frmMoveCheck& m) {
            EXPECT_EQ(qvtest::Caption(m, QStringLiteral("cmdTable")), "P1");
            const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
            ASSERT_TRUE(QDir().mkpath(folder));
            // Lets pending repaints run, so that the picture shows the table just chosen.
            QCoreApplication::processEvents();
            EXPECT_TRUE(
                m.grab().save(folder + QStringLiteral("/frmMoveCheck-") + QString::fromLatin1(kLanguages[lang]) + ".png"));
            Press(m, "cmdOk");
        });
        f.exec();
        EXPECT_FALSE(f.CancelForm());
        EXPECT_TRUE(Shown(3562));
        // The button "P1" stands for table id 7.
        EXPECT_EQ(TableOf(31), 7);
        EXPECT_TRUE(Free(3));
    }
    // Uses check 31 as the last round left it. Opened with show, which does not block, so the
    // button can be pressed without a script.
    frmMoveCheck cancelled;
    cancelled.SetCheckId(31);
    cancelled.show();
    Press(cancelled, "cmdCancel");
    EXPECT_TRUE(cancelled.CancelForm());
}

} // namespace
