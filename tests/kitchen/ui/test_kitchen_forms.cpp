// The kitchen screens on the offscreen platform, driven through their buttons, with a
// screenshot per language.
#include "KitchenFixture.h"
#include "core/ui/GridFormat.h"
#include "core/ui/TouchStyle.h"
#include "core/ShownTimes.h"
#include "kitchen/KitchenDSLogic.h"
#include "kitchen/KitchenTexts.h"
#include "kitchen/ui/ColumnFit.h"
#include "kitchen/ui/frmKitchen.h"
#include "kitchen/ui/frmKitchenDS.h"
#include "kitchen/ui/frmManageOrder.h"
#include "kitchen/ui/frmSelectKitchen.h"
#include "support/UiTestSupport.h"

#include <QDir>
#include <algorithm>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

using Script = qvtest::DialogScript;

namespace {

// The index is the language number the tests put in gLangIndex, so the order here has to follow
// that numbering. The names go only into screenshot file names, and the loops stop at 2 because
// the array has three entries.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// The helpers are static so that script handlers can call them without capturing the test. An
// ASSERT inside a helper returns from that helper only, so the handler that called it goes on
// after the failure.
class KitchenForms : public kitchentest::KitchenTest {
protected:
    // Finds the button by object name at any depth. Clicking a disabled button does nothing in Qt,
    // so the enabled check turns a silent miss into a failure that names the button.
    static void Press(QWidget& form, const QString& name)
    {
        auto* b = form.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << qPrintable(name);
        ASSERT_TRUE(b->isEnabled()) << qPrintable(name);
        b->click();
    }
    // For buttons whose names depend on the data, such as the kitchens in the chooser. Hidden
    // buttons are passed over, so a text on another page does not count as found.
    static void PressText(QWidget& form, const QString& text)
    {
        for (auto* b : form.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == text) {
                // The search ends with the first match: the click may close the form, so the
                // remaining pointers in the list are not used after it.
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << qPrintable(text);
    }
    // Saves one picture per form and language, so lang 1 with frmKitchen gives
    // frmKitchen-zh-Hant.png. A later run writes over the same name.
    static void Shot(QWidget& w, const char* form, long lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        // Lets pending layout and paint events run first, so the picture shows the state after the
        // last click.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(kLanguages[lang]) +
                                  QStringLiteral(".png")));
    }
};

TEST_F(KitchenForms, TheColumnTextsDefineTheirColumnsInEveryLanguage)
{
    // The titles come out of one translated text per grid, so a separator lost or added in a
    // single language would shift that language's columns. Counting the titles in each language
    // catches this.
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        EXPECT_EQ(qvui::ParseGridFormat(T(qv::kitchen::kTextKitchenColumns)).titles.size(), 8) << lang;
        EXPECT_EQ(qvui::ParseGridFormat(T(qv::kitchen::kTextTrackingHeadings)).titles.size(), 26) << lang;
    }
}

