// The check operations' forms on the offscreen platform, each through its buttons, with a
// screenshot per language.
#include "checkops/CheckOps.h"
#include "checkops/CheckOpsFixture.h"
#include "checkops/ui/frmCheckProcOptions.h"
#include "checkops/ui/frmCombineCheck.h"
#include "checkops/ui/frmListCheck.h"
#include "checkops/ui/frmListCheck2.h"
#include "checkops/ui/frmManageCheck.h"
#include "checkops/ui/frmSplitCheck.h"
#include "checkops/ui/frmTransferCheck.h"
#include "core/ui/ListGrid.h"
#include "staff/ui/frmListServer.h"
#include "support/TileCaption.h"
#include "support/TouchStyleScope.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>

using namespace checkopstest;
using Script = qvtest::DialogScript;

namespace {

// Indexed by the same number as gLangIndex, so the order has to follow the language indexes; it
// ends up in the names of the pictures.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// The tests register a script for a form before calling exec, because exec does not return until
// the form closes. The script presses the buttons while the form is open and must end by closing
// it. Results are read from the form or the database once exec is back. The language is set before
// the form is built, and each test repeats this for all three.
class CheckOpsForms : public CheckOpsTest {
protected:
    // Pending events are handled first, so that the picture shows the form after its latest
    // changes. The language is part of the name, as in frmListCheck-zh-Hant.png for index 1, so
    // the pictures of one form do not overwrite each other. It is static so that scripts can call
    // it without capturing the test.
    static void Shot(QWidget& form, const char* name, long lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name) + QLatin1Char('-') +
                                     QString::fromLatin1(kLanguages[lang]) + QStringLiteral(".png")));
    }
    // A missing grid is recorded with its name and null is returned. Callers use the pointer at
    // once, so the name has to match the form's object name.
    static QTableWidget* Grid(QWidget& form, const char* name)
    {
        auto* g = form.findChild<QTableWidget*>(QString::fromLatin1(name));
        EXPECT_NE(g, nullptr) << name;
        return g;
    }
    // Looks for the id in column 0 and gives -1 when no row has it. Rows are found by id because
    // their positions change as lines and checks move between lists.
    static int RowOf(QTableWidget* grid, long id)
    {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (qvui::CellText(grid, r, 0).toLong() == id) return r;
        return -1;
    }
};

TEST_F(CheckOpsForms, TheMenuOpensItsOptions)
{
    int splits = 0;
    // Takes the place of the split screen and counts its calls. The script clicks two options per
    // language, and the final count of 3 shows that just one of them opens the split.
    qv::checkops::hooks().ShowSplitCheck.Install([&](long id) {
        EXPECT_EQ(id, 31);
        ++splits;
    });
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmCheckProcOptions f;
        f.SetCheckId(31);
        f.SetCheckSerial(QStringLiteral("1031"));
        Script script(Script::Match::ActiveModal);
        script.On<frmCheckProcOptions>([lang](frmCheckProcOptions& m) {
            EXPECT_EQ(qvtest::Caption(m, QStringLiteral("lblSelectedCheck")), "1031");
            EXPECT_EQ(qvtest::Caption(m, QStringLiteral("cmdOption5")), T(3128));
            qvtest::Click(m, QStringLiteral("cmdOption0"));
            // Taken between the two clicks, while the menu is still open; the click after it has
            // to end exec.
            Shot(m, "frmCheckProcOptions", lang);
            qvtest::Click(m, QStringLiteral("cmdOption6"));
        });
        f.exec();
    }
    EXPECT_EQ(splits, 3);
}

// The menu's keys are tiles: a caption longer than its key ("Transfer Check") wraps onto a second
// line instead of being cut, in every language, and the menu fits a small terminal.
TEST_F(CheckOpsForms, TheMenuKeysShowTheirCaptionsWhole)
{
    const qvtest::TouchStyleScope touch; // drawn as the program draws it
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLanguages[lang]);
        qv::g().gLangIndex = lang;
        frmCheckProcOptions f;
        f.SetCheckId(31);
        f.SetCheckSerial(QStringLiteral("1031"));
        // Shown without exec since no key is pressed here. The events are handled before anything
        // is measured, so that the keys have their final size and font.
        f.show();
        QCoreApplication::processEvents();
        const auto keys = f.findChildren<qvui::TileButton*>();
        // Fixes the number of keys, so that the loop below cannot pass on an empty or shortened
        // list.
        ASSERT_EQ(keys.size(), 8); // seven options and the lock
        for (const qvui::TileButton* k : keys) {
            SCOPED_TRACE(qPrintable(k->objectName() + u' ' + k->text()));
            EXPECT_FALSE(k->text().isEmpty());
            EXPECT_TRUE(qvtest::CaptionWhole(*k));
            // A caption could be made to fit by shrinking it until nobody can read it, so the
            // fitted size has a lower limit of 10 points.
            EXPECT_GE(k->FittedPointSize(), 10.0);
        }
        // Collects the names of what a small screen would cut off, so a failure says which
        // controls are concerned.
        const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(f);
        EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(u' '));
        f.close();
    }
}

