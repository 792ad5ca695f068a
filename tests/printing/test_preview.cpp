// The print preview's rules: what it draws on its picture, its pages, and its Print.
#include "PrintingFixture.h"
#include "printing/PreviewPrintOutLogic.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace printingtest;
using namespace PrintRoutines;
using qv::printing::PreviewPrintOutLogic;

// Runs the preview logic on a recorded picture and checks what it draws, how it pages and when a
// job really prints. A test builds a request, constructs the logic from it and calls Load, which
// finds the kitchens and draws the first page; Navigate and Print come after that. The picture and
// the print queues write to the same journal, the picture under the name "preview", so a test can
// tell drawing from printing. The last two tests leave the logic class aside and go through the
// rule hooks and PrintOrPreview.
class Preview : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        picture = std::make_unique<qv::printing::PreviewOutput>(
            std::make_unique<qv::printing::RecordingSurface>(devices->journal, QStringLiteral("preview"), 4535, 100000));
    }
    // Only the check is set here; a kind that needs a kitchen, booking, waiting entry or check
    // line gets that id from its test.
    PreviewRequest Request(int kind, bool printAll = false)
    {
        PreviewRequest r;
        r.printName = kind;
        r.checkId = 1;
        r.printAll = printAll;
        return r;
    }
    // The lines of the picture since it was last cleared.
    QStringList OnPicture() const
    {
        const QStringList all = devices->journal->Lines(QStringLiteral("preview"));
        // A clear is journaled as a line "--". With lines a, --, b the last mark is at 1 and the
        // result starts at 2, giving b. Without a mark the index is -1 and every line is returned.
        // Only a whole line equal to "--" matches, so the row of 50 hyphens between tickets is not
        // taken for a clear.
        const int cleared = static_cast<int>(all.lastIndexOf(QStringLiteral("--")));
        return all.mid(cleared + 1);
    }
    std::unique_ptr<qv::printing::PreviewOutput> picture;
};

TEST_F(Preview, KitchenTicketsPageThroughTheOrderListAndEachKitchen)
{
    PreviewPrintOutLogic logic(Request(kOrderListAndKitchenTickets));
    logic.Load(*picture);
    // Page 0 is the order list, followed by one page for each of kitchens 1 and 2.
    EXPECT_EQ(logic.PageCount(), 3);
    EXPECT_EQ(logic.Kitchens(), (std::vector<long>{1, 2}));
    // Argument 0 stands for back and 1 for next. Back is enabled even on the first page, as the
    // buttons depend on the kind and not on the position.
    EXPECT_TRUE(logic.NavEnabled(0));
    EXPECT_TRUE(logic.NavEnabled(1));
    EXPECT_EQ(OnPicture().first(), QStringLiteral("<< Order List >>"));
    logic.Navigate(*picture, 1);
    EXPECT_TRUE(OnPicture().contains(QStringLiteral("2|FRIED RICE|501")));
    // Every printer's page of the kitchen, one under another.
    EXPECT_TRUE(OnPicture().contains(QStringLiteral("1|SOUP|502")));
    EXPECT_TRUE(OnPicture().contains(QString(50, u'-')));
    logic.Navigate(*picture, 1);
    EXPECT_TRUE(OnPicture().contains(QStringLiteral("3|Beer|601")));
    // On the last page "next" draws the same page again.
    logic.Navigate(*picture, 1);
    // Pages count from 0, so 2 is the last of three and a further "next" must not move past it.
    EXPECT_EQ(logic.Page(), 2);
    EXPECT_TRUE(OnPicture().contains(QStringLiteral("3|Beer|601")));
    logic.Navigate(*picture, 0);
    EXPECT_EQ(logic.Page(), 1);
    // Nothing went to a printer and nothing counts as sent.
    EXPECT_TRUE(Begun().isEmpty());
    EXPECT_TRUE(PrintedLines().empty());
}

TEST_F(Preview, PrintRunsTheWholeJobOnThePrinterAndMarksOnlyThen)
{
    Exec("UPDATE P_CheckDtls SET StatusChanged=-1,RequestAction=3 WHERE id IN (1,3)");
    PreviewPrintOutLogic logic(Request(kOrderStatusTickets));
    logic.Load(*picture);
    EXPECT_EQ(logic.PageCount(), 2);
    EXPECT_TRUE(PrintedLines().empty());
    // Only the first page has been drawn, yet both lines end up marked: Print runs the job from
    // the request and not from the page on screen.
    const PrintResult r = logic.Print();
    EXPECT_TRUE(r.reachedPrinter);
    EXPECT_EQ(PrintedLines(), (std::vector<long>{1, 3}));
    EXPECT_TRUE(Shown(3321));
}

