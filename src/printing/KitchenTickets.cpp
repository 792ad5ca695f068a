// Kitchen tickets and order-status tickets: one page per logical printer of the items (or per
// item where the kitchen asks for it), each with the ticket header.
#include "core/AppState.h"
#include "core/bas_common.h"
#include "printing/PrintInternals.h"
#include "printing/PrintRoutines.h"

#include <algorithm>

namespace PrintRoutines {

using namespace detail;

namespace {

// One item line of a ticket, with the logical printer of its item. Lines whose item has no
// printer, or one that was deleted, form a group of their own and print on the current printer.
struct TicketLine {
    long id = 0;
    qv::Value quantity;
    qv::Value parentId;
    QString itemName;
    QString descriptionLang1;
    QString kitchenDescription;
    QString kitchenDescription2;
    QString foodCode;
    QString kitchenName;
    bool pageBreak = false;
    bool hasPrinter = false;
    long printerId = 0;
    QString printerName;
    QString deviceName;
    qv::Value requestAction;
    qv::Value oldQuantity;
};

const QString kLineColumns = QStringLiteral(
    "SELECT d.id, d.Quantity, d.ParentId, d.ItemName, d.DescriptionLang1, d.KitchenDescription, d.KitchenDescription2, "
    "d.FoodCode, d.KitchenName, d.PageBreakOnNewItem, d.RequestAction, d.OldQuantity, "
    "p.id AS PrinterKey, p.PrinterName, p.DeviceName "
    "FROM qryCheckDtls2 d LEFT JOIN P_Printer p ON p.id=d.PrinterId ");
// Printers in id order, the lines without one last, each group in the order the lines were added.
const QString kLineOrder = QStringLiteral(" ORDER BY CASE WHEN p.id IS NULL THEN 1 ELSE 0 END, p.id, d.id");

std::vector<TicketLine> ReadLines(const QString& where, const qv::Params& params, const QString& proc)
{
    qv::Recordset rs = Open(kLineColumns + where + kLineOrder, params, proc);
    std::vector<TicketLine> lines;
    for (; !rs.eof(); rs.MoveNext()) {
        TicketLine l;
        l.id = static_cast<long>(rs["id"].toInt());
        l.quantity = rs["Quantity"];
        l.parentId = rs["ParentId"];
        l.itemName = Text(rs["ItemName"]);
        l.descriptionLang1 = Text(rs["DescriptionLang1"]);
        l.kitchenDescription = Text(rs["KitchenDescription"]);
        l.kitchenDescription2 = Text(rs["KitchenDescription2"]);
        l.foodCode = Text(rs["FoodCode"]);
        l.kitchenName = Text(rs["KitchenName"]);
        l.pageBreak = rs["PageBreakOnNewItem"].toBool();
        l.hasPrinter = !rs["PrinterKey"].isNothing();
        l.printerId = static_cast<long>(rs["PrinterKey"].toInt());
        l.printerName = Text(rs["PrinterName"]);
        l.deviceName = Text(rs["DeviceName"]);
        l.requestAction = rs["RequestAction"];
        l.oldQuantity = rs["OldQuantity"];
        lines.push_back(l);
    }
    return lines;
}

bool SamePrinter(const TicketLine& a, const TicketLine& b)
{
    return a.hasPrinter == b.hasPrinter && (!a.hasPrinter || a.printerId == b.printerId);
}

// Where a new page starts: the first line, every line of a kitchen that breaks per item, and
// every change of printer.
std::vector<bool> PageStarts(const std::vector<TicketLine>& lines)
{
    std::vector<bool> starts(lines.size(), false);
    for (size_t i = 0; i < lines.size(); ++i) starts[i] = i == 0 || lines[i].pageBreak || !SamePrinter(lines[i], lines[i - 1]);
    return starts;
}

// The kitchen's language: 1 reads the first kitchen description, anything else the second.
double KitchenLanguage(long kitchenId, const QString& proc)
{
    return bas_common::GetSingleValue(QStringLiteral("SELECT KitchenLangID FROM P_Kitchen WHERE id=?"), {kitchenId}, kModule,
                                      proc)
        .toDouble();
}

QString KitchenText(const TicketLine& l, double language) { return language == 1 ? l.kitchenDescription : l.kitchenDescription2; }

// The set a component belongs to, by name; empty when the line is not part of a set.
QString SetName(const qv::Value& parentId, const QString& proc)
{
    if (parentId.isNothing() || parentId.toString().trimmed().isEmpty()) return QString();
    return Text(bas_common::GetSingleValue(QStringLiteral("SELECT ItemName FROM P_CheckDtls WHERE id=? AND ItemType='C'"),
                                           {parentId}, kModule, proc));
}

// The item lines of one kitchen's ticket for the current job, with where its pages start.
struct Ticket {
    double language = 0;
    std::vector<TicketLine> lines;
    std::vector<bool> starts;
    int pageCount = 0;
};

Ticket ReadTicket(long kitchenId, const QString& condition, const QString& proc)
{
    const PrintJob& j = job();
    Ticket t;
    t.language = KitchenLanguage(kitchenId, proc);
    QString where = QStringLiteral("WHERE d.CheckId=? AND d.ItemType IN ('B','F') AND d.KitchenId=?");
    if (!j.gPrnPrintAll) where += QStringLiteral(" AND d.Printed=0");
    t.lines = ReadLines(where + condition, {j.gPrnCheckId, kitchenId}, proc);
    t.starts = PageStarts(t.lines);
    t.pageCount = static_cast<int>(std::count(t.starts.begin(), t.starts.end(), true));
    return t;
}

// A new page with its header; the printer is chosen by the caller.
void StartTicketPage(PrintOutput& output, const TicketLine& line, int& page, int pageCount)
{
    ++page;
    StartNewPage(output, page);
    PrintTicketHeader(output, line.kitchenName, page, pageCount, line.printerName);
}

} // namespace

std::vector<long> PrintKitchenTicket(PrintOutput& output, long kitchenId)
{
    const QString proc = QStringLiteral("PrintKitchenTicket");
    // A line whose change waits for its order-status ticket is left to that pass: printed here
    // it would reach the kitchen as a second order.
    const Ticket t = ReadTicket(kitchenId,
                                job().gPrnPrintAll ? QStringLiteral(" AND d.OrderItemStatus<>'V'")
                                                   : QStringLiteral(" AND d.OrderItemStatus<>'V' AND d.StatusChanged=0"),
                                proc);
    std::vector<long> drawn;
    if (t.lines.empty()) return drawn;

    ClearPreview(output);
    output.SetFontName(QStringLiteral("Courier New"));
    int page = 0;
    for (size_t i = 0; i < t.lines.size(); ++i) {
        const TicketLine& l = t.lines[i];
        if (t.starts[i]) {
            if (l.hasPrinter) SelectPrinterByDevice(l.deviceName);
            StartTicketPage(output, l, page, t.pageCount);
        }
        QString description = KitchenText(l, t.language);
        if (description.trimmed().isEmpty()) description = l.descriptionLang1;
        PrintText(output, QuantityText(l.quantity), false);
        AtColumn(output, 500);
        output.Print(LeftChars(description, 40), false);
        AtColumn(output, 2800);
        output.Print(l.foodCode, true);

        // Instructions before modifiers; void and printed ones too, so the kitchen sees the whole item.
        qv::Recordset subs =
            Open(QStringLiteral("SELECT Quantity, ItemName, ItemType, itemLevel, OrderItemStatus FROM P_CheckDtls "
                                "WHERE (ParentId=? OR SubParentId=?) AND ItemType IN ('P','I') "
                                "ORDER BY ItemType, id"),
                 {l.id, l.id}, proc);
        for (; !subs.eof(); subs.MoveNext()) {
            PrintText(output, QuantityText(subs["Quantity"]), false);
            AtColumn(output, 500);
            const bool modifier = Text(subs["ItemType"]).compare(QStringLiteral("P"), Qt::CaseInsensitive) == 0;
            // A cancelled modifier or note is shown, so the kitchen sees the whole item, but
            // never as one to make.
            const bool cancelled = Text(subs["OrderItemStatus"]).compare(QStringLiteral("V"), Qt::CaseInsensitive) == 0;
            const int level = static_cast<int>(subs["itemLevel"].toDouble());
            output.Print(QString(2 * std::max(0, level), u' ') + (modifier ? QStringLiteral("* ") : QString()) +
                             LeftChars(Text(subs["ItemName"]), 40) +
                             (cancelled ? QStringLiteral(" (") + LangText(37002) + u')' : QString()),
                         true);
        }
        const QString set = SetName(l.parentId, proc);
        if (!set.isEmpty()) PrintText(output, QStringLiteral("\t(") + set + u')', true);
        NoteLineDevice(output, l.id, l.quantity);
        drawn.push_back(l.id);
    }
    if (!output.IsPrinter()) output.SetHeight(output.CurrentY() + 1000);
    return drawn;
}

std::vector<long> PrintAllKitchenTickets(PrintOutput& output)
{
    std::vector<long> drawn;
    if (!output.IsPrinter()) return drawn;
    const PrintJob& j = job();
    // Kitchens that cannot be read stop the job: an empty list would end it as sent.
    for (long kitchen : Kitchens(kAllKitchenTickets, j.gPrnCheckId, j.gPrnPrintAll)) {
        const auto lines = PrintKitchenTicket(output, kitchen);
        drawn.insert(drawn.end(), lines.begin(), lines.end());
    }
    return drawn;
}

void PrintInstructionLine(PrintOutput& output, long lineId)
{
    qv::Recordset rs = Open(QStringLiteral("SELECT ItemName FROM P_CheckDtls WHERE SubParentId=? AND ItemType='I' ORDER BY id"),
                            {lineId}, QStringLiteral("PrintInstructionLine"));
    for (; !rs.eof(); rs.MoveNext()) PrintText(output, QStringLiteral("\t") + Text(rs["ItemName"]), true);
}

namespace {

QString StatusText(const qv::Value& requestAction, const qv::Value& oldQuantity)
{
    if (requestAction.isNothing()) return QString();
    const QString crlf = QStringLiteral("\r\n");
    const auto stars = [](long n) { return QStringLiteral("***** ") + LangText(n); };
    switch (requestAction.toInt()) {
    case 0: return stars(3364) + QStringLiteral(" *****");
    case 1: return stars(3369) + QStringLiteral(" *****");
    case 2: return stars(3439) + QStringLiteral(" *****") + crlf;
    case 3: return stars(3365) + QStringLiteral(" ***** ") + crlf;
    case 4: return stars(3813) + QStringLiteral(" *****") + crlf;
    case 5:
        return stars(3114) + QStringLiteral(" ***** ") + crlf + crlf + u'\t' + LangText(3814) + u' ' + NumberText(oldQuantity) +
               crlf;
    default: return QString();
    }
}

} // namespace

std::vector<long> PrintOrderStatusTickets(PrintOutput& output, long kitchenId)
{
    const QString proc = QStringLiteral("PrintOrderStatusTickets");
    // Void lines are kept: a cancellation is one of the changes.
    const Ticket t = ReadTicket(kitchenId, QStringLiteral(" AND d.OrderItemStatus<>'S' AND d.StatusChanged<>0"), proc);
    std::vector<long> drawn;
    if (t.lines.empty()) return drawn;

    // With a ticket printer on the workstation every order-status ticket goes there; without one
    // each page goes to the printer of its lines, as the kitchen tickets do.
    const bool toTicketPrinter =
        !qv::g().gTicketPrinter.isEmpty() && Printer().Devices().Names().contains(qv::g().gTicketPrinter);
    if (toTicketPrinter) SelectPrinterByDevice(qv::g().gTicketPrinter);
    ClearPreview(output);
    output.SetFontName(QStringLiteral("Courier New"));
    int page = 0;
    const QString crlf = QStringLiteral("\r\n");
    for (size_t i = 0; i < t.lines.size(); ++i) {
        const TicketLine& l = t.lines[i];
        if (t.starts[i]) {
            if (!toTicketPrinter && l.hasPrinter) SelectPrinterByDevice(l.deviceName);
            StartTicketPage(output, l, page, t.pageCount);
        }
        output.SetFontBold(false);
        PrintText(output, crlf + StatusText(l.requestAction, l.oldQuantity) + crlf, true);
        output.SetFontBold(false);

        QString description = KitchenText(l, t.language);
        if (description.trimmed().isEmpty()) description = l.itemName;
        PrintText(output, NumberText(l.quantity) + u'\t' + LeftChars(description, 40) + u'\t' + l.foodCode, true);

        // The modifiers hang under the line as on its kitchen ticket: outside a set a modifier
        // names its item as its parent only, and a steak cancelled or ordered again went to the
        // kitchen without its "medium rare".
        qv::Recordset mods = Open(QStringLiteral("SELECT Quantity, ItemName, OrderItemStatus FROM P_CheckDtls "
                                                 "WHERE (ParentId=? OR SubParentId=?) AND ItemType='P' ORDER BY id"),
                                  {l.id, l.id}, proc);
        for (; !mods.eof(); mods.MoveNext()) {
            // Marked as on the kitchen ticket: a reminder or a new quantity listed a cancelled
            // "medium rare" as part of the dish, and the kitchen made it so.
            const bool cancelled = Text(mods["OrderItemStatus"]).compare(QStringLiteral("V"), Qt::CaseInsensitive) == 0;
            PrintText(output,
                      NumberText(mods["Quantity"]) + QStringLiteral("\t      * ") + Text(mods["ItemName"]) +
                          (cancelled ? QStringLiteral(" (") + LangText(37002) + u')' : QString()),
                      true);
        }
        PrintInstructionLine(output, l.id);
        const QString set = SetName(l.parentId, proc);
        if (!set.isEmpty()) {
            PrintText(output, QStringLiteral("\t(") + set + u')', true);
            PrintInstructionLine(output, static_cast<long>(l.parentId.toInt()));
        }
        NoteLineDevice(output, l.id, l.quantity);
        drawn.push_back(l.id);
    }
    if (!output.IsPrinter()) output.SetHeight(output.CurrentY() + 1000);
    return drawn;
}

} // namespace PrintRoutines