TEST_F(CheckOpsForms, TheSplitMovesALineToANewCheck)
{
    const qvtest::TouchStyleScope touch; // drawn as the program draws it
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmSplitCheck f;
        f.SetCheckId(32 - 1); // check 31
        const long line = extraItem;
        Script script(Script::Match::ActiveModal);
        script.On<frmSplitCheck>([&, lang](frmSplitCheck& s) {
            // Creates the target first. The move key then works on the row selected in the left
            // list, so the selection has to come before that click.
            qvtest::Click(s, QStringLiteral("cmdNextCheck"));
            QTableWidget* from = Grid(s, "fxgFromCheck");
            qvui::SelectGridRow(from, RowOf(from, line));
            qvtest::Click(s, QStringLiteral("cmdMove0"));
            EXPECT_GE(RowOf(Grid(s, "fxgToCheck"), line), 0);
            EXPECT_FALSE(qvtest::Caption(s, QStringLiteral("lblToCheckSerial")).isEmpty());
            // Both check numbers stand under a caption, and both lists carry the check details'
            // headings in the screen's language.
            const QStringList titles = T(3429).split(u'|');
            for (int side = 0; side < 2; ++side) {
                EXPECT_EQ(qvtest::Caption(s, QStringLiteral("lbpCheckSerial%1").arg(side)), T(3204));
                QTableWidget* g = Grid(s, side == 0 ? "fxgFromCheck" : "fxgToCheck");
                EXPECT_TRUE(g->horizontalHeader()->isVisible());
                EXPECT_EQ(g->horizontalHeaderItem(3)->text(), titles.value(2));
                // Every text ends with an empty one, so this comparison would pass for a blank
                // heading; the next check rules that out.
                EXPECT_TRUE(titles.value(1).endsWith(g->horizontalHeaderItem(2)->text()));
                EXPECT_FALSE(g->horizontalHeaderItem(2)->text().isEmpty());
            }
            Shot(s, "frmSplitCheck", lang);
            // On a 1024x768 terminal both lists, their keys and Exit stay on the screen, and
            // the keys under the lists keep their captions whole.
            const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(s);
            EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(u' '));
            for (const qvui::TileButton* k : s.findChildren<qvui::TileButton*>())
                EXPECT_TRUE(qvtest::CaptionWhole(*k)) << qPrintable(k->objectName() + u' ' + k->text());
            Shot(s, "frmSplitCheck-1024", lang);
            qvtest::Click(s, QStringLiteral("cmdExit"));
        });
        f.exec();
        // The new check's id is not known here, so it is enough that the line has left check 31 in
        // the database, not just on the screen.
        EXPECT_NE(CheckOf(line), 31);
        // The line has really moved, so the data is built anew for the next language, which again
        // expects it on check 31.
        TearDown();
        SetUp();
    }
}

