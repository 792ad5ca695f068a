// The order screen and the menu chooser on the offscreen platform: a table order through the
// buttons (item, plus one, delete), quick service by food code, the chooser, the quick-service
// menu function, and a screenshot of each per language.
#include "OrdersFixture.h"

#include "core/Registry.h"
#include "menu/Broadcast.h"
#include "menu/MenuDispatch.h"
#include "orders/ui/MenuButton.h"
#include "orders/ui/RegisterScreens.h"
#include "orders/ui/frmOrderItems.h"
#include "orders/ui/frmSelectMenu.h"
#include "support/UiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTableWidget>

#include <utility>

using namespace orderstest;

namespace {

// Drives the real forms against the fixture's database: a test builds an OrderScreenRequest, shows
// the form, clicks its buttons and then compares captions, list cells and stored rows. The tests
// that take screenshots repeat their steps for three languages, with a new form each round, and
// the ones that place orders first delete the rows the round before left behind. The language, the
// settings and the hooks are global state, so they are set before the form that depends on them is
// built. Where another form opens by itself, a DialogScript registered beforehand answers it.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// Adds to the orders fixture what these tests share: screenshots, the language switch, request
// building and reading the list of ordered items.
class OrderForms : public OrdersTest {
protected:
    // Saves the widget as it is drawn at the moment of the call, so call it while the state worth
    // seeing is on screen. The file name joins name and language: frmSelectMenu with lang 1 gives
    // frmSelectMenu-zh-Hant.png. lang indexes kLanguages and must be 0 to 2. A failed ASSERT here
    // marks the test as failed but returns from this helper alone; the calling test goes on.
    void Screenshot(QWidget& w, const QString& name, int lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + u'/' + name + u'-' + QString::fromLatin1(kLanguages[lang]) + QStringLiteral(".png");
        ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
    }
    void UseLanguage(int lang)
    {
        // The index is set before the captions are loaded, and the tests call this before they
        // build a form, so the form and the expected GetLangText values use the same language.
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
    }
    // The defaults describe the fixture's table order. Tests pass 0 to leave something out: no
    // menu makes the screen ask for one, and no check and no table go with mode 3, quick service.
    static qv::orders::OrderScreenRequest Request(long mode, long menuId = kMenu, long checkId = kCheck, long tableId = kTable)
    {
        qv::orders::OrderScreenRequest r;
        r.mode = mode;
        r.menuId = menuId;
        r.checkId = checkId;
        r.tableId = tableId;
        r.serviceItemId = kDinner;
        return r;
    }
    // The width the list's columns shown take, and the list's inner width: equal when a selected
    // line is marked from edge to edge.
    static std::pair<int, int> ColumnsAndList(frmOrderItems& f)
    {
        // Lets pending layout and resize events run first; otherwise the widths could be those
        // from before the last change.
        QApplication::processEvents();
        QTableWidget* t = f.fxgSelectedItems();
        int shown = 0;
        for (int c = 0; c < t->columnCount(); ++c)
            if (!t->isColumnHidden(c)) shown += t->columnWidth(c);
        // The viewport is the area inside the frame and beside any scroll bar, so it is the width
        // the columns can really fill.
        return {shown, t->viewport()->width()};
    }
    static QString Cell(frmOrderItems& f, int row, int col)
    {
        auto* item = f.fxgSelectedItems()->item(row, col);
        // A cell without an item gives a null pointer; the empty text makes a comparison fail
        // instead of crashing the test.
        return item ? item->text() : QString();
    }
};

TEST_F(OrderForms, TableOrderThroughTheButtons)
{
    Exec("INSERT INTO P_Customer (cust_id,cust_name) VALUES (3,'Mei Chan')");
    // Ties the customer to check 500, which is where the name expected in lblCustomerName comes
    // from.
    Exec("UPDATE P_Check SET Cust_id=3 WHERE id=500");
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        // The round before ends with a soup line still on the check, so without this the counts
        // and totals below would be wrong from the second language on.
        Exec("DELETE FROM P_CheckDtls");
        UseLanguage(lang);
        frmOrderItems form;
        form.SetRequest(Request(2));
        form.show();
        // An ASSERT, since the button and list checks that follow mean nothing on a screen that
        // did not load.
        ASSERT_TRUE(form.Logic().Loaded());
        EXPECT_EQ(form.ItemButtonCount(), 42);
        EXPECT_EQ(qvtest::Caption(form, QStringLiteral("lblTableName")), QStringLiteral("T1"));
        EXPECT_EQ(qvtest::Caption(form, QStringLiteral("lblCustomerName")), QStringLiteral("Mei Chan"));
        EXPECT_EQ(qvtest::Caption(form, QStringLiteral("lbpNumOfCovers")), bas_common::GetLangText(3104));
        // Two soups, a tea through the group, one more soup, then the tea goes again.
        form.cmdItem(bSoup)->click();
        form.cmdItem(bSoup)->click();
        form.cmdItem(bGroup)->click();
        EXPECT_EQ(qvtest::Caption(form, QStringLiteral("lblMenuLevel")), QStringLiteral("2"));
        form.cmdItem(0)->click();
        form.cmdItem(form.ItemButtonCount() - 1)->click();
        // Two lines, not three: the second press on soup raised the quantity of the first soup
        // line to 2.
        EXPECT_EQ(Count("CheckId=500"), 2);
        EXPECT_EQ(form.fxgSelectedItems()->rowCount(), 2);
        EXPECT_EQ(Cell(form, 0, qv::orders::kColQty), QStringLiteral("2"));
        // Two soups at 4.5 make 9, and the tea at 2.5 brings it to 11.5.
        EXPECT_EQ(qvtest::Caption(form, QStringLiteral("lblNet")), QStringLiteral("11.5"));
        form.fxgSelectedItems()->selectRow(0);
        // selectRow changes the selection but does not emit cellClicked, so the signal is sent by
        // hand to let the form react as it would to a tap on the row.
        Q_EMIT form.fxgSelectedItems()->cellClicked(0, 1);
        form.cmdListFunction(0)->click();
        EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE ItemId=?", {kSoup}).toDouble(), 3);
        // Plus one makes three soups, 13.5, and with the tea at 2.5 the total is 16.0.
        EXPECT_EQ(qvtest::Caption(form, QStringLiteral("lblNet")), QStringLiteral("16.0"));
        Screenshot(form, QStringLiteral("frmOrderItems-table"), lang);
        {
            const auto [columns, list] = ColumnsAndList(form);
            EXPECT_EQ(columns, list);
        }
        // On a 1024x768 terminal (the window within its frame) every key shown lies inside the
        // window: the screen lays itself out in the room it has.
        const QSize designed = form.size();
        form.resize(1016, 732);
        QApplication::processEvents();
        for (auto* b : form.findChildren<QAbstractButton*>()) {
            // Hidden buttons may keep a position outside the window, and nobody can press them, so
            // they are left out.
            if (!b->isVisible()) continue;
            // A button can sit inside a frame, where its own position is relative to that frame;
            // mapTo turns it into form coordinates before the comparison.
            const QRect r(b->mapTo(&form, QPoint(0, 0)), b->size());
            EXPECT_TRUE(form.rect().contains(r)) << qPrintable(b->objectName()) << " at " << r.x() << "," << r.y();
        }
        {
            const auto [columns, list] = ColumnsAndList(form);
            EXPECT_EQ(columns, list);
        }
        // Goes back to the designed size, so the remaining steps do not run in the small window.
        form.resize(designed);
        QApplication::processEvents();
        // Row 1 is the tea, the second line ordered; list function 2 then deletes the line
        // clicked.
        Q_EMIT form.fxgSelectedItems()->cellClicked(1, 1);
        form.cmdListFunction(2)->click();
        EXPECT_EQ(Count("ItemId=?", {kTea}), 0);
        EXPECT_EQ(form.fxgSelectedItems()->rowCount(), 1);
        // Unsent lines keep the screen open; the close box asks the same.
        form.cmdFixButton(1)->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(WasShown(3140));
        form.close();
        EXPECT_TRUE(form.isVisible());
    }
}