TEST(KitchenHeadings, AHeadingGoesOntoTwoLinesAtABlankOrBetweenChineseCharacters)
{
    const QFontMetrics fm(qvui::TouchFont(9.75));
    // Four Chinese characters split two and two, three split two and one. A single word, a single
    // character and an empty heading have no place to break and come back unchanged.
    const struct {
        const char* heading;
        const char* twoLines;
    } cases[] = {{"Cook Time", "Cook\nTime"},
                 {"Check No.", "Check\nNo."},
                 {"烹調時間", "烹調\n時間"},
                 {"帳單號", "帳單\n號"},
                 {"Served", "Served"},
                 {"Qty", "Qty"},
                 {"項", "項"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(kitchen_ui::TwoLineHeading(QString::fromUtf8(c.heading), fm), QString::fromUtf8(c.twoLines)) << c.heading;
}

TEST_F(KitchenForms, TheChooserReturnsTheKitchenTouched)
{
    // These ids run from 10 to 18, clear of kitchen 1, "Hot", which the end of the test picks. The
    // number of kitchens has to stay large enough to fill more than one page, or cmdMore would not
    // be shown.
    for (int i = 0; i < 9; ++i)
        Exec("INSERT INTO P_Kitchen (id,KitchenName) VALUES (?,?)", {10 + i, QStringLiteral("K%1").arg(i)});
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmSelectKitchen f;
        // Adds the choice for all kitchens, which is reached here on a later page. Choosing it
        // gives id 0 without counting as a cancel, so callers must ask CancelForm and not take 0
        // as "nothing chosen".
        f.SetShowAllBtn(true);
        Script script;
        script.On<frmSelectKitchen>([lang](frmSelectKitchen& d) {
            EXPECT_TRUE(qvtest::Shows(d, QStringLiteral("cmdMore"))); // eleven kitchens and "all"
            Shot(d, "frmSelectKitchen", lang);
            Press(d, QStringLiteral("cmdMore"));
            PressText(d, T(qv::kitchen::kTextAllKitchens));
        });
        f.exec();
        EXPECT_FALSE(f.CancelForm());
        EXPECT_EQ(f.KitchenIdSelected(), 0);
    }
    // Without the "all" choice, "Hot" is pressed with no page change, so it must be visible on the
    // first page.
    frmSelectKitchen f;
    Script script;
    script.On<frmSelectKitchen>([](frmSelectKitchen& d) { PressText(d, QStringLiteral("Hot")); });
    f.exec();
    EXPECT_EQ(f.KitchenIdSelected(), 1);
    frmSelectKitchen exit;
    Script exitScript;
    exitScript.On<frmSelectKitchen>([](frmSelectKitchen& d) { Press(d, QStringLiteral("cmdExit")); });
    exit.exec();
    EXPECT_TRUE(exit.CancelForm());
}

TEST_F(KitchenForms, TheKitchenListMarksALinePreparedAndReady)
{
    AddCheck(1);
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        // The check is added once and stays; only its lines are made anew, because the previous
        // language's pass has already marked the steak ready.
        Exec("DELETE FROM P_CheckDtls");
        const long steak = Line(1, 101, "B", 1, "11:00", "OrderItemStatus='R'");
        // The "P" line hangs on the steak through ParentId. It gets no row of its own in this
        // list: three lines give two rows, and its quantity and name show as "2Rare" in the
        // steak's row.
        Line(1, 0, "P", 2, "11:00", "ParentId=?,ItemName='Rare'", {steak});
        const long soup = Line(1, 102, "B", 3, "11:20");
        frmKitchen f;
        // The steps follow the windows in turn: the list opens the chooser, the chooser picks the
        // kitchen, and the list comes back filled. The second frmKitchen step relies on the
        // kitchen having been chosen.
        Script script(Script::Match::ActiveModal);
        script.On<frmKitchen>([](frmKitchen& k) { Press(k, QStringLiteral("cmdKitchen")); });
        script.On<frmSelectKitchen>([](frmSelectKitchen& d) { PressText(d, QStringLiteral("Hot")); });
        script.On<frmKitchen>([&, lang](frmKitchen& k) {
            auto* grid = k.findChild<QTableWidget*>(QStringLiteral("fxgList"));
            ASSERT_EQ(grid->rowCount(), 2);
            EXPECT_EQ(qvtest::Caption(k, QStringLiteral("cmdKitchen")), "Hot");
            EXPECT_TRUE(grid->item(0, 3)->text().contains(QStringLiteral("2Rare")));
            // The order time as the language shows times (上午/下午 on the Chinese screens).
            EXPECT_TRUE(grid->item(0, 5)->text().contains(qv::ShowTime(QTime(11, 0)))) << qPrintable(grid->item(0, 5)->text());
            // The test picks no row, so both keys are expected to act on the first one, the steak.
            Press(k, QStringLiteral("cmdPrepare"));
            EXPECT_TRUE(Col(steak, "IsPrepared").toBool());
            Shot(k, "frmKitchen", lang);
            Press(k, QStringLiteral("cmdReady")); // one portion: no pad
            EXPECT_DOUBLE_EQ(Col(steak, "TotalReadyQuantity").toDouble(), 1);
            ASSERT_EQ(grid->rowCount(), 1);
            // Column 0 holds the line's id as text. With the steak ready and gone, the soup moves
            // up to row 0.
            EXPECT_EQ(grid->item(0, 0)->text().toLong(), soup);
            // The form runs in exec, so the handler has to close it or the test would never go on.
            Press(k, QStringLiteral("cmdExit"));
        });
        f.exec();
        EXPECT_FALSE(printed.empty()); // the food-serve ticket
    }
}