TEST_F(CheckOpsForms, TheManagementScreenListsAndShowsTheSelectedCheck)
{
    const qvtest::TouchStyleScope touch; // drawn as the program draws it
    // Links the payments to a register by way of a history row: payment to history 7, history to
    // register 2, named Front. The summary asks for these two ids, and the normal view shows the
    // name beside the payments.
    Exec("INSERT INTO P_CashRegister (CashRegisterId, CashRegisterName) VALUES (2,'Front')");
    Exec("INSERT INTO P_CashRegHistory (id, CashRegisterId) VALUES (7,2)");
    Exec("UPDATE P_Payment SET CashRegHistId=7");
    // Gives the list one closed check, which has a payment to change, next to the open check 31.
    Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=33");
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        for (bool summary : {false, true}) {
            frmManageCheck f;
            qv::checkops::ManageCheckRequest r;
            r.ShowCRStatusOnly = summary;
            // 0 in both fields leaves the register out of the request; only the summary is tied to
            // one.
            r.CashRegisterId = summary ? 2 : 0;
            r.CashRegHistoryId = summary ? 7 : 0;
            f.SetRequest(r);
            Script script(Script::Match::ActiveModal);
            script.On<frmManageCheck>([&, lang, summary](frmManageCheck& m) {
                QTableWidget* list = Grid(m, "hfxgCheck");
                if (summary) {
                    // The summary shows a register's figures only, so the actions on a single
                    // check must be hidden.
                    EXPECT_FALSE(qvtest::Shows(m, QStringLiteral("fraAction")));
                    EXPECT_EQ(qvtest::Caption(m, QStringLiteral("lblPayment")),
                              qv::FormatAmount(qv::Currency::fromUnits(5)));
                    EXPECT_EQ(qvtest::Caption(m, QStringLiteral("cmdCashRegister")), "Front");
                } else {
                    qvui::SelectGridRow(list, RowOf(list, 31));
                    EXPECT_GT(Grid(m, "fxgCheckDtls")->rowCount(), 5);
                    // Check 31 is still open, so there is no payment to change. The same button
                    // must be enabled further down for the closed check 33.
                    EXPECT_FALSE(m.findChild<QPushButton*>(QStringLiteral("cmdChangePayment"))->isEnabled());
                    // The box has to be ticked before check 33 is looked up, because the list
                    // leaves closed checks out until then.
                    m.findChild<QCheckBox*>(QStringLiteral("ckShowClosedCheck"))->click();
                    qvui::SelectGridRow(list, RowOf(list, 33));
                    EXPECT_EQ(Grid(m, "fxgPayment")->rowCount(), 1);
                    EXPECT_TRUE(m.findChild<QPushButton*>(QStringLiteral("cmdChangePayment"))->isEnabled());
                    // The register of the payments stands under its caption, not alone.
                    EXPECT_EQ(qvtest::Caption(m, QStringLiteral("lblRegName")), "Front");
                    EXPECT_TRUE(qvtest::Shows(m, QStringLiteral("lbpRegName")));
                    EXPECT_EQ(qvtest::Caption(m, QStringLiteral("lbpRegName")), T(3016));
                }
                Shot(m, summary ? "frmManageCheck-summary" : "frmManageCheck", lang);
                const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(m);
                EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(u' '));
                if (!summary) Shot(m, "frmManageCheck-1024", lang);
                qvtest::Click(m, QStringLiteral("cmdClose"));
            });
            f.exec();
        }
    }
}

TEST_F(CheckOpsForms, TheFinderAndThePickerReturnTheChosenCheck)
{
    // Puts all checks on one fixed day, so the lists and their pictures do not depend on when the
    // test runs.
    Exec("UPDATE P_Check SET CheckDate='2026-03-04 00:00:00'");
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        {
            frmListCheck f;
            f.Logic().CheckType = QStringLiteral("D");
            f.Logic().ShowOpenedChecks = true;
            f.Logic().EnableOpenCheck = f.Logic().EnableCloseCheck = true;
            Script script(Script::Match::ActiveModal);
            script.On<frmListCheck>([lang](frmListCheck& m) {
                // Moves the selection by the form's own key instead of through the grid. The test
                // expects it to stand on check 32 when Select is pressed.
                qvtest::Click(m, QStringLiteral("cmdNav1"));
                Shot(m, "frmListCheck", lang);
                qvtest::Click(m, QStringLiteral("cmdSelect"));
            });
            f.exec();
            EXPECT_FALSE(f.CancelForm());
            EXPECT_EQ(f.CheckIdSelected(), 32);
        }
        {
            frmListCheck2 f;
            f.SetCheckType(QStringLiteral("D"));
            f.SetExcludeCheckId(33);
            Script script(Script::Match::ActiveModal);
            script.On<frmListCheck2>([lang](frmListCheck2& m) {
                // Check 33 is excluded by the request, which leaves two of the three checks.
                EXPECT_EQ(Grid(m, "hfxgCheck")->rowCount(), 2);
                Shot(m, "frmListCheck2", lang);
                // No row is picked first, so this also checks which one the picker starts on:
                // check 32.
                qvtest::Click(m, QStringLiteral("cmdSelect"));
            });
            f.exec();
            EXPECT_EQ(f.CheckIdSelected(), 32);
        }
    }
}