// A check charged tea per guest and a surcharge shows both on the screen, whatever the settings
// that show extras say: the guest who asks what the difference is finds it listed.
TEST_F(OrderForms, ACheckChargedExtrasShowsThemWithTheirTotals)
{
    // Both settings are off, so whatever the screen shows of the extras must come from the lines
    // on the check itself.
    qv::g().gShowExtra = qv::g().gShowSurcharge = false;
    // One line of each kind: soup as food, a service line of type S and tea of type X. The tea has
    // quantity 0 and price 6, so its price has to count as it stands and not be multiplied by the
    // quantity. The rows go in once, before the loop, because the rounds only display them.
    Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity,Price,Adjustment,itemLevel) VALUES "
         "(900,500,?,'Soup','F',2,4.5,0,1),(901,500,NULL,'Service','S',1,2,0,1),"
         "(902,500,NULL,'Tea','X',0,6,0,1)",
         {kSoup});
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        frmOrderItems form;
        form.SetRequest(Request(2));
        form.show();
        ASSERT_TRUE(form.Logic().Loaded());
        QApplication::processEvents();
        for (const char* shown : {"lbpExtra", "lblExtraTotal", "lbpSurchargeTotal", "lblSurchargeTotal"})
            EXPECT_TRUE(qvtest::Child<QLabel>(form, QString::fromLatin1(shown))->isVisible()) << shown;
        EXPECT_EQ(qvtest::Caption(form, QStringLiteral("lblExtraTotal")), QStringLiteral("6.0"));
        EXPECT_EQ(qvtest::Caption(form, QStringLiteral("lblSurchargeTotal")), QStringLiteral("2.0"));
        // Two soups at 4.5 are 9; the surcharge of 2 and the tea of 6 bring it to 17.0.
        EXPECT_EQ(qvtest::Caption(form, QStringLiteral("lblNet")), QStringLiteral("17.0"));
        // Searches all rows, so the test does not depend on where the list puts the extra line.
        bool teaListed = false;
        for (int r = 0; r < form.fxgSelectedItems()->rowCount(); ++r)
            teaListed = teaListed || Cell(form, r, qv::orders::kColItem).contains(QStringLiteral("Tea"));
        EXPECT_TRUE(teaListed);
        Screenshot(form, QStringLiteral("frmOrderItems-extras"), lang);
    }
}