TEST_F(KitchenForms, OrderTrackingRushesALineAndSendsItToTheKitchen)
{
    AddCheck(1);
    // Links table 1 to check 1; the form is given only the table and has to find the order through
    // this row.
    Exec("INSERT INTO P_ResTableCheck (id,table_id,CheckId) VALUES (1,1,1)");
    // Lets the print pass report that its ticket reached the printer, the case in which the rushed
    // line is expected to lose its StatusChanged mark.
    printResult.reachedPrinter = true;
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        Exec("DELETE FROM P_CheckDtls");
        const long steak = Line(1, 101, "B", 2, "11:00", "Printed=-1,ToServeQuantity=1,TotalReadyQuantity=1");
        Line(1, 0, "P", 1, "11:00", "ParentId=?,itemLevel=1,ItemName='Rare',Printed=-1", {steak});
        const long soup = Line(1, 102, "B", 1, "11:20", "Printed=-1,IsPrepared=-1,PreparedTime='2026-03-04 11:30:00'");
        // A served line still counts in tracking, and a modifier has a row of its own here, so the
        // four lines give four rows.
        Line(1, 101, "B", 1, "11:00", "OrderItemStatus='S',Printed=-1");
        frmManageOrder f;
        f.SetTableId(1);
        Script script(Script::Match::ActiveModal);
        script.On<frmManageOrder>([&, lang](frmManageOrder& m) {
            auto* grid = m.findChild<QTableWidget*>(QStringLiteral("fxgList"));
            ASSERT_EQ(grid->rowCount(), 4);
            // Two steps from the row selected on opening must end on the soup, the line that the
            // status text and the rush below refer to.
            Press(m, QStringLiteral("cmdNav_1"));
            Press(m, QStringLiteral("cmdNav_1"));
            EXPECT_EQ(m.Logic().Current().LineId(), soup);
            EXPECT_TRUE(qvtest::Caption(m, QStringLiteral("lblKitchenStatus")).startsWith(T(qv::kitchen::kTextStatusPrepared)));
            // The server is shown, not the time the line was served.
            EXPECT_FALSE(grid->isColumnHidden(qv::kitchen::TrackCol::Server));
            EXPECT_TRUE(grid->isColumnHidden(qv::kitchen::TrackCol::ServedTime));
            // At the design size every heading shown fits its column and the columns fit the list.
            EXPECT_LE(m.width(), qvui::Px(11610)) << lang;
            const QFontMetrics fm(grid->horizontalHeader()->font());
            int used = 0;
            for (int c = 0; c < grid->columnCount(); ++c) {
                // Hidden columns take no room in the list, so they count neither for the sum nor
                // for the heading check.
                if (grid->isColumnHidden(c)) continue;
                used += grid->columnWidth(c);
                // A heading may stand on two lines, so each line is measured by itself. Four
                // pixels are kept free: in a column 60 wide a line may be at most 55.
                for (const QString& line : grid->horizontalHeaderItem(c)->text().split(u'\n'))
                    EXPECT_LT(fm.horizontalAdvance(line), grid->columnWidth(c) - 4) << qPrintable(line) << ' ' << lang;
            }
            EXPECT_LE(used, grid->viewport()->width()) << lang;
            EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << lang;
            // Rows a finger can pick; the key without a function is not drawn.
            for (int r = 0; r < grid->rowCount(); ++r) EXPECT_GE(grid->rowHeight(r), qvui::kTouchRow) << r;
            EXPECT_FALSE(qvtest::Shows(m, QStringLiteral("cmdFunction_11")));
            Shot(m, "frmManageOrder", lang);
            Press(m, QStringLiteral("cmdFunction_8")); // rush, then the print pass closes the screen
        });
        f.exec();
        EXPECT_EQ(Col(soup, "OrderItemStatus").toString(), "R");
        EXPECT_FALSE(Col(soup, "StatusChanged").toBool()); // sent
        EXPECT_EQ(printed.back().printName, PrintRoutines::kOrderStatusTickets);
    }
    // Exit waits while a change is not sent.
    qv::g().gLangIndex = 0;
    // Marks the lines left by the last language's pass as changed but not sent. The language goes
    // back to 0 first because the loop ended on 2.
    Exec("UPDATE P_CheckDtls SET StatusChanged=-1");
    frmManageOrder f;
    f.SetTableId(1);
    Script script(Script::Match::ActiveModal);
    script.On<frmManageOrder>([](frmManageOrder& m) {
        Press(m, QStringLiteral("cmdClose"));
        // The close key must leave the form open here; it is the send key after it that ends exec.
        EXPECT_TRUE(m.isVisible());
        Press(m, QStringLiteral("cmdSendPrint"));
    });
    f.exec();
    EXPECT_TRUE(WasShown(qv::kitchen::kTextChangesWaiting));
}