TEST_F(CheckOpsForms, CombineTwoChecksThroughTheLists)
{
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmCombineCheck f;
        Script script(Script::Match::ActiveModal);
        script.On<frmCombineCheck>([this, lang](frmCombineCheck& m) {
            QTableWidget* avail = Grid(m, "fxgAvailable");
            // The first meal period by name is the other one; the checks are of meal period 1.
            auto* service = m.findChild<QComboBox*>(QStringLiteral("cboService"));
            // The period is found by its stored id and not by its position, since the list is
            // ordered by name. The data has to be looked up as a qlonglong.
            service->setCurrentIndex(service->findData(qlonglong{1}));
            ASSERT_EQ(avail->rowCount(), 3);
            qvui::SelectGridRow(avail, RowOf(avail, 31));
            qvtest::Click(m, QStringLiteral("cmdSelectCheck"));
            // Looked up only now, after check 31 has been taken over, because a row number found
            // earlier could point to another check.
            qvui::SelectGridRow(avail, RowOf(avail, 32));
            qvtest::Click(m, QStringLiteral("cmdSelectCheck"));
            EXPECT_EQ(Grid(m, "fxgSelected")->rowCount(), 2);
            // With checks already chosen, the meal period may no longer change, so checks of
            // different periods cannot end up together.
            EXPECT_FALSE(m.findChild<QComboBox*>(QStringLiteral("cboService"))->isEnabled());
            Shot(m, "frmCombineCheck", lang);
            qvtest::Click(m, QStringLiteral("cmdOk"));
        });
        f.exec();
        EXPECT_FALSE(f.CancelForm());
        EXPECT_GT(f.NewCheckId(), 0);
        // Combining leaves one new check in place of the two, which is why the data is rebuilt
        // before the next language.
        EXPECT_EQ(Rows("P_Check", "id IN (31,32)"), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(CheckOpsForms, TransferTheTickedChecksThroughTheServerPicker)
{
    const qvtest::TouchStyleScope touch; // drawn as the program draws it
    // Runs the real picker on top of the transfer form, which is still open beneath it. The picker
    // needs a script of its own, registered inside the hook, and its result is read after its exec
    // has returned.
    qv::checkops::hooks().PickServer.Install([](long exclude) {
        frmListServer f;
        f.SetExcludeServerId(exclude);
        Script script(Script::Match::ActiveModal);
        script.On<frmListServer>([](frmListServer& p) {
            auto* list = p.findChild<QListWidget*>(QStringLiteral("lvServer"));
            // Selects the server by name, as the position in the list may vary. If the name is
            // missing, nothing is selected.
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text() == QLatin1String("Mia Manager")) list->setCurrentRow(i);
            qvtest::Click(p, QStringLiteral("cmdButton0"));
        });
        f.exec();
        return f.SelectedServerId();
    });
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        // Gives the checks back to the server. The round before has transferred all three to the
        // manager, and the form would otherwise open with an empty list.
        Exec("UPDATE P_Check SET ServerId=?", {qvtest::kServer});
        frmTransferCheck f;
        Script script(Script::Match::ActiveModal);
        script.On<frmTransferCheck>([lang](frmTransferCheck& m) {
            auto* list = m.findChild<QTreeWidget*>(QStringLiteral("lvChecks"));
            EXPECT_EQ(list->topLevelItemCount(), 3);
            qvtest::Click(m, QStringLiteral("cmdSelectAll"));
            // Once everything is ticked, the key has to change its caption.
            EXPECT_EQ(qvtest::Caption(m, QStringLiteral("cmdSelectAll")), T(3021));
            Shot(m, "frmTransferCheck", lang);
            qvtest::Click(m, QStringLiteral("cmdTransfer"));
            EXPECT_EQ(list->topLevelItemCount(), 0); // no longer the user's
            qvtest::Click(m, QStringLiteral("cmdClose"));
        });
        f.exec();
        // The emptied list could be a matter of display alone; this confirms that all three checks
        // have their new server in the database.
        EXPECT_EQ(Rows("P_Check", "ServerId=?", {qvtest::kManager}), 3);
    }
}

TEST_F(CheckOpsForms, TheServerPickerShowsEveryoneButTheExcluded)
{
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmListServer f;
        f.SetExcludeServerId(qvtest::kServer);
        Script script(Script::Match::ActiveModal);
        script.On<frmListServer>([this, lang](frmListServer& p) {
            auto* list = p.findChild<QListWidget*>(QStringLiteral("lvServer"));
            // The excluded server was set by id but is looked for by the name shown, which is what
            // the user sees.
            for (int i = 0; i < list->count(); ++i) EXPECT_NE(list->item(i)->text(), "Sam Server");
            // Confirming without a choice must bring up message 3679 and leave the picker open, as
            // the script goes on to photograph it and press the second button.
            qvtest::Click(p, QStringLiteral("cmdButton0")); // nothing chosen
            EXPECT_TRUE(Shown(3679));
            Shot(p, "frmListServer", lang);
            qvtest::Click(p, QStringLiteral("cmdButton1"));
        });
        f.exec();
        // 0 stands for no server chosen, so a caller can tell leaving the picker from a choice.
        EXPECT_EQ(f.SelectedServerId(), 0);
    }
}

} // namespace