TEST_F(OrderForms, QuickServiceByFoodCode)
{
    // Stored before any form is built; with this setting the screen opens with the number pad in
    // place of the item buttons.
    qv::registry::SaveSetting(qv::g().gExeName, QStringLiteral("frmOrderItems"), QStringLiteral("EnterCode"),
                              QStringLiteral("True"));
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        Exec("DELETE FROM P_CheckDtls");
        // The screen opens its own check of type S, and the unpaid one from the round before would
        // otherwise stay in the table.
        Exec("DELETE FROM P_Check WHERE CheckType='S'");
        frmOrderItems form;
        form.SetRequest(Request(3, kMenu, 0, 0));
        form.show();
        ASSERT_TRUE(qvtest::Shows(form, QStringLiteral("fraNumPad")));
        EXPECT_FALSE(qvtest::Shows(form, QStringLiteral("fraItem")));
        EXPECT_FALSE(qvtest::Shows(form, QStringLiteral("fraCheckInfo")));
        EXPECT_EQ(form.cmdFixButton(1)->text(), bas_common::GetLangText(3613));
        EXPECT_EQ(form.cmdNumPad(9)->text(), bas_common::GetLangText(3147));
        // 1 0 2 OK: a tea at the dinner price.
        for (const int key : {6, 10, 7, 11}) form.cmdNumPad(key)->click();
        // The request named no check, so the id has to be read back from the form's logic.
        const long check = form.Logic().CheckId();
        EXPECT_EQ(Count("CheckId=? AND ItemId=? AND Price=2.5", {check, kTea}), 1);
        // The same code again but without OK, so the display still holds 102 for the check and the
        // screenshot; key 11 below completes the entry.
        for (const int key : {6, 10, 7}) form.cmdNumPad(key)->click();
        EXPECT_EQ(qvtest::Caption(form, QStringLiteral("lblNumDisplay")), QStringLiteral("102"));
        Screenshot(form, QStringLiteral("frmOrderItems-quick"), lang);
        // The pad's keys without a caption are not drawn as keys to press.
        for (const int key : {12, 14}) EXPECT_FALSE(form.cmdNumPad(key)->isVisible()) << key;
        for (const int key : {0, 9, 10, 11, 13}) EXPECT_TRUE(form.cmdNumPad(key)->isEnabled()) << key;
        form.cmdNumPad(11)->click();
        // This counts rows, not quantity: the second tea entered by code gets a line of its own,
        // unlike the second soup in the table order.
        EXPECT_EQ(Count("CheckId=? AND ItemId=?", {check, kTea}), 2);
        // Unpaid: the close box keeps the screen.
        form.close();
        EXPECT_TRUE(WasShown(3142));
        EXPECT_TRUE(form.isVisible());
    }
}