// The display reloads every minute; the order touched last stays touched, following it to the
// box it moves to when an earlier order leaves, so Ready still acts on that order.
TEST_F(KitchenForms, TheTouchedOrderStaysTouchedThroughAReload)
{
    // Three orders with one line each fill boxes 0 to 2, so box 1 holds order 2.
    for (long c = 1; c <= 3; ++c) {
        Exec("INSERT INTO P_Check (id,CheckSerial,CheckType,CheckStatus,CheckDate,OrderTicketNbr,CheckCreationTime)"
             " VALUES (?,?,'S','O','2026-03-04 00:00:00',?,'2026-03-04 11:00:00')",
             {c, QString::number(100 + c), c});
        Line(c, 101, "B", 1);
    }
    frmKitchenDS f;
    Script script(Script::Match::ActiveModal);
    script.On<frmKitchenDS>([](frmKitchenDS& d) { Press(d, QStringLiteral("cmdKitchen")); });
    script.On<frmSelectKitchen>([](frmSelectKitchen& d) { PressText(d, QStringLiteral("Hot")); });
    script.On<frmKitchenDS>([this](frmKitchenDS& d) {
        ASSERT_EQ(d.BoxesFilled(), 3);
        d.ClickBox(1);
        d.RefreshKitchenList();
        EXPECT_EQ(d.HighlightedBox(), 1);
        // Made ready through the logic and not through the form, so the display learns of it only
        // at the next reload.
        ASSERT_TRUE(qv::kitchen::KitchenDSLogic::ReadyOrder(
            1, 1, qv::kitchen::KitchenDSLogic().TicketLines(1, 1, 1))); // the first order is made meanwhile
        d.RefreshKitchenList();
        EXPECT_EQ(d.BoxesFilled(), 2);
        // Order 1 has left, so order 2 moves from box 1 to box 0 and the highlight goes with it. A
        // highlight kept by box number would now stand on order 3.
        EXPECT_EQ(d.HighlightedBox(), 0);
        Press(d, QStringLiteral("cmdReady"));
        EXPECT_EQ(One("SELECT OrderProcStatus FROM P_Check WHERE id=2").toString(), "R");
        // Order 3 now stands in box 1, the box first touched, and must not have been made ready in
        // place of order 2.
        EXPECT_TRUE(One("SELECT OrderProcStatus FROM P_Check WHERE id=3").isNull());
        EXPECT_EQ(d.HighlightedBox(), -1);
        d.close();
    });
    f.exec();
}

