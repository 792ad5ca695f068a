// The tickets that belong to no bill: the table ticket of an arriving booking, the waiting-list
// ticket, and the food-serve ticket of a line the kitchen made ready.
#include "core/AppState.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "printing/PrintInternals.h"
#include "printing/PrintRoutines.h"
#include "rules/CustomerDisplay.h"
#include "rules/TableColors.h"

namespace PrintRoutines {

using namespace detail;
using qv::g;

namespace {

// Sets face, size and weight together, so a ticket does not depend on what was printed before on
// the same output; the waiting-list ticket, for one, can end in bold.
void StartFont(PrintOutput& output)
{
    output.SetFontName(QStringLiteral("Courier New"));
    output.SetFontSize(12);
    output.SetFontBold(false);
}

// x such that the text's right edge stands `margin` twips from the right edge.
void RightEdge(PrintOutput& output, const QString& text, double margin)
{
    output.SetCurrentX(output.ScaleWidth() - output.TextWidth(text) - margin);
}

// Moves x only and prints nothing. Like RightEdge it measures in the current font: a text of 1440
// on a 4000 line starts at 1280.
void Centre(PrintOutput& output, const QString& text) { output.SetCurrentX((output.ScaleWidth() - output.TextWidth(text)) / 2); }

QString GeneralDate(const QDateTime& t) { return qv::vb::Format(t, QStringLiteral("c")); }

} // namespace

void PrintTableTicket(PrintOutput& output, long bookingId)
{
    // The member's and the non-member's names both come back in the one row; ReserveCustomerType
    // decides below which of them is printed.
    qv::Recordset rs = Open(QStringLiteral("SELECT ReserveCustomerType, title, cust_name, cust_lastname AS MbrLastName, "
                                           "nonmbrtitle AS NonMemberTitle, nonmbrcustname AS NonMemberName, "
                                           "nonmbrcustlastname AS NonMbrLastName, ReservedCovers, ReservedTables "
                                           "FROM qryReserveCustomer WHERE booking_id=? LIMIT 1"),
                            {bookingId}, QStringLiteral("PrintTableTicket"));
    // An unknown booking leaves before the ticket printer is selected, so neither the printer nor
    // the output is touched.
    if (rs.eof()) return;
    SelectTicketPrinter();
    StartFont(output);
    PrintCentered(g().gCompanyName, output);
    // Kept in a variable so that the text measured for the right edge is the very text printed; a
    // second reading of the clock could differ.
    const QString now = GeneralDate(CurrentTime());
    RightEdge(output, now, 150);
    output.Print(now, true);
    QString guest;
    // Type 0 takes the member's columns, 1 the non-member's, 2 a fixed caption. With another type
    // the name stays empty and its line is still printed, blank.
    switch (rs["ReserveCustomerType"].toInt()) {
    case 0: guest = qv::rules::FormatCustName(Text(rs["title"]), Text(rs["cust_name"]), Text(rs["MbrLastName"])); break;
    case 1:
        guest = qv::rules::FormatCustName(Text(rs["NonMemberTitle"]), Text(rs["NonMemberName"]), Text(rs["NonMbrLastName"]));
        break;
    case 2: guest = LangText(3441); break;
    default: break;
    }
    output.SetCurrentX(250);
    output.Print(guest, true);
    output.SetFontSize(25);
    output.SetFontBold(true);
    const QString tables = Text(rs["ReservedTables"]);
    // Splitting an empty string gives one empty piece, which would print a blank line in the large
    // type, hence the test. "12,14" gives two centred lines, one table on each.
    if (!tables.isEmpty())
        for (const QString& table : tables.split(u',')) PrintCentered(table, output);
    // Back to the small type before the covers line is centred, since centring measures in the
    // current font.
    output.SetFontSize(12);
    output.SetFontBold(false);
    PrintCentered(NumberText(rs["ReservedCovers"]) + QStringLiteral(" *******") + LangText(3983) + QStringLiteral("********"),
                  output);
    // Only an output that is not a printer gets a height, 300 twips below where the last line left
    // y: 2400 becomes 2700. It has to stay the last step, after all the text has moved y.
    if (!output.IsPrinter()) output.SetHeight(output.CurrentY() + 300);
}

// Prints the ticket of one waiting-list entry. The queue is not stored with the entry but found by
// its covers; where bands overlap, the lowest queue id wins. With bands 1-4 (id 1) and 4-6 (id 2),
// a party of 4 gets the first.
void PrintWaitingListTicket(PrintOutput& output, long waitingListId)
{
    // A ticket whose covers no queue band holds has no row, and no ticket.
    qv::Recordset rs = Open(QStringLiteral("SELECT a.QueueSequence, a.Title, a.Cust_Name, a.Cust_LastName, c.QueueName, "
                                           "b.MealPeriodDesc, a.Covers, a.EstimateWait "
                                           "FROM P_WaitingList a "
                                           "JOIN qryMealPeriod b ON a.service_item_id=b.service_item_id "
                                           "JOIN P_WaitingQueue c ON a.Covers BETWEEN c.MinCovers AND c.MaxCovers "
                                           "WHERE a.id=? ORDER BY c.id LIMIT 1"),
                            {waitingListId}, QStringLiteral("PrintWaitingListTicket"));
    if (rs.eof()) return;
    SelectTicketPrinter();
    StartFont(output);
    PrintCentered(g().gCompanyName, output);
    const QString now = GeneralDate(CurrentTime());
    RightEdge(output, now, 100);
    output.Print(now, true);
    const QString heading = QStringLiteral("<< ") + LangText(3981) + QStringLiteral(" >>");
    Centre(output, heading);
    PrintText(output, heading, true);
    PrintText(output, Text(rs["MealPeriodDesc"]), true);
    PrintText(output, qv::rules::FormatCustName(Text(rs["Title"]), Text(rs["Cust_Name"]), Text(rs["Cust_LastName"])), true);
    const QString queue = Text(rs["QueueName"]);
    // A queue named "--" still supplies the row the ticket needs, but its name is left off.
    if (queue != QLatin1String("--")) PrintText(output, queue, true);
    PrintText(output, LangText(3104) + u' ' + NumberText(rs["Covers"]), true);
    // Size and weight change before Centre, so the number is measured as large as it is printed.
    output.SetFontSize(40);
    output.SetFontBold(true);
    const QString number = NumberText(rs["QueueSequence"]);
    Centre(output, number);
    PrintText(output, number, true);
    if (g().gWaitListPrintEstimateWait) {
        // The size returns to 12 before the blank line, so that line is a small gap and not one of
        // size 40.
        output.SetFontSize(12);
        output.SetFontBold(true);
        output.Print(QString(), true);
        const long wait = static_cast<long>(rs["EstimateWait"].toInt());
        // A wait of zero or less prints no text, though the blank line above it remains.
        if (wait > 0) PrintText(output, LangText(4409) + qv::rules::FormatSignedMinutes(wait), true);
    }
    if (!output.IsPrinter()) output.SetHeight(output.CurrentY() + 300);
}

// Prints the ticket of one check line, then the modifiers and notes below it. When the check is
// linked to several tables, the link with the lowest id names the table.
void PrintFoodServeTicket(PrintOutput& output, long checkDtlId)
{
    const QString proc = QStringLiteral("PrintFoodServeTicket");
    // A line whose check has no table has no ticket; one whose item has no printer prints on
    // the current printer.
    qv::Recordset rs = Open(QStringLiteral("SELECT t.TableName, d.KitchenName, d.CheckSerial, d.ItemName, d.ToServeQuantity, "
                                           "p.id AS PrinterKey, p.DeviceName "
                                           "FROM qryCheckDtls2 d "
                                           "JOIN P_ResTableCheck r ON r.CheckId=d.CheckId "
                                           "JOIN P_Tables t ON t.id=r.table_id "
                                           "LEFT JOIN P_Printer p ON p.id=d.PrinterId "
                                           "WHERE d.id=? ORDER BY r.id LIMIT 1"),
                            {checkDtlId}, proc);
    if (rs.eof()) return;
    // PrinterKey is the id from the LEFT JOIN, so it is missing only when no printer row matched.
    // Testing DeviceName instead would confuse that case with a printer that has no device name.
    if (!rs["PrinterKey"].isNothing()) SelectPrinterByDevice(Text(rs["DeviceName"]));
    StartFont(output);
    ClearPreview(output);
    // Read once, so the date and the time on the line belong to the same moment, even around
    // midnight.
    const QDateTime now = CurrentTime();
    PrintText(output, SettingsDate(now) + u' ' + qv::vb::Format(now, QStringLiteral("hh:mm am/pm")), true);
    const QString heading = QStringLiteral("<< ") + LangText(4201) + QStringLiteral(" >>");
    Centre(output, heading);
    output.SetCurrentY(job().gPrnTop);
    PrintText(output, heading, true);
    PrintText(output, Text(rs["KitchenName"]), true);
    PrintText(output, LangText(3066) + QStringLiteral(" : ") + Text(rs["TableName"]), true);
    const QString serial = Text(rs["CheckSerial"]);
    RightEdge(output, serial, 0);
    output.Print(serial, true);
    // Needed before the name is printed, because its width limits the name. With a line of 4000, a
    // quantity and a blank of 144 each and gPrnLeft 0, the name must end by 4000 - 144 - 1000 -
    // 144 = 2712; the quantity starts at 2856, one blank further.
    const QString quantity = NumberText(rs["ToServeQuantity"]);
    // A name too long for the line stops a blank before the quantity, which the server must
    // read: cut right at it, "set 12" and a quantity of 1 read as 121.
    PrintText(output,
              FitWithin(output, Text(rs["ItemName"]), output.CurrentX() + job().gPrnLeft,
                        output.ScaleWidth() - output.TextWidth(quantity) - 1000 + job().gPrnLeft -
                            output.TextWidth(QStringLiteral(" "))),
              false);
    // The name was printed with false as its last argument, which leaves the line open, so only x
    // moves here. The margin of 1000 must match the 1000 in the name's limit above.
    RightEdge(output, quantity, 1000);
    PrintText(output, quantity, true);

    // The id is bound twice, to find rows directly under the line and rows that name it as
    // SubParentId. Sorting by ItemType puts the "I" rows before the "P" rows.
    qv::Recordset subs =
        Open(QStringLiteral("SELECT Quantity, ItemName, ItemType, itemLevel, OrderItemStatus FROM P_CheckDtls "
                            "WHERE (ParentId=? OR SubParentId=?) AND ItemType IN ('P','I') ORDER BY ItemType, id"),
             {checkDtlId, checkDtlId}, proc);
    for (; !subs.eof(); subs.MoveNext()) {
        // A fraction is cut off and a negative level counts as 0. Each level indents by two
        // blanks, so level 2 gives four on top of the two after the quantity.
        const int level = std::max(0, static_cast<int>(subs["itemLevel"].toDouble()));
        const bool modifier = Text(subs["ItemType"]).compare(QStringLiteral("P"), Qt::CaseInsensitive) == 0;
        // A cancelled modifier or note is marked as on the kitchen ticket: the floor staff must
        // not serve the dish with it, nor send the plate back for it.
        const bool cancelled = Text(subs["OrderItemStatus"]).compare(QStringLiteral("V"), Qt::CaseInsensitive) == 0;
        // The name is cut to 40 characters before the cancelled mark is added, so a long name
        // cannot push the mark out. A "P" row at level 1 reads as the quantity, four blanks, "* "
        // and the name.
        PrintText(output,
                  QuantityText(subs["Quantity"]) + QStringLiteral("  ") + QString(2 * level, u' ') +
                      (modifier ? QStringLiteral("* ") : QString()) + LeftChars(Text(subs["ItemName"]), 40) +
                      (cancelled ? QStringLiteral(" (") + LangText(37002) + u')' : QString()),
                  true);
    }
    if (!output.IsPrinter()) output.SetHeight(output.CurrentY() + 1000);
}

} // namespace PrintRoutines
