// The dispatcher and the kitchen and order-status tickets on the recording print system.
#include "PrintingFixture.h"
#include "core/Registry.h"
#include "printing/PrintInternals.h"

#include <QRegularExpression>
#include <map>

#include <gtest/gtest.h>

namespace {

using namespace printingtest;
using namespace PrintRoutines;
using Kind = PrintRecord::Kind;

// Tests of the dispatcher, run on recording devices in place of real queues. A test arranges rows
// of check 1, sets up a job and runs it, then compares three sources: the returned PrintResult,
// the journal of what each queue received, and the Printed flags in P_CheckDtls. A change in
// printing has to keep the three in step, because a line flagged without a finished document would
// be lost to the kitchen, and a finished document without flags would print again.
class PrintJobs : public PrintingTest {
protected:
    // The job's parameters travel through shared job state and not through GoPrint, so setting and
    // printing are paired here. Note that the line comes last in both argument lists, after
    // printAll. A kitchen of 0 is what the jobs over all kitchens pass.
    PrintResult Run(int kind, long kitchen = 0, bool printAll = false, long line = 0)
    {
        SetCheckPrintJob(1, kitchen, printAll, line);
        return GoPrint(Printer(), kind);
    }
    // A changed line, as an order tracking action leaves it.
    static void Change(long line, int requestAction, const QString& status = QStringLiteral("N"))
    {
        // Clearing Printed matters as much as setting StatusChanged: an order status pass without
        // printAll skips a changed line that is already printed. True is stored as -1 in these
        // flags. The bound values must follow the order of the question marks, so the line id
        // comes last.
        Exec("UPDATE P_CheckDtls SET StatusChanged=-1,Printed=0,RequestAction=?,OrderItemStatus=? WHERE id=?",
             {requestAction, status, line});
    }
};

// These two rows stand between the printer's row and the kitchen's title on tickets of check 1.
const QStringList kHeaderTail{"Table: T5", "Date:2026/03/04 02:05 PM"};

QStringList Header(const QString& printerAndPage, const QString& title)
{
    // Rows are compared as the fixture joins them: texts on one row are separated by a bar, so
    // "Hot line|1/3" is the printer's name and the page text drawn as two texts. The final row,
    // 1001, is the check's serial.
    return QStringList{"<< Kitchen Ticket >>", printerAndPage} + kHeaderTail + QStringList{title, "1001"};
}

// The expected lists are compared whole, so an extra row, a missing one or a changed order fails
// the test, not just a wrong text.
TEST_F(PrintJobs, AKitchenTicketGroupsTheLinesByTheirPrinterWithTheirModifiersInstructionsAndSet)
{
    const PrintResult r = Run(kKitchenTicket, 1);
    EXPECT_TRUE(r.reachedPrinter);
    // Lines are reported in drawing order, grouped by printer, not by id: 1 and 5 on the hot line,
    // 2 on the bar, then 8 without a printer. The set (4) and the modifier (6) are drawn as well,
    // but only the items are reported.
    EXPECT_EQ(r.linesDrawn, (std::vector<long>{1, 5, 2, 8}));
    const QStringList hot = Header(QStringLiteral("Hot line|1/3"), QStringLiteral("Kitchen")) +
                            QStringList{"2|FRIED RICE|501", "1|STEAK|505", "    No salt", "1|    * Medium rare", "(Lunch set)"};
    EXPECT_EQ(Lines(QStringLiteral("HOT")), hot);
    // The line without a printer comes last, on its own page, on the printer then current.
    const QStringList bar = Header(QStringLiteral("Bar|2/3"), QStringLiteral("Kitchen")) + QStringList{"1|SOUP|502", "--"} +
                            Header(QStringLiteral("3/3"), QStringLiteral("Kitchen")) + QStringList{"1|Salad|506"};
    // Page numbers run through the whole job and not per queue: the hot line holds 1/3, the bar
    // 2/3 and 3/3. The "--" row is the page break between the bar's two pages.
    EXPECT_EQ(Lines(QStringLiteral("BAR")), bar);
    // The fixed columns: quantity at 200, description at 500, food code at 2800.
    EXPECT_EQ(Journal().Find(QStringLiteral("FRIED RICE")).x, 500);
    EXPECT_EQ(Journal().Find(QStringLiteral("501")).x, 2800);
    EXPECT_EQ(Journal().Find(QStringLiteral("2"), QStringLiteral("HOT")).x, 200);
    // One kitchen's ticket (the kitchen list's reprint) marks nothing.
    EXPECT_TRUE(PrintedLines().empty());
}

TEST_F(PrintJobs, APrinterDeletedSinceItsItemsWereSetUpPrintsInTheGroupWithoutPrinter)
{
    // The soup still refers to printer 2 after this. Its line must not vanish with the printer, so
    // it joins the salad in the group without one.
    Exec("DELETE FROM P_Printer WHERE id=2");
    Run(kKitchenTicket, 1);
    // No other printer was made current after the hot line, so the second page stays in the hot
    // line's document. Three groups have become two, hence 1/2 and 2/2.
    EXPECT_EQ(Begun(), QStringList{"HOT"});
    const QStringList lines = Lines(QStringLiteral("HOT"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Hot line|1/2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("2/2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1|SOUP|502")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1|Salad|506")));
}

TEST_F(PrintJobs, PageTextsCountThePagesDrawn)
{
    // The bar breaks per item: three lines, three pages.
    AddLine(9, 1, 103, "B", 1, 12, 0, 0, 0, QStringLiteral("Beer"));
    AddLine(10, 1, 103, "B", 1, 12, 0, 0, 0, QStringLiteral("Beer"));
    Run(kKitchenTicket, 2);
    const QStringList lines = Lines(QStringLiteral("BAR"));
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Bar\\|\\d/\\d$"))),
              (QStringList{"Bar|1/3", "Bar|2/3", "Bar|3/3"}));
    // Three pages need only two page breaks, since the first page comes with the start of the
    // document.
    EXPECT_EQ(Journal().Count(Kind::NewPage, QStringLiteral("BAR")), 2);
}

TEST_F(PrintJobs, ANameIsCutBetweenCharactersNeverThroughOne)
{
    // U+20BB7, a Chinese character used in names, is two UTF-16 units.
    const QString wide = QString::fromUcs4(U"\U00020BB7");
    // The count n is in whole characters, while QString counts UTF-16 units. In the second case 39
    // letters and one wide character make 40 characters but 41 units; a cut at 40 units would
    // leave half of a surrogate pair at the end.
    struct Case {
        QString text;
        int n;
        QString expected;
    };
    const Case cases[] = {
        {QString(45, u'x'), 40, QString(40, u'x')},
        {QString(39, u'x') + wide + wide, 40, QString(39, u'x') + wide},
        {wide + wide + wide, 2, wide + wide},
        {QStringLiteral("\u725B\u8089\u9EB5"), 2, QStringLiteral("\u725B\u8089")},
        {QStringLiteral("short"), 40, QStringLiteral("short")},
    };
    // The helper is checked directly first, so a failure here tells a wrong cut apart from a
    // ticket that does not use the cut.
    for (const Case& c : cases) EXPECT_EQ(detail::LeftChars(c.text, c.n), c.expected) << c.text.toStdString();

    // On the ticket: the item line and the modifier under it.
    Exec("UPDATE P_FoodItem SET KitchenDescription=? WHERE id=101", {QString(39, u'x') + wide + wide});
    // This reaches every modifier row, and the modifier's name comes from the check line itself,
    // whereas the item's text comes from P_FoodItem.
    Exec("UPDATE P_CheckDtls SET ItemName=? WHERE ItemType='P'", {QString(39, u'y') + wide + wide});
    Run(kKitchenTicket, 1);
    const QStringList lines = Lines(QStringLiteral("HOT"));
    EXPECT_TRUE(lines.contains(QStringLiteral("2|") + QString(39, u'x') + wide + QStringLiteral("|501")))
        << lines.join(u'\n').toStdString();
    // Only the end of the row is compared because a quantity, blanks and a star precede the name.
    // An uncut name would end in two wide characters and fail, just as a halved one would.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.endsWith(QString(39, u'y') + wide); }));
}

TEST_F(PrintJobs, TheKitchenLanguagePicksTheDescriptionAndABlankOneFallsBack)
{
    // The bar reads the second kitchen description, which the beer lacks.
    Run(kKitchenTicket, 2);
    // Beer has no second kitchen description, so its ordinary name is printed in its place.
    EXPECT_TRUE(Lines(QStringLiteral("BAR")).contains(QStringLiteral("3|Beer|601")));
    Journal().Clear();
    // The steak shows where the fallback leads: with language 2 it prints as "Steak", its ordinary
    // name, and not as "STEAK", the first kitchen description seen under language 1.
    Exec("UPDATE P_Kitchen SET KitchenLangID=2 WHERE id=1");
    Run(kKitchenTicket, 1);
    EXPECT_TRUE(Lines(QStringLiteral("HOT")).contains(QStringLiteral("2|炒飯|501")));
    EXPECT_TRUE(Lines(QStringLiteral("HOT")).contains(QStringLiteral("1|Steak|505")));
}

TEST_F(PrintJobs, ADescriptionIsCutToFortyCharactersAndNoQuantityLeavesItsPlaceEmpty)
{
    Exec("UPDATE P_FoodItem SET KitchenDescription=? WHERE id=101", {QString(45, u'x')});
    // A quantity of 0 draws no text at all, so the expected row begins with the description and
    // has one bar instead of two.
    Exec("UPDATE P_CheckDtls SET Quantity=0 WHERE id=1");
    Run(kKitchenTicket, 1);
    EXPECT_TRUE(Lines(QStringLiteral("HOT")).contains(QString(40, u'x') + QStringLiteral("|501")));
}

TEST_F(PrintJobs, AQuantityOrDescriptionReachingTheNextColumnNeverPrintsOverIt)
{
    // Half a portion of fried rice, a modifier by weight and a soup whose name runs past the
    // food code's column; the salad's line keeps its columns.
    Exec("UPDATE P_CheckDtls SET Quantity=1.5 WHERE id=1");
    Exec("UPDATE P_CheckDtls SET Quantity=0.25 WHERE id=6");
    Exec("UPDATE P_FoodItem SET KitchenDescription=? WHERE id=102", {QStringLiteral("CREAM OF MUSHROOM SOUP")});
    // Both jobs are recorded in one journal without clearing it. They use different queues, the
    // kitchens HOT and BAR and the order list TICKET, so their rows do not mix in the check below.
    Run(kKitchenTicket, 1);
    Run(kOrderList);
    // Where the ink of each text of a line begins and ends, in the order of x.
    const auto overprinted = [&](const QString& device) {
        // The key holds the page as well as y, because the same height on two pages is not the
        // same row.
        std::map<std::pair<int, double>, std::vector<std::pair<double, double>>> lines;
        for (const PrintRecord& r : Journal().Texts(device)) {
            const QString ink = r.text.trimmed();
            if (ink.isEmpty()) continue;
            // Leading blanks move the ink to the right, so their width is added to x; trailing
            // blanks are trimmed away because they cover nothing. A text of blanks alone was
            // skipped above.
            const double start = r.x + qv::printing::RecordedTextWidth(r.font, r.text.left(r.text.indexOf(ink)));
            lines[{r.page, r.y}].push_back({start, start + qv::printing::RecordedTextWidth(r.font, ink)});
        }
        QStringList found;
        for (auto& [at, inks] : lines) {
            // After sorting by start, comparing neighbours is enough to detect a collision. Ink
            // from 200 to 420 followed by ink starting at 400 is reported, since 400 is less than
            // 420; a start at exactly 420 is allowed.
            std::sort(inks.begin(), inks.end());
            for (size_t i = 1; i < inks.size(); ++i)
                if (inks[i].first < inks[i - 1].second) found << QString::number(at.second);
        }
        return found;
    };
    EXPECT_EQ(overprinted(QStringLiteral("HOT")), QStringList());
    EXPECT_EQ(overprinted(QStringLiteral("BAR")), QStringList());
    EXPECT_EQ(overprinted(QStringLiteral("TICKET")), QStringList());
    // Avoiding the overlap must not be done by cutting: the long name and the food code both have
    // to be there in full.
    EXPECT_TRUE(Lines(QStringLiteral("BAR")).contains(QStringLiteral("1|CREAM OF MUSHROOM SOUP|502")));
    EXPECT_TRUE(Lines(QStringLiteral("HOT")).contains(QStringLiteral("0.25|    * Medium rare")));
    // Only the crowded rows may shift. The salad's description and code keep their fixed places at
    // 500 and 2800.
    EXPECT_EQ(Journal().Find(QStringLiteral("Salad"), QStringLiteral("BAR")).x, 500);
    EXPECT_EQ(Journal().Find(QStringLiteral("506"), QStringLiteral("BAR")).x, 2800);
}

TEST_F(PrintJobs, ATwoDigitQuantityStandsABlankApartFromANameThatBeginsWithADigit)
{
    // Twelve 7UP: with the name right against the quantity the bar read 127UP.
    Exec("UPDATE P_FoodItem SET descriptionLang1='7UP', KitchenDescription2='7UP' WHERE id=103");
    Exec("UPDATE P_CheckDtls SET Quantity=12 WHERE id=3");
    Run(kKitchenTicket, 2);
    Run(kOrderList);
    for (const QString device : {QStringLiteral("BAR"), QStringLiteral("TICKET")}) {
        SCOPED_TRACE(device.toStdString());
        const PrintRecord quantity = Journal().Find(QStringLiteral("12"), device);
        // A record with an empty device is what a failed search yields, so this stops the test
        // before positions are compared.
        ASSERT_FALSE(quantity.device.isEmpty());
        PrintRecord name;
        // The name is searched by its row, the y of the quantity, and by its trimmed text, because
        // it may be drawn with blanks in front.
        for (const PrintRecord& r : Journal().Texts(device))
            if (r.y == quantity.y && r.text.trimmed() == QLatin1String("7UP")) name = r;
        ASSERT_FALSE(name.text.isEmpty()) << qPrintable(Lines(device).join(u'\n'));
        // The distance is measured to the visible 7 and not to the text's x, so a gap made by
        // leading blanks counts as much as one made by moving the text.
        const double inkStart = name.x + qv::printing::RecordedTextWidth(name.font, name.text.left(name.text.indexOf(u'7')));
        // The quantity's width is taken with one blank after it, "12 ", which sets the least gap
        // in the quantity's own font.
        EXPECT_GE(inkStart, quantity.x + qv::printing::RecordedTextWidth(quantity.font, QStringLiteral("12 ")));
    }
}

TEST_F(PrintJobs, AllKitchensPrintAndExactlyTheLinesDrawnAreMarkedWithTheirModifiersAndSets)
{
    // Kitchen 0 and no printAll: the ordinary send, which takes unprinted lines of all kitchens
    // and flags them afterwards.
    const PrintResult r = Run(kAllKitchenTickets);
    EXPECT_TRUE(r.reachedPrinter);
    EXPECT_EQ(Begun(), (QStringList{"HOT", "BAR"}));
    EXPECT_EQ(Journal().Count(Kind::End), 2);
    EXPECT_TRUE(Lines(QStringLiteral("BAR")).contains(QStringLiteral("3|Beer|601")));
    // The items, the set of the steak and the steak's modifier; the instruction keeps its flag.
    EXPECT_EQ(PrintedLines(), (std::vector<long>{1, 2, 3, 4, 5, 6, 8}));

    // The next send has nothing left: no ticket at all.
    Journal().Clear();
    // The flags set by the first run are the only thing that keeps this one empty, as nothing else
    // in the check has changed.
    const PrintResult again = Run(kAllKitchenTickets);
    EXPECT_TRUE(Begun().isEmpty());
    EXPECT_TRUE(again.linesDrawn.empty());
}

TEST_F(PrintJobs, ALineAddedWhileTheTicketsPrintStaysUnprinted)
{
    devices->onEnd = [](const QString& device) {
        if (device == QLatin1String("HOT"))
            Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity) VALUES (9,1,101,'Fried rice','B',1)");
    };
    Run(kAllKitchenTickets);
    EXPECT_TRUE(Printed(1));
    EXPECT_FALSE(Printed(9));
}

TEST_F(PrintJobs, LinesAnotherWorkstationSentWhileTheseWereDrawnDoNotPrintTwice)
{
    // The hot line's tickets are drawn; as the bar's document begins, another workstation
    // sending the same check takes the hot line's lines.
    devices->onBegin = [](const QString& device) {
        if (device == QLatin1String("BAR")) Exec("UPDATE P_CheckDtls SET Printed=-1 WHERE id IN (1,4,5,6)");
    };
    const PrintResult r = Run(kAllKitchenTickets);
    EXPECT_TRUE(r.reachedPrinter);
    EXPECT_EQ(Journal().Count(Kind::End, QStringLiteral("HOT")), 0);
    // The hot line's document had already been drawn, so it must be aborted; merely skipping the
    // flags would still let the duplicate out.
    EXPECT_GE(Journal().Count(Kind::Abort, QStringLiteral("HOT")), 1);
    EXPECT_EQ(Journal().Count(Kind::End, QStringLiteral("BAR")), 1);
    // What remains is drawn and reported without the hot line: soup, salad and beer. The flags
    // below still cover all seven lines, four set by the other workstation and three by this job.
    EXPECT_EQ(r.linesDrawn, (std::vector<long>{2, 8, 3}));
    EXPECT_EQ(PrintedLines(), (std::vector<long>{1, 2, 3, 4, 5, 6, 8}));
}

TEST_F(PrintJobs, ALineOrderedAgainWhileItsTicketIsDrawnPrintsItsNewQuantity)
{
    // Another workstation orders one more fried rice onto the unsent line as the bar's
    // document begins, after the hot line's ticket was drawn.
    devices->onBegin = [](const QString& device) {
        // The value is absolute and not one more than before, so the line still ends at 3 if the
        // bar's document begins more than once.
        if (device == QLatin1String("BAR")) Exec("UPDATE P_CheckDtls SET Quantity=3 WHERE id=1");
    };
    const PrintResult r = Run(kAllKitchenTickets);
    EXPECT_TRUE(r.reachedPrinter);
    EXPECT_TRUE(Printed(1));
    // The texts of the documents that reached the hot line's queue.
    QStringList out, doc;
    // Texts are gathered per document and kept only at its End. A document that was begun and then
    // aborted is dropped at the next Begin, so the stale ticket with quantity 2 does not count as
    // delivered.
    for (const auto& rec : Journal().records) {
        if (rec.device != QLatin1String("HOT")) continue;
        if (rec.kind == Kind::Begin) doc.clear();
        if (rec.kind == Kind::Text) doc << rec.text;
        if (rec.kind == Kind::End) out << doc;
    }
    EXPECT_EQ(Journal().Count(Kind::End, QStringLiteral("HOT")), 1);
    EXPECT_EQ(out.count(QStringLiteral("FRIED RICE")), 1);
    EXPECT_TRUE(out.contains(QStringLiteral("3"))) << qPrintable(out.join(u'|'));
    // The list is searched for whole texts, so a page text such as 2/3 does not match "2".
    EXPECT_FALSE(out.contains(QStringLiteral("2"))) << qPrintable(out.join(u'|'));
}

TEST_F(PrintJobs, PrintAllDrawsAndMarksPrintedLinesAgainButNeverVoidOnes)
{
    Run(kAllKitchenTickets);
    // Printed is reset along with the status, so that nothing but the void status can keep the
    // soup off the ticket.
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V',Printed=0 WHERE id=2");
    Journal().Clear();
    const PrintResult r = Run(kAllKitchenTickets, 0, true);
    EXPECT_EQ(r.linesDrawn, (std::vector<long>{1, 5, 8, 3}));
    EXPECT_FALSE(Printed(2));
    EXPECT_FALSE(Lines(QStringLiteral("BAR")).contains(QStringLiteral("1|SOUP|502")));
}

TEST_F(PrintJobs, AChangeWaitingForItsOrderStatusTicketIsNoNewOrder)
{
    Run(kAllKitchenTickets);
    // A status pass that failed leaves the line changed and unprinted.
    Change(1, 2);
    Journal().Clear();
    const PrintResult r = Run(kAllKitchenTickets);
    EXPECT_TRUE(r.linesDrawn.empty());
    EXPECT_TRUE(Begun().isEmpty());
    EXPECT_FALSE(Printed(1));
    // The kitchen learns of it as a change, once.
    const PrintResult status = Run(kOrderStatusTickets);
    EXPECT_EQ(status.linesDrawn, std::vector<long>{1});
    EXPECT_EQ(Lines(QStringLiteral("TICKET")).filter(QStringLiteral("STATUS CHANGED")).size(), 1);
    // One kitchen's ticket leaves it to that pass too; a reprint of everything shows it.
    Change(1, 2);
    EXPECT_TRUE(Run(kKitchenTicket, 1).linesDrawn.empty());
    // With printAll the changed line is back among the kitchen's lines, beside those already
    // printed.
    EXPECT_EQ(Run(kKitchenTicket, 1, true).linesDrawn, (std::vector<long>{1, 5, 2, 8}));
}

TEST_F(PrintJobs, ACancelledModifierIsMarkedOnTheKitchenTicket)
{
    // A cancelled modifier stays on the ticket with a mark, unlike a void item, which drops off
    // it: the cook must see that it no longer applies.
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE id=6");
    Run(kKitchenTicket, 1);
    const QStringList hot = Lines(QStringLiteral("HOT"));
    EXPECT_TRUE(hot.contains(QStringLiteral("1|    * Medium rare (") + bas_common::GetLangText(37002) + u')'))
        << qPrintable(hot.join(u'\n'));
    EXPECT_TRUE(hot.contains(QStringLiteral("    No salt")));
}

TEST_F(PrintJobs, TicketsThatCannotBeRecordedAsSentAreNotReportedSent)
{
    // The trigger makes each write to Printed fail while reading still works, so the tickets can
    // be drawn but not recorded as sent.
    Exec("CREATE TEMP TRIGGER refuse_mark BEFORE UPDATE OF Printed ON P_CheckDtls BEGIN SELECT RAISE(ABORT,'refused'); END");
    const PrintResult r = Run(kAllKitchenTickets);
    Exec("DROP TRIGGER refuse_mark");
    EXPECT_TRUE(r.failed);
    // The job must not claim success here, or the operator would take lines for sent that the
    // database still holds as unsent.
    EXPECT_FALSE(r.reachedPrinter);
    EXPECT_TRUE(Shown(37001));
    EXPECT_TRUE(PrintedLines().empty());
}

TEST_F(PrintJobs, KitchensThatCannotBeReadFailTheJobInsteadOfSendingNothing)
{
    // Without this view the job's reading fails. An empty result would look the same as a check
    // with nothing left to send, so the error itself must reach the result.
    Exec("DROP VIEW qryCheckDtls2");
    for (int kind : {kAllKitchenTickets, kAllKitchenTickets2, kOrderListAndKitchenTickets}) {
        SCOPED_TRACE(kind);
        const PrintResult r = Run(kind);
        EXPECT_TRUE(r.failed);
        EXPECT_FALSE(r.reachedPrinter);
        // The journal is not cleared between kinds, so this covers the runs so far. It also means
        // that the order list of the combined job does not go out alone.
        EXPECT_EQ(Journal().Count(Kind::End), 0);
    }
    EXPECT_TRUE(PrintedLines().empty());
}

TEST_F(PrintJobs, AQueueThatRefusesTheJobDropsEveryDocumentAndMarksNothing)
{
    // The two cases fail at different moments: the bar refuses while the hot line's document is
    // already open, and the hot line refuses when the first document is to be handed over.
    struct Case {
        const char* name;
        bool refuseBegin;
        const char* queue;
    };
    // The second queue refuses its document; the first refuses the end of its own.
    for (const Case c : {Case{"refused at the start", true, "BAR"}, Case{"refused at the end", false, "HOT"}}) {
        SCOPED_TRACE(c.name);
        Journal().Clear();
        user.shown.clear();
        // Both sets are emptied for each case, so only the refusal chosen below is active.
        devices->refuseBegin.clear();
        devices->refuseEnd.clear();
        (c.refuseBegin ? devices->refuseBegin : devices->refuseEnd).insert(QString::fromLatin1(c.queue));
        const PrintResult r = Run(kAllKitchenTickets);
        EXPECT_TRUE(r.failed);
        EXPECT_FALSE(r.reachedPrinter);
        EXPECT_TRUE(r.linesDrawn.empty());
        EXPECT_TRUE(PrintedLines().empty());
        EXPECT_TRUE(Shown(96002));
        // No document may get through in either case, the bar's included when the hot line refuses
        // its end. That is why flagging nothing is right here.
        EXPECT_EQ(Journal().Count(Kind::End), 0);
        EXPECT_GE(Journal().Count(Kind::Abort, QStringLiteral("HOT")), 1);
        EXPECT_TRUE(Printer().OpenDevices().isEmpty());
    }
    // Once the queue takes jobs again the same lines print.
    devices->refuseEnd.clear();
    // Only refuseEnd still holds a queue after the loop, since the second case emptied
    // refuseBegin. The lines print now because the failed runs left them unflagged.
    EXPECT_TRUE(Run(kAllKitchenTickets).reachedPrinter);
    EXPECT_EQ(PrintedLines(), (std::vector<long>{1, 2, 3, 4, 5, 6, 8}));
}

TEST_F(PrintJobs, WhenALaterQueueRefusesItsDocumentTheTicketsAlreadyOutCountAsSent)
{
    // The hot line's document is handed over first; the bar then refuses its own.
    devices->refuseEnd.insert(QStringLiteral("BAR"));
    const PrintResult r = Run(kAllKitchenTickets);
    EXPECT_TRUE(r.failed);
    // The result reports failure for the job as a whole even though one queue has its tickets; the
    // flags tell which lines are out.
    EXPECT_FALSE(r.reachedPrinter);
    EXPECT_TRUE(Shown(96002));
    EXPECT_EQ(Journal().Count(Kind::End, QStringLiteral("HOT")), 1);
    EXPECT_EQ(Journal().Count(Kind::End, QStringLiteral("BAR")), 0);
    // The lines already out are taken from the database, as the next send will decide by these
    // flags.
    const std::vector<long> out = PrintedLines();
    EXPECT_FALSE(out.empty());

    // Sent again, only the bar's tickets come out: the hot line makes nothing twice.
    devices->refuseEnd.clear();
    Journal().Clear();
    const PrintResult again = Run(kAllKitchenTickets);
    EXPECT_TRUE(again.reachedPrinter);
    EXPECT_EQ(Journal().Count(Kind::End, QStringLiteral("HOT")), 0);
    EXPECT_EQ(Journal().Count(Kind::End, QStringLiteral("BAR")), 1);
    // No line flagged by the first send may be drawn again; together the two sends cover all seven
    // lines.
    for (long line : again.linesDrawn) EXPECT_EQ(std::count(out.begin(), out.end(), line), 0) << line;
    EXPECT_EQ(PrintedLines(), (std::vector<long>{1, 2, 3, 4, 5, 6, 8}));
}

TEST_F(PrintJobs, WithoutAnyQueueTheUserIsToldAndNothingIsMarked)
{
    // The empty list replaces the fixture's devices, so the job finds no queue to open.
    SetPrintDevices(std::make_shared<RecordingDevices>(QStringList{}));
    const PrintResult r = Run(kAllKitchenTickets);
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(Shown(96001));
    EXPECT_TRUE(PrintedLines().empty());
}

// A cook marking dish after dish ready, or a host seating party after party, is told once in
// his session that no printer is there, not at every touch; the next login is told again.
TEST_F(PrintJobs, WithoutAnyQueueALoginSessionIsToldOnce)
{
    SetPrintDevices(std::make_shared<RecordingDevices>(QStringList{}));
    const QString noPrinter = bas_common::GetLangText(96001);
    // Counting also clears the messages, so each call covers only the job run since the previous
    // one.
    auto told = [&] {
        const auto n = std::count_if(user.shown.begin(), user.shown.end(), [&](const auto& m) { return m.message == noPrinter; });
        user.shown.clear();
        return n;
    };
    // The rows run in order and depend on each other: session 7 is told at its first job and then
    // twice not, and session 8 is told anew.
    struct Case {
        long session;
        long expected;
    };
    // Session 0 is nobody logged in: each job says it, as there is no session to remember.
    const Case cases[] = {{0, 1}, {0, 1}, {7, 1}, {7, 0}, {7, 0}, {8, 1}, {8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.session);
        qv::g().gSessionId = c.session;
        EXPECT_TRUE(Run(kAllKitchenTickets).failed);
        EXPECT_EQ(told(), c.expected);
    }
}

TEST_F(PrintJobs, KitchenJobsOnAPreviewDrawNothingAndMarkNothing)
{
    // The preview records into the same journal as the devices, so anything drawn on it would show
    // up in the checks below.
    qv::printing::PreviewOutput preview(
        std::make_unique<qv::printing::RecordingSurface>(devices->journal, QStringLiteral("preview"), 4535, 100000));
    for (int kind : {kAllKitchenTickets, kAllKitchenTickets2, kOrderStatusTickets}) {
        SCOPED_TRACE(kind);
        Change(1, 1);
        SetCheckPrintJob(1, 0, false, 0);
        const PrintResult r = GoPrint(preview, kind);
        EXPECT_FALSE(r.reachedPrinter);
        EXPECT_TRUE(Journal().Texts().empty());
        EXPECT_TRUE(PrintedLines().empty());
    }
    // Kind 6 on a preview is the order list alone.
    SetCheckPrintJob(1, 0, false, 0);
    GoPrint(preview, kOrderListAndKitchenTickets);
    EXPECT_EQ(Journal().Texts().front().text, QStringLiteral("<< Order List >>"));
    EXPECT_TRUE(PrintedLines().empty());
    EXPECT_TRUE(Begun().isEmpty());
}

// ---- every job kind ----

TEST_F(PrintJobs, EachJobKindPrintsOnItsQueuesAndOnlyTheKitchenKindsMark)
{
    // Kind 7 needs a waiting party and kind 9 a reservation with a table, which the two set-up
    // lines provide.
    AddWaitingTicket();
    Exec("UPDATE P_Reservation SET reservedtables='T5' WHERE booking_id=9");
    struct Case {
        int kind;
        QStringList queues;
        QString drawn; // a text on the first queue
        bool marks;
    };
    // Kinds are written as plain numbers, so renumbering a constant shows up here. Kinds 3 and 4
    // draw the same row on the same queues and differ only in flagging.
    const Case cases[] = {
        {0, {"TICKET"}, "**** No payment ***", false},
        {1, {"TICKET"}, "Golden Dragon", false},
        {2, {"TICKET"}, "<< Order List >>", false},
        {3, {"HOT", "BAR"}, "2|FRIED RICE|501", false},
        {4, {"HOT", "BAR"}, "2|FRIED RICE|501", true},
        {5, {}, "", false},
        {6, {"TICKET", "HOT", "BAR"}, "<< Order List >>", true},
        {7, {"TICKET"}, "<< Waiting Ticket >>", false},
        {8, {"HOT", "BAR"}, "2|FRIED RICE|501", true},
        {9, {"TICKET"}, "T5", false},
        {10, {"HOT"}, "<< Ready to Serve >>", false},
        {11, {}, "", false},
        {-1, {}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Kinds 4, 6 and 8 flag the lines. Without this reset, a later kind in the table would
        // find them printed already.
        Exec("UPDATE P_CheckDtls SET Printed=0");
        Journal().Clear();
        SetCheckPrintJob(1, 1, false, 1);
        SetWaitingListPrintJob(1);
        SetTableTicketPrintJob(9);
        const PrintResult r = GoPrint(Printer(), c.kind);
        // This holds for the kinds with no output too: 5 has no changed line to report, and 11 and
        // -1 open no queue and still do not fail.
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(Begun(), c.queues);
        EXPECT_EQ(Journal().Count(Kind::End), c.queues.size());
        // The guard is needed because first() must not be called on an empty list.
        if (!c.queues.isEmpty()) {
            EXPECT_TRUE(Lines(c.queues.first()).contains(c.drawn)) << Lines(c.queues.first()).join(u'\n').toStdString();
        }
        EXPECT_EQ(!PrintedLines().empty(), c.marks);
    }
}

// ---- order-status tickets ----

TEST_F(PrintJobs, OrderStatusTicketsGoToTheTicketPrinterAndMarkTheChangedLines)
{
    Change(1, 1, QStringLiteral("V"));
    Change(3, 5);
    // The old quantity is printed from its own column beside the present one: "Old quantity: 2"
    // above a row with 3.
    Exec("UPDATE P_CheckDtls SET OldQuantity=2 WHERE id=3");
    Change(2, 2, QStringLiteral("S")); // served: never on an order-status ticket
    const PrintResult r = Run(kOrderStatusTickets);
    EXPECT_TRUE(r.reachedPrinter);
    EXPECT_EQ(Begun(), QStringList{"TICKET"});
    // Pages are counted per kitchen here, each showing 1/1, though both kitchens share one
    // document. A void line does appear on this ticket, since the cancellation is the news.
    const QStringList expected = Header(QStringLiteral("Hot line|1/1"), QStringLiteral("Kitchen")) +
                                 QStringList{"***** ITEM CANCELLED *****", "2|FRIED RICE|501", "--"} +
                                 Header(QStringLiteral("Bar|1/1"), QStringLiteral("Bar")) +
                                 QStringList{"***** QUANTITY CHANGED ***** ", "Old quantity: 2", "3|Beer|601"};
    EXPECT_EQ(Lines(QStringLiteral("TICKET")), expected);
    EXPECT_EQ(r.linesDrawn, (std::vector<long>{1, 3}));
    EXPECT_EQ(PrintedLines(), (std::vector<long>{1, 3}));
}

TEST_F(PrintJobs, WithoutATicketPrinterEachOrderStatusPageGoesToItsLinesPrinterOnce)
{
    qv::g().gTicketPrinter.clear();
    Change(1, 3);
    Change(2, 4);
    Run(kOrderStatusTickets);
    EXPECT_EQ(Begun(), (QStringList{"HOT", "BAR"}));
    EXPECT_EQ(Lines(QStringLiteral("HOT")).filter(QStringLiteral("FRIED RICE")).size(), 1);
    EXPECT_TRUE(Lines(QStringLiteral("HOT")).contains(QStringLiteral("***** REMINDER ***** ")));
    EXPECT_FALSE(Lines(QStringLiteral("HOT")).contains(QStringLiteral("1|SOUP|502")));
    EXPECT_TRUE(Lines(QStringLiteral("BAR")).contains(QStringLiteral("***** KITCHEN COMMENT *****")));
    EXPECT_TRUE(Lines(QStringLiteral("BAR")).contains(QStringLiteral("1|SOUP|502")));
}

TEST_F(PrintJobs, AnOrderStatusLineShowsItsModifiersAndTheInstructionsOfItsSet)
{
    Change(5, 2);
    Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemName,ItemType,Quantity,SubParentId,ParentId) "
         "VALUES (9,1,' ** on one plate','I',0,4,4)");
    Exec("UPDATE P_CheckDtls SET Quantity=0 WHERE id=6");
    Run(kOrderStatusTickets);
    const QStringList lines = Lines(QStringLiteral("TICKET"));
    const int item = lines.indexOf(QStringLiteral("1|STEAK|505"));
    ASSERT_GE(item, 0) << lines.join(u'\n').toStdString();
    // The order is the item, its modifier, its instruction, then the set's name and the set's
    // instruction. A modifier with quantity 0 shows the 0 here.
    const QStringList expected{"1|STEAK|505", "0|      * Medium rare", "No salt", "(Lunch set)", " ** on one plate"};
    // Taking the rows up to the end of the ticket also proves that nothing follows the set's
    // instruction.
    EXPECT_EQ(lines.mid(item), expected);
    EXPECT_TRUE(lines.contains(QStringLiteral("***** STATUS CHANGED *****")));
}