TEST_F(KitchenForms, TheTicketDisplayShowsTheKitchensOrders)
{
    QDateTime firstOpened;
    for (long c = 1; c <= 3; ++c) {
        // The orders are 61, 122 and 183 seconds old at the start. The first one reads "1m" until
        // it is 120 seconds old, which leaves the three language passes just under a minute.
        const QDateTime opened = QDateTime::currentDateTime().addSecs(-61 * c);
        if (c == 1) firstOpened = opened;
        Exec("INSERT INTO P_Check (id,CheckSerial,CheckType,CheckStatus,CheckDate,OrderTicketNbr,CheckCreationTime)"
             " VALUES (?,?,'S','O',?,?,?)",
             {c, QString::number(100 + c), QStringLiteral("2026-03-04 00:00:00"), c,
              opened.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
        Line(c, 101, "B", 1);
        Line(c, 103, "B", 2);
    }
    // A kitchen text longer than the box is wide: it goes on under itself, broken between words.
    AddFood(120, 1, 2, "Grilled salmon fillet, lemon butter and fresh herbs");
    Line(1, 120, "B", 1);
    // Worked out once before the language loop, so the same kitchen text is expected whatever the
    // screen language is.
    const QString longText = qv::kitchen::TicketText(QStringLiteral("K-Grilled salmon fillet, lemon butter and fresh herbs"));
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmKitchenDS f;
        Script script(Script::Match::ActiveModal);
        script.On<frmKitchenDS>([](frmKitchenDS& d) { Press(d, QStringLiteral("cmdKitchen")); });
        script.On<frmSelectKitchen>([](frmSelectKitchen& d) { PressText(d, QStringLiteral("Hot")); });
        script.On<frmKitchenDS>([lang, &longText, &firstOpened](frmKitchenDS& d) {
            EXPECT_EQ(d.KitchenId(), 1);
            EXPECT_EQ(d.BoxesFilled(), 3);
            // An overhang above 0 would mean that the ticket's text runs out of its box.
            for (int box = 0; box < 3; ++box) EXPECT_LE(d.TicketOverhang(box), 0) << box << ' ' << lang;
            QString drawn;
            // The cells of a row are separated by tabs and the food text is the last one. Joining
            // the rows loses the blanks where the text was broken, so the comparison below takes
            // the blanks out of both sides.
            for (const QString& row : d.TicketRows(0)) drawn += row.section(u'\t', -1);
            EXPECT_TRUE(drawn.remove(u' ').contains(QString(longText).remove(u' '))) << qPrintable(drawn);
            // Box 0 has one food line more than box 1, which accounts for one row. If box 1 has 6
            // rows, box 0 needs at least 8.
            EXPECT_GT(d.TicketRows(0).size(), d.TicketRows(1).size() + 1); // the long text took more than one row
            // No word of it is split between two rows.
            QStringList tokens;
            for (const QString& row : d.TicketRows(0)) tokens += row.section(u'\t', -1).split(u' ', Qt::SkipEmptyParts);
            for (const QString& word : longText.split(u' ')) EXPECT_TRUE(tokens.contains(word)) << qPrintable(word);
            // The head's time stands whole on one row, its mark beside it.
            const QString time = qv::ShowTime(firstOpened).replace(u' ', QChar::Nbsp);
            const QStringList rows = d.TicketRows(0);
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const QString& row) { return row.contains(time); }))
                << qPrintable(rows.join(u'|'));
            EXPECT_EQ(qvtest::Caption(d, QStringLiteral("lblTicketNbr_2")), "3");
            EXPECT_TRUE(qvtest::Caption(d, QStringLiteral("lblElapsedTime_0")).startsWith(QStringLiteral("1m")));
            // Only boxes 0 to 2 are filled; the labels of the next box must not be drawn.
            EXPECT_FALSE(qvtest::Shows(d, QStringLiteral("lblTicketNbr_3")));
            // The second touch moves the highlight and does not add to it.
            d.ClickBox(2);
            d.ClickBox(1);
            EXPECT_EQ(d.HighlightedBox(), 1);
            Press(d, QStringLiteral("cmdNav_1"));
            Shot(d, "frmKitchenDS", lang);
            // Done in the last pass only, since making an order ready takes it off the display and
            // the other languages expect three.
            if (lang == 2) {
                // The highlighted order is ready: it leaves, the rest move up.
                Press(d, QStringLiteral("cmdReady"));
                EXPECT_EQ(d.BoxesFilled(), 2);
                EXPECT_EQ(d.HighlightedBox(), -1);
                // Order 2 has left box 1, so order 3 comes up from box 2.
                EXPECT_EQ(qvtest::Caption(d, QStringLiteral("lblTicketNbr_1")), "3");
            }
            d.close();
        });
        f.exec();
    }
}

} // namespace