TEST_F(Preview, AFailedPrintIsNotReportedAsPrinted)
{
    // The receipt goes to TICKET, and refusing to begin the document makes the job fail before
    // anything is drawn there.
    devices->refuseBegin.insert(QStringLiteral("TICKET"));
    PreviewPrintOutLogic logic(Request(kReceipt));
    logic.Load(*picture);
    const PrintResult r = logic.Print();
    EXPECT_TRUE(r.failed);
    EXPECT_FALSE(Shown(3321));
    EXPECT_TRUE(Shown(96002));
}

TEST_F(Preview, APagedJobWithoutKitchensSaysSoOnScreenAndDoesNotPage)
{
    // No line of the check has a changed status here, so Load finds no kitchen for this kind.
    PreviewPrintOutLogic logic(Request(kOrderStatusTickets));
    logic.Load(*picture);
    EXPECT_TRUE(logic.NothingFound());
    EXPECT_TRUE(Shown(3322));
    EXPECT_EQ(OnPicture(), QStringList{" *** There is nothing to print. ***"});
    // With no pages to turn, Navigate must leave the page at 0 instead of counting on.
    logic.Navigate(*picture, 1);
    EXPECT_EQ(logic.Page(), 0);
}

TEST_F(Preview, KitchensWhoseLinesWerePrintedDoNotAppearUnlessAllArePrinted)
{
    Exec("UPDATE P_CheckDtls SET Printed=-1 WHERE id=3");
    // Before Load the count is 0: the constructor does not look for kitchens.
    EXPECT_EQ(PreviewPrintOutLogic(Request(kAllKitchenTickets)).PageCount(), 0);
    PreviewPrintOutLogic unprinted(Request(kAllKitchenTickets));
    unprinted.Load(*picture);
    EXPECT_EQ(unprinted.Kitchens(), std::vector<long>{1});
    // With printAll the printed mark is ignored, and kitchen 2 comes back.
    PreviewPrintOutLogic all(Request(kAllKitchenTickets, true));
    all.Load(*picture);
    EXPECT_EQ(all.Kitchens(), (std::vector<long>{1, 2}));
}

TEST_F(Preview, TheNavigationButtonsFollowTheKind)
{
    // Gives the waiting ticket kind a row to draw; the ids set in the loop do the same for the
    // other kinds.
    AddWaitingTicket();
    struct Case {
        int kind;
        bool nav;
    };
    // Covers the kinds 0 to 10; only 4, 5, 6 and 8 page. A new kind needs its own entry here.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, false}, Case{4, true}, Case{5, true},
                         Case{6, true}, Case{7, false}, Case{8, true}, Case{9, false}, Case{10, false}}) {
        SCOPED_TRACE(c.kind);
        PreviewRequest r = Request(c.kind);
        r.kitchenId = 1;
        r.waitingListId = 1;
        r.bookingId = 9;
        r.checkDtlId = 1;
        user.Answer(qv::vbOK);
        PreviewPrintOutLogic logic(r);
        logic.Load(*picture);
        EXPECT_EQ(logic.NavEnabled(0), c.nav);
        EXPECT_EQ(logic.NavEnabled(1), c.nav);
    }
    // Loading all eleven kinds must not have begun a document on any queue.
    EXPECT_TRUE(Begun().isEmpty());
}

TEST_F(Preview, TheBusinessRulesPrintOrPreviewThroughTheirHooks)
{
    InstallRulesPrinting();
    std::vector<PreviewRequest> previews;
    // Stands in for the preview window and only keeps the request. It refers to the local vector,
    // so it must not be called once this test has ended.
    qv::printing::hooks().ShowPreview.Install([&](const PreviewRequest& r) {
        previews.push_back(r);
        return PrintResult();
    });
    auto& rules = qv::rules::hooks();
    // A check void prints every changed line of the check, printed or not.
    Exec("UPDATE P_CheckDtls SET StatusChanged=-1,RequestAction=0,OrderItemStatus='V',Printed=-1");
    // The second argument chooses the preview. Every line is already marked printed, so the
    // cancelled ticket appears only if the rule asks for all lines.
    rules.PrintVoidTickets(1, false);
    EXPECT_TRUE(Lines(QStringLiteral("TICKET")).contains(QStringLiteral("***** ORDER CANCELLED *****")));
    rules.PrintVoidTickets(1, true);
    // Exactly one request shows that the printing call before it did not open a preview as well.
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].printName, kOrderStatusTickets);
    EXPECT_TRUE(previews[0].printAll);

    // Empties the journal so that the documents begun below belong to the receipt alone.
    Journal().Clear();
    rules.PrintReceipt(1, false);
    EXPECT_EQ(Begun(), QStringList{"TICKET"});
    AddWaitingTicket();
    Journal().Clear();
    rules.PrintWaitingTicket(1, false);
    EXPECT_TRUE(Lines(QStringLiteral("TICKET")).contains(QStringLiteral("<< Waiting Ticket >>")));
    rules.PrintTableTicket(9, true);
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[1].printName, kTableTicket);
    EXPECT_EQ(previews[1].bookingId, 9);
}

