// The function bar of the order screen on the offscreen platform: its pages through the
// buttons, a check discount, sending from the table screen, and the quick-service payment
// button, with a screenshot per language.
#include "OrdersFixture.h"

#include "orders/FunctionHooks.h"
#include "orders/ui/MenuButton.h"
#include "orders/ui/frmOrderItems.h"
#include "payment/PaymentHooks.h"
#include "support/UiTestSupport.h"

#include <QDir>

using namespace orderstest;
using namespace qv::orders;

namespace {

// Works the function bar through its real buttons and checks the result in the stored rows and on
// the form. The bar changes its buttons from page to page, so a function is looked up by the
// number in its button's Tag property just before it is pressed. Hooks stand in for the dialogs
// that would ask for a discount or an amount. Both tests run once per language with a new form,
// after deleting the order rows of the round before.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// Puts the function and payment hooks back to their defaults on both sides of a test, because they
// are global and outlive the form.
class FunctionBar : public OrdersTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and, in TearDown, taken down last, so the resets here
        // run while it is in place.
        OrdersTest::SetUp();
        functionHooks() = FunctionHooks();
        qv::payment::hooks() = qv::payment::PaymentHooks();
    }
    void TearDown() override
    {
        functionHooks() = FunctionHooks();
        qv::payment::hooks() = qv::payment::PaymentHooks();
        // The payment test sets register 2; 0 keeps that choice from reaching the next test.
        qv::g().gCashRegisterId = 0;
        OrdersTest::TearDown();
    }
    void Screenshot(QWidget& w, const QString& name, int lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + u'/' + name + u'-' + QString::fromLatin1(kLanguages[lang]) + QStringLiteral(".png");
        ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
    }
    void UseLanguage(int lang)
    {
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
    }
    static OrderScreenRequest Request(long mode, long checkId, long tableId)
    {
        OrderScreenRequest r;
        r.mode = mode;
        r.menuId = kMenu;
        r.checkId = checkId;
        r.tableId = tableId;
        r.serviceItemId = kDinner;
        return r;
    }
    // Returns the position of a function on the page now shown, or -1 if that page does not have
    // it. The Tag is compared as text, so fn 32 matches "32". The answer holds until the page
    // changes, so look it up again after each page press.
    static int IndexOf(frmOrderItems& f, int fn)
    {
        for (int i = 0; i < kFunctionButtons; ++i)
            if (f.cmdFunction(i)->property("Tag").toString() == QString::number(fn)) return i;
        return -1;
    }
};