TEST_F(PrintJobs, AnOrderStatusLineOutsideASetShowsItsModifiers)
{
    // Order entry hangs a modifier of an item outside a set under the item alone.
    Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemName,ItemType,Quantity,ParentId,itemLevel) "
         "VALUES (9,1,'Extra egg','P',1,1,1)");
    Change(1, 1, QStringLiteral("V"));
    Run(kOrderStatusTickets);
    const QStringList lines = Lines(QStringLiteral("TICKET"));
    const int item = lines.indexOf(QStringLiteral("2|FRIED RICE|501"));
    ASSERT_GE(item, 0) << lines.join(u'\n').toStdString();
    // value() gives an empty string past the end of the list, so a missing modifier fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(lines.value(item + 1), QStringLiteral("1|      * Extra egg"));
}

TEST_F(PrintJobs, ACancelledModifierIsMarkedOnTheOrderStatusTicket)
{
    // A reminder for the steak whose "medium rare" the guest has cancelled.
    Change(5, 3);
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE id=6");
    Run(kOrderStatusTickets);
    const QStringList lines = Lines(QStringLiteral("TICKET"));
    const int item = lines.indexOf(QStringLiteral("1|STEAK|505"));
    ASSERT_GE(item, 0) << lines.join(u'\n').toStdString();
    // The star is indented by six blanks on this ticket and by four on the kitchen ticket, so the
    // two expected texts are not interchangeable.
    EXPECT_EQ(lines.value(item + 1), QStringLiteral("1|      * Medium rare (") + bas_common::GetLangText(37002) + u')');
}