TEST_F(OrderForms, TheChooserOffersTheValidMenus)
{
    // With the fixture's Main this makes four menus, of which three are offered for dinner. Bar
    // has no service item and is still offered; Lunch belongs to service item 1 and drops out,
    // which is why button 3 stays hidden below.
    Exec("INSERT INTO P_OrderMenu (id,MenuName,ServiceItemId,isEveryWed,MenuStatus) VALUES"
         " (2,'Dinner menu',2,-1,'A'),(3,'Bar',NULL,-1,'A'),(4,'Lunch',1,-1,'A')");
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        frmSelectMenu chooser;
        chooser.SetServiceItemId(kDinner);
        chooser.show();
        EXPECT_EQ(qvtest::Caption(chooser, QStringLiteral("lbpPrompt")), bas_common::GetLangText(4642));
        EXPECT_EQ(chooser.cmdButton(0)->text(), QStringLiteral("Main"));
        EXPECT_TRUE(chooser.cmdButton(2)->isVisible());
        EXPECT_FALSE(chooser.cmdButton(3)->isVisible());
        EXPECT_FALSE(qvtest::Shows(chooser, QStringLiteral("cmdNextPage")));
        Screenshot(chooser, QStringLiteral("frmSelectMenu"), lang);
        // Button 1 is the second menu offered, the Dinner menu with id 2.
        chooser.cmdButton(1)->click();
        EXPECT_FALSE(chooser.CancelForm());
        EXPECT_EQ(chooser.MenuIdSelected(), 2);
    }
}

TEST_F(OrderForms, AScreenWithoutAMenuOffersTheChooserOnItsActivation)
{
    Exec("UPDATE P_OrderMenu SET ServiceItemId=2");
    frmOrderItems form;
    // Menu id 0 means that no menu is chosen yet.
    form.SetRequest(Request(2, 0));
    qvtest::DialogScript script;
    // Registered before show, because the chooser opens while events are processed and has to find
    // its answer waiting.
    script.On<frmSelectMenu>([](frmSelectMenu& chooser) { chooser.cmdButton(0)->click(); });
    form.show();
    // The chooser opens some time after show returns, so events are pumped until a menu is set.
    // The loop gives up after 200 passes of at most 20 ms each, about four seconds, and the check
    // below then fails.
    for (int i = 0; i < 200 && form.Logic().MenuId() == 0; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(form.Logic().MenuId(), kMenu);
    // Compares just the first line of the button's text, since more lines may follow the item
    // name.
    EXPECT_EQ(form.cmdItem(bSoup)->text().section(u'\n', 0, 0), QStringLiteral("Soup"));
}

TEST_F(OrderForms, DirectSaleOpensTheOrderScreenAndItsExitDeletesTheEmptyCheck)
{
    // The menu function finds the order screen through this registry, so it must be filled before
    // DIRECTSALE runs.
    orders_ui::RegisterScreens(qv::screens());
    qv::g().gCashRegisterId = 2;
    qv::g().gCurrentPeriodId = kDinner;
    // Gives register 2, the one set above, a cash-in record for the server.
    Exec("INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInCashierID,CashInDate,SignIOStatus) VALUES"
         " (1,2,?,'2026-03-04 08:00:00','I')",
         {qvtest::kServer});
    // Stays false if the screen does not open, so the test cannot pass without the script having
    // run.
    bool seen = false;
    qvtest::DialogScript script;
    script.On<frmOrderItems>([&](frmOrderItems& form) {
        // A check id above 0 shows that a check did exist while the screen was open; the count of
        // 0 at the end therefore proves it was deleted on closing.
        seen = form.Logic().Mode() == 3 && form.Logic().CheckId() > 0 && form.windowTitle().contains(QStringLiteral("Main"));
        form.close();
    });
    CommonRoutines::RunMenuFunction(QStringLiteral("DIRECTSALE"));
    EXPECT_TRUE(seen);
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_Check WHERE CheckType='S'").toInt(), 0);
    // The hook tables are global; new default ones keep what was installed during this test away
    // from the next.
    menu::hooks() = menu::MenuHooks();
    qv::orders::hooks() = qv::orders::OrdersHooks();
}

TEST_F(OrderForms, TheMinuteTimerPutsTheBroadcastIntoTheCaption)
{
    frmOrderItems form;
    form.SetRequest(Request(2));
    // Loads the form without showing it, which is enough to start the timer.
    form.EnsureLoaded();
    EXPECT_TRUE(form.tmr1Min()->isActive());
    EXPECT_EQ(form.tmr1Min()->interval(), 60000);
    Exec("INSERT INTO P_Message (id,MessageBody,ShowDateTime,ExpireDateTime) VALUES (1,'Kitchen closes at ten',"
         "'2026-03-04 00:00:00','2026-03-05 00:00:00')");
    // The message is fetched after its row is inserted and before the tick, since the tick puts
    // the message already fetched into the caption.
    CommonRoutines::GetBroadcastMessage(now);
    // Calls the timer's handler directly instead of waiting a minute.
    form.Tick1Min();
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral(" - Kitchen closes at ten")));
}

} // namespace