TEST_F(FunctionBar, TablePagesDiscountAndSend)
{
    // A second open check on the fixture's table; the caption expected on button 7 below ends in
    // 1/2.
    Exec("INSERT INTO P_Check (id,CheckSerial,CheckType,CheckStatus,service_item_id,NumberOfGuest) VALUES "
         "(501,'0501','D','O',2,2)");
    Exec("INSERT INTO P_ResTableCheck (id,table_id,CheckId) VALUES (2,1,501)");
    // Answers the discount question at once with 10 under method 0, which works as a percentage
    // here; returning true accepts the entry.
    hooks().MenuDiscount.Install([](long, const QString&, DiscountEntry& e) {
        e.DiscName = QStringLiteral("Staff");
        e.DiscMethod = 0;
        e.DiscValue = 10;
        return true;
    });
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        // Without this the discount line of the round before would remain and the count of Z lines
        // would be 2.
        Exec("DELETE FROM P_CheckDtls");
        frmOrderItems form;
        form.SetRequest(Request(2, kCheck, kTable));
        form.show();
        ASSERT_TRUE(form.Logic().Loaded());
        EXPECT_EQ(form.cmdFunction(0)->text(), bas_common::GetLangText(3119));
        EXPECT_EQ(form.cmdFunction(7)->text(), bas_common::GetLangText(3120) + QStringLiteral("\n1/2"));
        form.cmdItem(bSoup)->click();
        form.cmdItem(bSteak)->click();
        // The button's index is worked out from the logic as it stands after the steak was
        // pressed, so it cannot be fetched earlier.
        form.cmdItem(DoneButton(form.Logic()))->click();
        form.cmdFunction(IndexOf(form, kFnDiscount))->click();
        EXPECT_EQ(Count("CheckId=500 AND ItemType='Z'"), 1);
        // The discount is stored as a line with a negative price: ten percent of 24.50 is 2.45.
        // The soup is 4.50 of that, which leaves 20.00 for the steak.
        EXPECT_EQ(One("SELECT Price FROM P_CheckDtls WHERE ItemType='Z'").toCurrency(), C("-2.45"));
        Screenshot(form, QStringLiteral("frmOrderItems-functions"), lang);
        // Through the pages and back.
        form.cmdFunction(IndexOf(form, kFnNextPage))->click();
        EXPECT_EQ(form.cmdFunction(0)->property("Tag").toString(), QStringLiteral("32"));
        // The second press leads to a third page, so two presses on the previous-page button are
        // needed to get back to the one that starts with 11.
        form.cmdFunction(IndexOf(form, kFnNextPage))->click();
        EXPECT_EQ(form.cmdFunction(3)->text(), bas_common::GetLangText(3764));
        Screenshot(form, QStringLiteral("frmOrderItems-functions-page2"), lang);
        form.cmdFunction(IndexOf(form, kFnPrevPage))->click();
        form.cmdFunction(IndexOf(form, kFnPrevPage))->click();
        EXPECT_EQ(form.cmdFunction(0)->property("Tag").toString(), QStringLiteral("11"));
        // A send that reaches the kitchen leaves the table screen (this workstation prints
        // neither the list nor the tickets, so nothing waits unsent).
        qv::g().gDineDisablePrintOrderList = qv::g().gDineDisablePrintKitchenTicket = true;
        form.cmdFunction(IndexOf(form, kFnSend))->click();
        EXPECT_FALSE(form.isVisible());
        // These are global settings, so they are switched off again before the next language. The
        // check above is an EXPECT, so this line is reached even when it fails.
        qv::g().gDineDisablePrintOrderList = qv::g().gDineDisablePrintKitchenTicket = false;
    }
}

TEST_F(FunctionBar, QuickServicePaysWithThePayButton)
{
    qv::g().gCashRegisterId = 2;
    Exec("INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInCashierID,CashInDate,SignIOStatus) VALUES"
         " (40,2,?,'2026-03-04 08:00:00','C')",
         {qvtest::kServer});
    // Returns the id of the row inserted above, so the payment belongs to that cash register
    // session.
    hooks().GetCashRegHistId.Install([](long) { return 40L; });
    // Takes the place of the amount pad: the guest hands over 50, more than the one soup costs.
    hooks().AmtPad.Install([](qv::Currency& amount) {
        amount = C("50");
        return true;
    });
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        Exec("DELETE FROM P_CheckDtls");
        // Payments of the round before are removed along with their checks, so the queries by
        // check id find this round's rows.
        Exec("DELETE FROM P_Payment");
        Exec("DELETE FROM P_Check WHERE CheckType='S'");
        frmOrderItems form;
        form.SetRequest(Request(3, 0, 0));
        form.show();
        // Kept before paying, because the form moves on to a new check afterwards and the old id
        // could no longer be read from it.
        const long first = form.Logic().CheckId();
        form.cmdItem(bSoup)->click();
        Screenshot(form, QStringLiteral("frmOrderItems-quick-functions"), lang);
        form.cmdFixButton(1)->click();
        EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=?", {first}).toString(), QStringLiteral("C"));
        EXPECT_EQ(One("SELECT TenderedAmount FROM P_Payment WHERE CheckID=?", {first}).toCurrency(), C("50"));
        // Quick service carries on: the paid check is closed, and the same window stays open with
        // a different check for the next guest.
        EXPECT_NE(form.Logic().CheckId(), first);
        EXPECT_TRUE(form.isVisible());
    }
}

} // namespace