TEST_F(PrintJobs, ALongPrinterNameStopsBeforeThePageText)
{
    // The limit is width and not length: the third name has only 14 characters against 38 in the
    // second, yet it must be cut as well.
    const struct {
        QString name;
        bool whole;
    } cases[] = {{QStringLiteral("Hot line"), true},
                 {QStringLiteral("Hot line by the window, second station"), false},
                 {QStringLiteral("熱盤廚房靠窗第二工作站打印機"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        Journal().Clear();
        Exec("UPDATE P_Printer SET PrinterName=? WHERE id=1", {c.name});
        Run(kKitchenTicket, 1);
        const PrintRecord page = Journal().Find(QStringLiteral("1/3"), QStringLiteral("HOT"));
        PrintRecord name;
        // The name is found by its position, on the page text's row and to the left of it, because
        // its text may have been cut.
        for (const PrintRecord& r : Journal().Texts(QStringLiteral("HOT")))
            if (r.y == page.y && r.x < page.x) name = r;
        ASSERT_FALSE(name.text.isEmpty());
        // What is left must be the beginning of the real name, with nothing added to mark the cut.
        EXPECT_TRUE(c.name.startsWith(name.text)) << name.text.toStdString();
        EXPECT_EQ(name.text == c.name, c.whole) << name.text.toStdString();
        EXPECT_LT(name.x + qv::printing::RecordedTextWidth(name.font, name.text), page.x);
    }
}

TEST_F(PrintJobs, AnOrderStatusJobWithNothingChangedSaysSoAndOpensNoDocument)
{
    const PrintResult r = Run(kOrderStatusTickets);
    EXPECT_TRUE(r.nothingToPrint);
    EXPECT_TRUE(Shown(3322));
    EXPECT_TRUE(Begun().isEmpty());
    EXPECT_TRUE(Printer().OpenDevices().isEmpty());
}

TEST_F(PrintJobs, OrderStatusPrintAllTakesPrintedChangedLinesToo)
{
    Change(1, 2);
    // This must come after Change, which sets Printed back to 0.
    Exec("UPDATE P_CheckDtls SET Printed=-1 WHERE id=1");
    EXPECT_TRUE(Run(kOrderStatusTickets).nothingToPrint);
    user.shown.clear();
    const PrintResult r = Run(kOrderStatusTickets, 0, true);
    EXPECT_EQ(r.linesDrawn, std::vector<long>{1});
}

TEST_F(PrintJobs, TheHeaderOfAReservationSystemHasNoTableLine)
{
    qv::g().gSystemType = qv::enReservation;
    Run(kKitchenTicket, 2);
    EXPECT_FALSE(Lines(QStringLiteral("BAR")).contains(QStringLiteral("Table: T5")));
    EXPECT_TRUE(Lines(QStringLiteral("BAR")).contains(QStringLiteral("Date:2026/03/04 02:05 PM")));
}

TEST_F(PrintJobs, ACheckIdOfZeroKeepsThePreviousHeader)
{
    SetCheckPrintJob(1, 0, false, 0);
    // The zero keeps the serial, table and server of check 1, but the line number is still taken
    // over: 5 replaces 0.
    SetCheckPrintJob(0, 0, false, 5);
    EXPECT_EQ(job().gPrnCheckSerial, QStringLiteral("1001"));
    EXPECT_EQ(job().gPrnTableName, QStringLiteral("T5"));
    EXPECT_EQ(job().gPrnServerName, QStringLiteral("Ada"));
    EXPECT_EQ(job().gPrnCheckDtlId, 5);
}

TEST_F(PrintJobs, TheTicketPrinterIsReadFromTheWorkstationsSettings)
{
    qv::registry::SaveSetting(qv::g().gExeName, QStringLiteral("CONFIG"), QStringLiteral("TICKET_PRINTER"),
                              QStringLiteral("BAR"));
    // Clearing the global first ensures that BAR can only have come from the saved setting.
    qv::g().gTicketPrinter.clear();
    LoadTicketPrinter();
    EXPECT_EQ(qv::g().gTicketPrinter, QStringLiteral("BAR"));
}

TEST_F(PrintJobs, ATicketPrintOutNeverFollowsTheKitchenPrinterOfThePreviousJob)
{
    qv::g().gTicketPrinter.clear();
    Run(kKitchenTicket, 2); // leaves BAR current
    Journal().Clear();
    Run(kOrderList);
    EXPECT_EQ(Begun(), QStringList{"TICKET"}); // the default queue
}

} // namespace

namespace {

using namespace printingtest;
using namespace PrintRoutines;

// These tests need no helper of their own and call the print routines directly.
class OtherPrintOuts : public PrintingTest {};

TEST_F(OtherPrintOuts, AnotherSubsystemsPrintOutEndsLikeAJobAndFailsLikeOne)
{
    // The caller only draws; opening the document, ending it and reporting the outcome are left to
    // RunPrintOut.
    const PrintResult r = RunPrintOut(Printer(), [](PrintOutput& out) {
        out.SetFontSize(12);
        PrintCentered(QStringLiteral("Register status"), out);
    });
    EXPECT_TRUE(r.reachedPrinter);
    EXPECT_EQ(Begun(), QStringList{"TICKET"});
    EXPECT_EQ(Journal().Count(PrintRecord::Kind::End), 1);

    Journal().Clear();
    // The refusal comes at the end, after drawing has succeeded, so the result must depend on the
    // handover and not on the callback alone.
    devices->refuseEnd.insert(QStringLiteral("TICKET"));
    const PrintResult failed = RunPrintOut(Printer(), [](PrintOutput& out) { out.Print(QStringLiteral("x"), true); });
    EXPECT_TRUE(failed.failed);
    EXPECT_FALSE(failed.reachedPrinter);
    EXPECT_TRUE(Shown(96002));
    EXPECT_TRUE(Printer().OpenDevices().isEmpty());
}

TEST_F(OtherPrintOuts, ALineWhoseItemHasNoKitchenIsOnNoTicketAndNeverMarkedUnseen)
{
    AddItem(107, 507, "Bread", "BREAD", 0, 1);
    AddLine(9, 1, 107, "B", 1, 3, 0, 0, 0, QStringLiteral("Bread"));
    SetCheckPrintJob(1, 0, false, 0);
    // The job goes through the kitchens, so the bread is not reached. It must stay unflagged while
    // the other lines are sent as usual, since a flag would claim that a cook has seen it.
    const PrintResult r = GoPrint(Printer(), kAllKitchenTickets);
    EXPECT_TRUE(r.reachedPrinter);
    EXPECT_FALSE(Printed(9));
    EXPECT_TRUE(Printed(1));
}

} // namespace
