// Table, waiting-list and food-serve tickets.
#include "PrintingFixture.h"
#include "core/VbFunctions.h"
#include "rules/CustomerDisplay.h"
#include "rules/TableColors.h"

#include <gtest/gtest.h>

namespace {

using namespace printingtest;
using namespace PrintRoutines;

// Runs the three ticket kinds through GoPrint on recording devices and compares what reached the
// paper with exact texts, fonts and positions. Each test first changes the database rows or
// globals, then names its job with one of the Set...PrintJob calls, and only then prints, because
// GoPrint is given no more than the printer and the ticket kind. The journal is the shared record:
// it is emptied before a run and read afterwards, as lines of one queue or as single texts with
// their x, y and font. Positions are in twips, measured against a paper 4000 wide unless a test
// installs another.
class Tickets : public PrintingTest {
protected:
    // The job must have been set beforehand. A ticket that rightly prints nothing still has to
    // come back as not failed, and then gives an empty list.
    QStringList Print(int kind, const QString& queue = QStringLiteral("TICKET"))
    {
        // Tests print several times over; without this, Lines and Find would also see the texts of
        // the run before.
        Journal().Clear();
        EXPECT_FALSE(GoPrint(Printer(), kind).failed);
        return Lines(queue);
    }
    // Built from the fixture's now, so the expected time line doesn't depend on the clock.
    QString GeneralNow() const { return qv::vb::Format(now, QStringLiteral("c")); }
};

TEST_F(Tickets, ATableTicketNamesTheGuestAndPrintsEachBookedTableLarge)
{
    Exec("INSERT INTO P_Customer (cust_id,title,cust_name,cust_lastname) VALUES (1,'Mr','Tai Man','Chan')");
    // The missing last name is NULL here, while the expected guest is formatted with an empty one:
    // both must give the same text.
    Exec("INSERT INTO P_NonMbrCustomer (id,title,cust_name,cust_lastname) VALUES (2,'Ms','Mei',NULL)");
    // Customer type 0 takes the guest from P_Customer by cust_id; type 1, in the next booking,
    // takes it from P_NonMbrCustomer by nonmember_id.
    Exec("INSERT INTO P_Reservation (booking_id,ReservedCovers,reserveCustomerType,cust_id,reservedtables) "
         "VALUES (10,6,0,1,'T1, T2')");
    Exec("INSERT INTO P_Reservation (booking_id,ReservedCovers,reserveCustomerType,nonmember_id,reservedtables) "
         "VALUES (11,2,1,2,'T3')");
    // Booking 9 has no table names until this gives it one, and its guest is expected as a
    // walk-in.
    Exec("UPDATE P_Reservation SET reservedtables='T5' WHERE booking_id=9");
    // The booking view gives a row per booked table: a booking at two tables still prints once.
    Exec("INSERT INTO P_TableReserved (id,booking_id,table_id) VALUES (1,10,1),(2,10,2)");
    struct Case {
        long booking;
        QString guest;
        QStringList tables;
        QString covers;
    };
    // The table names are split at the comma alone, so 'T1, T2' gives "T1" and " T2" with its
    // blank kept.
    const Case cases[] = {
        {10, qv::rules::FormatCustName("Mr", "Tai Man", "Chan"), {"T1", " T2"}, "6 *******GUESTS********"},
        {11, qv::rules::FormatCustName("Ms", "Mei", ""), {"T3"}, "2 *******GUESTS********"},
        {9, QStringLiteral("Walk-in"), {"T5"}, "4 *******GUESTS********"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.booking);
        SetTableTicketPrintJob(c.booking);
        const QStringList lines = Print(kTableTicket);
        // The whole list is compared, so a ticket repeated for the second booked table would fail
        // here, as would a change of order.
        EXPECT_EQ(lines,
                  QStringList({QStringLiteral("Golden Dragon"), GeneralNow(), c.guest}) + c.tables + QStringList{c.covers});
        const auto table = Journal().Find(c.tables.first());
        EXPECT_EQ(table.font.size, 25);
        EXPECT_TRUE(table.font.bold);
        // Centred: as much room on the left as on the right.
        EXPECT_EQ(2 * table.x + qv::printing::RecordedTextWidth(table.font, table.text), 4000);
        EXPECT_EQ(Journal().Find(c.guest).x, 250);
    }
}

// Plain centring would start a 40-character name at (4000 - 5760) / 2 = -880, losing its first
// letters; the start is held at 0 instead. The Chinese name has 20 characters of double width, so
// it is 5760 wide too.
TEST_F(Tickets, ACompanyNameWiderThanThePaperStartsAtItsLeftEdge)
{
    // 40 characters of 144 twips on paper 4000 wide; and a Chinese name of the same width.
    for (const QString& company : {QStringLiteral("The Golden Dragon Seafood Restaurant Ltd"),
                                   QStringLiteral("金龍海鮮酒家有限公司金龍海鮮酒家有限公司")}) {
        SCOPED_TRACE(company.toStdString());
        qv::g().gCompanyName = company;
        SetTableTicketPrintJob(9);
        Print(kTableTicket);
        // Its beginning is on the paper; only a part past the right edge can be lost.
        EXPECT_EQ(Journal().Find(company).x, 0);
        // Empties the journal so that the next Find can only meet the text drawn by the direct
        // call, not the one from the ticket.
        Journal().Clear();
        PrintCentered(company, Printer());
        EXPECT_EQ(Journal().Find(company).x, 0);
        // PrintCentered was called outside GoPrint, so the test itself has to drop the output it
        // started before the next name.
        Printer().Abort();
    }
}

TEST_F(Tickets, ABookingWithoutTablesOrRowPrintsNoTableLinesOrNothing)
{
    SetTableTicketPrintJob(9); // no table names
    // The four lines left are company, time, guest and covers.
    EXPECT_EQ(Print(kTableTicket).size(), 4);
    SetTableTicketPrintJob(404);
    EXPECT_TRUE(Print(kTableTicket).isEmpty());
    // Lines looks at one queue only; this shows that no document was begun on any other either.
    EXPECT_TRUE(Begun().isEmpty());
}

TEST_F(Tickets, AWaitingTicketShowsTheQueueNumberLargeAndTheEstimateWhenAsked)
{
    AddWaitingTicket();
    SetWaitingListPrintJob(1);
    const QString guest = qv::rules::FormatCustName("Mr", "Bo", "Li");
    const QStringList base{"Golden Dragon", GeneralNow(), "<< Waiting Ticket >>", "Dinner - Main",
                           guest,           "A",          "Party size: 2",        "12"};
    // The ticket has an estimate already, but with the option not yet switched on it must not
    // appear.
    EXPECT_EQ(Print(kWaitingListTicket), base);
    const auto number = Journal().Find(QStringLiteral("12"));
    EXPECT_EQ(number.font.size, 40);
    EXPECT_TRUE(number.font.bold);

    qv::g().gWaitListPrintEstimateWait = true;
    EXPECT_EQ(Print(kWaitingListTicket), base + QStringList{"Estimated wait: " + qv::rules::FormatSignedMinutes(25)});
    // No estimate: an empty line only.
    Exec("UPDATE P_WaitingList SET EstimateWait=0");
    // The option is still on, so it is the zero estimate alone that takes the line away.
    EXPECT_EQ(Print(kWaitingListTicket), base);

    // The queue "--" has no name line.
    Exec("UPDATE P_WaitingQueue SET QueueName='--'");
    EXPECT_FALSE(Print(kWaitingListTicket).contains(QStringLiteral("--")));
}

TEST_F(Tickets, AWaitingTicketWhoseCoversNoQueueHoldsPrintsNothing)
{
    AddWaitingTicket();
    // The same ticket prints with its party of 2; a party of 9 fits none of the queues.
    Exec("UPDATE P_WaitingList SET Covers=9");
    SetWaitingListPrintJob(1);
    EXPECT_TRUE(Print(kWaitingListTicket).isEmpty());
}

TEST_F(Tickets, AFoodServeTicketGoesToTheLinesPrinterWithItsModifiersAndInstructions)
{
    // ToServeQuantity is the number printed beside the item, as the 12 of the next test shows.
    Exec("UPDATE P_CheckDtls SET ToServeQuantity=1 WHERE id=5");
    // This name has 43 characters and the ticket keeps the first 40, ending in "no peppe".
    Exec("UPDATE P_CheckDtls SET ItemName=? WHERE id=6", {QStringLiteral("Medium rare, sauce on the side, no pepper!!")});
    SetCheckPrintJob(0, 0, false, 5);
    const QStringList lines = Print(kFoodServeTicket, QStringLiteral("HOT"));
    // Texts drawn at the same height come back as one line joined by a bar, so "Steak|1" is the
    // name and its separately placed quantity.
    const QStringList expected{"2026/03/04 06:30 pm",
                               "<< Ready to Serve >>",
                               "Kitchen",
                               "Table : T5",
                               "1001",
                               "Steak|1",
                               "      No salt",
                               "1      * Medium rare, sauce on the side, no peppe"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(Begun(), QStringList{"HOT"});
    // The check number at the right edge, the quantity 800 twips from it.
    const auto serial = Journal().Find(QStringLiteral("1001"));
    EXPECT_EQ(serial.x + qv::printing::RecordedTextWidth(serial.font, serial.text), 4000);
    // Find has to match a whole text here, since the date and the check number contain a 1 as
    // well.
    const auto quantity = Journal().Find(QStringLiteral("1"), QStringLiteral("HOT"));
    EXPECT_EQ(quantity.x + qv::printing::RecordedTextWidth(quantity.font, quantity.text), 4000 - 800);
}

TEST_F(Tickets, AFoodServeNameTooLongForItsLineStopsBeforeTheQuantity)
{
    Exec("UPDATE P_CheckDtls SET ToServeQuantity=12 WHERE id=5");
    // One Latin and one Chinese name that are too long, as the cut must go by drawn width and not
    // by character count, and one that fits.
    for (const QString& name : {QStringLiteral("Grilled sirloin steak with pepper sauce"),
                                QStringLiteral("黑椒牛柳炒意粉配太陽蛋及沙律菜"), QStringLiteral("Steak")}) {
        SCOPED_TRACE(name.toStdString());
        Exec("UPDATE P_CheckDtls SET ItemName=? WHERE id=5", {name});
        SetCheckPrintJob(0, 0, false, 5);
        const QStringList lines = Print(kFoodServeTicket, QStringLiteral("HOT"));
        const auto quantity = Journal().Find(QStringLiteral("12"), QStringLiteral("HOT"));
        // A record without a device means that nothing was found; going on would compare against
        // position 0.
        ASSERT_FALSE(quantity.device.isEmpty()) << qPrintable(lines.join(u'\n'));
        PrintRecord drawn;
        // The item name is whatever stands on the quantity's line to the left of it.
        for (const PrintRecord& r : Journal().Texts(QStringLiteral("HOT")))
            if (r.y == quantity.y && r.x < quantity.x) drawn = r;
        // An empty text would pass both checks below, since every name starts with it.
        ASSERT_FALSE(drawn.text.isEmpty());
        EXPECT_TRUE(name.startsWith(drawn.text)) << drawn.text.toStdString();
        EXPECT_LE(drawn.x + qv::printing::RecordedTextWidth(drawn.font, drawn.text), quantity.x);
        // A name that fits is printed whole.
        if (name == QLatin1String("Steak")) {
            EXPECT_EQ(drawn.text, name);
        }
    }
}

TEST_F(Tickets, AFoodServeNameEndingInDigitsStopsABlankBeforeTheQuantity)
{
    // A paper on which the cut name ends right where the quantity begins: "set 12" and 1 read 121.
    devices = std::make_shared<RecordingDevices>(QStringList{"TICKET", "HOT", "BAR"}, QStringLiteral("TICKET"), 4024);
    // The new paper is 4024 wide, so the quantity now ends at 4024 - 800 = 3224 and the room for
    // the name changes with it.
    PrintRoutines::SetPrintDevices(devices);
    Exec("UPDATE P_CheckDtls SET ToServeQuantity=1, ItemName='Grilled steak set 12 with fries' WHERE id=5");
    SetCheckPrintJob(0, 0, false, 5);
    const QStringList lines = Print(kFoodServeTicket, QStringLiteral("HOT"));
    const auto quantity = Journal().Find(QStringLiteral("1"), QStringLiteral("HOT"));
    ASSERT_FALSE(quantity.device.isEmpty()) << qPrintable(lines.join(u'\n'));
    PrintRecord drawn;
    for (const PrintRecord& r : Journal().Texts(QStringLiteral("HOT")))
        if (r.y == quantity.y && r.x < quantity.x) drawn = r;
    ASSERT_FALSE(drawn.text.isEmpty());
    // The width is measured with a blank added, which is stricter than the test above, where the
    // name may touch the quantity.
    EXPECT_LE(drawn.x + qv::printing::RecordedTextWidth(drawn.font, drawn.text + u' '), quantity.x) << drawn.text.toStdString();
}

TEST_F(Tickets, ACancelledModifierIsMarkedOnTheFoodServeTicket)
{
    Exec("UPDATE P_CheckDtls SET ToServeQuantity=1 WHERE id=5");
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE id=6");
    SetCheckPrintJob(0, 0, false, 5);
    const QStringList lines = Print(kFoodServeTicket, QStringLiteral("HOT"));
    // The cancelled modifier keeps its line and quantity; the mark follows the name in brackets,
    // in the current language.
    EXPECT_TRUE(lines.contains(QStringLiteral("1      * Medium rare (") + bas_common::GetLangText(37002) + u')'))
        << qPrintable(lines.join(u'\n'));
    // The other modifier of the same item must stay unmarked.
    EXPECT_TRUE(lines.contains(QStringLiteral("      No salt")));
}

TEST_F(Tickets, ALineWhoseCheckHasNoTablePrintsNoFoodServeTicket)
{
    // Removes the links between checks and tables, leaving the check line itself in place.
    Exec("DELETE FROM P_ResTableCheck");
    SetCheckPrintJob(0, 0, false, 1);
    EXPECT_TRUE(Print(kFoodServeTicket, QStringLiteral("HOT")).isEmpty());
    EXPECT_TRUE(Begun().isEmpty());
}

} // namespace