// A workstation with no print queue: a receipt or an invoice offers the screen (without a
// Print button), a kitchen job says there is no printer. Inside one action this is said once,
// and the answer to the offer stands for the action's other receipt or invoice.
TEST_F(Preview, WithoutAQueueTheReceiptAndInvoiceOfferTheScreenAndAnActionSaysItOnce)
{
    const auto none = std::make_shared<RecordingDevices>(QStringList{});
    // Replaces the fixture's queues with an empty set that has its own journal, which is checked
    // for stray output after each case.
    SetPrintDevices(none);
    std::vector<PreviewRequest> previews;
    qv::printing::hooks().ShowPreview.Install([&](const PreviewRequest& r) {
        previews.push_back(r);
        return PrintResult();
    });
    const QString noPrinter = bas_common::GetLangText(96001);
    const QString offer = bas_common::GetLangText(60500);
    const auto said = [&] {
        QStringList texts;
        for (const auto& m : user.shown) texts << m.message;
        return texts;
    };
    const auto run = [](int kind) {
        PreviewRequest r;
        r.printName = kind;
        r.checkId = 1;
        return PrintOrPreview(r, false);
    };
    struct Case {
        const char* name;
        bool inOneAction;
        int answer;
        QStringList told;
        std::vector<int> previewed;
    };
    // The order matters because the cases share one login session. The first two run only a
    // receipt, so the session's single "no printer" message is still unsaid when the third case
    // expects it. That case also asks twice, once for the receipt and once for the invoice.
    const std::vector<Case> cases = {
        {"receipt shown", false, qv::vbYes, {offer}, {kReceipt}},
        {"receipt declined", false, qv::vbNo, {offer}, {}},
        // Apart, each receipt and invoice asks; the login session is told once that no printer is there.
        {"apart, each asks", false, qv::vbNo, {offer, offer, noPrinter}, {}},
        {"one action, yes", true, qv::vbYes, {offer}, {kReceipt, kInvoice}},
        {"one action, no", true, qv::vbNo, {offer}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.shown.clear();
        previews.clear();
        // One answer is queued for each expected offer: two in the third case, but only one in the
        // cases with a shared action, where the invoice reuses the receipt's answer.
        for (int i = 0; i < c.told.count(offer); ++i) user.Answer(c.answer);
        {
            // The action lasts from emplace to the end of this block; left empty, each job below
            // stands on its own.
            std::optional<PrintAction> action;
            if (c.inOneAction) action.emplace();
            const PrintResult receipt = run(kReceipt);
            // Holds after a yes too, since showing a receipt on screen does not count as reaching
            // a printer.
            EXPECT_FALSE(receipt.reachedPrinter);
            if (c.told.size() > 1 || c.inOneAction) {
                run(kInvoice);
                run(kOrderList);
                run(kAllKitchenTickets);
            }
        }
        EXPECT_EQ(said(), c.told);
        std::vector<int> previewed;
        for (const auto& r : previews) {
            previewed.push_back(r.printName);
            // Without a queue the preview could not print, so the request must hide its Print
            // button.
            EXPECT_FALSE(r.showPrint);
        }
        EXPECT_EQ(previewed, c.previewed);
        EXPECT_TRUE(none->journal->records.empty());
    }
    // The session has been told: the next action is not told again, the next login is.
    for (const long session : {3L, 4L}) {
        user.shown.clear();
        // Session 3 is the one the cases ran under and stays silent. Session 4 is a new login, and
        // its two kitchen jobs in one action give one message, not two.
        qv::g().gSessionId = session;
        {
            PrintAction action;
            run(kOrderList);
            run(kAllKitchenTickets);
        }
        EXPECT_EQ(said(), session == 3 ? QStringList{} : QStringList{noPrinter}) << session;
    }
}

} // namespace
