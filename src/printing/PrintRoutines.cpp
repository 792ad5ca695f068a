#include "printing/PrintRoutines.h"

#include "core/AmountText.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/Locale.h"
#include "core/Registry.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modSQLConv.h"
#include "printing/PrintInternals.h"
#include "printing/PrintingHooks.h"
#include "rules/KitchenProgress.h"
#include "rules/RulesHooks.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace PrintRoutines {

using namespace detail;
using qv::g;

// ---- helpers ----

namespace detail {

qv::Recordset Open(const QString& sql, const qv::Params& params, const QString& procName)
{
    qv::Recordset rs = bas_common::OpenRecordset(sql, params, kModule, procName);
    if (!rs.IsOpen()) throw JobStopped();
    return rs;
}

QString Text(const qv::Value& v) { return v.isNothing() ? QString() : v.toString(); }

QString NumberText(double d)
{
    if (!std::isfinite(d)) return QStringLiteral("0");
    if (std::floor(d) == d && std::abs(d) < 1e15) return QString::number(static_cast<qint64>(d));
    QString s = QString::number(d, 'f', 6);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s;
}

QString NumberText(const qv::Value& v) { return NumberText(v.isNothing() ? 0.0 : v.toDouble()); }

QString QuantityText(const qv::Value& v) { return v.toDouble() > 0 ? NumberText(v) : QString(); }

QString Amount(qv::Currency amount) { return qv::FormatAmount(amount); }

QString TimeText(const QDateTime& t) { return t.isValid() ? qv::vb::Format(t, QStringLiteral("hh:mm AM/PM")) : QString(); }

QString ShortDate(const QDateTime& t) { return t.isValid() ? t.date().toString(qv::Locale().DateFormat()) : QString(); }

QString SettingsDate(const QDateTime& t) { return t.isValid() ? qv::vb::Format(t, g().gDateFormat) : QString(); }

QDateTime CurrentTime()
{
    const QDateTime t = g().gCurrentTime;
    return t.isValid() ? t : qv::clock::Now();
}

QStringList SplitLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r?\n"));
    return text.split(breaks);
}

QString LangText(long n) { return bas_common::GetLangText(n); }

QString FitWithin(PrintOutput& output, QString text, double x, double right)
{
    while (!text.isEmpty() && x + output.TextWidth(text) > right)
        text.chop(text.size() > 1 && text.back().isLowSurrogate() && text.at(text.size() - 2).isHighSurrogate() ? 2 : 1);
    return text;
}

void AtColumn(PrintOutput& output, double x)
{
    // A fixed column drawn over the text before it garbles both: a quantity of 1.5 ran into a
    // dish's name, and a long name into its food code. Nor may it stand closer than a blank:
    // twelve 7UP, the 12 ending just short of the name's column, read as 127UP.
    const double end = output.CurrentX();
    const double apart = end + output.TextWidth(QStringLiteral(" "));
    output.SetCurrentX(apart > x ? apart : x);
}

} // namespace detail

// ---- job state and printer ----

PrintJob& job()
{
    static PrintJob j;
    return j;
}

void ResetPrintJob() { job() = PrintJob(); }

namespace {

std::unique_ptr<PrinterOutput>& PrinterSlot()
{
    static std::unique_ptr<PrinterOutput> printer = std::make_unique<PrinterOutput>(nullptr);
    return printer;
}

void Append(std::vector<long>& to, const std::vector<long>& from) { to.insert(to.end(), from.begin(), from.end()); }

} // namespace

PrinterOutput& Printer() { return *PrinterSlot(); }

namespace {

std::shared_ptr<qv::printing::PrintDevices>& DevicesSlot()
{
    static std::shared_ptr<qv::printing::PrintDevices> devices;
    return devices;
}

} // namespace

void SetPrintDevices(std::shared_ptr<qv::printing::PrintDevices> devices)
{
    DevicesSlot() = devices;
    PrinterSlot() = std::make_unique<PrinterOutput>(std::move(devices));
}

std::shared_ptr<qv::printing::PrintDevices> InstalledPrintDevices()
{
    if (!DevicesSlot()) return std::make_shared<qv::printing::NoPrintDevices>();
    return DevicesSlot();
}

void LoadTicketPrinter()
{
    g().gTicketPrinter = qv::registry::GetSetting(g().gExeName, QStringLiteral("CONFIG"), QStringLiteral("TICKET_PRINTER"));
}

// ---- set-up ----

void SetCheckPrintJob(long checkId, long kitchenId, bool printAll, long checkDtlId)
{
    PrintJob& j = job();
    j.gPrnDashLine = QString(50, u'-');
    j.gPrnLeft = 200;
    j.gPrnTop = 300;
    j.gPrnCheckId = checkId;
    j.gPrnKitchenId = kitchenId;
    j.gPrnCheckDtlId = checkDtlId;
    if (checkId > 0) {
        qv::Recordset rs = bas_common::OpenRecordset(
            QStringLiteral("SELECT id, CheckSerial, TableName, CheckCreationTime, CheckType, ServerEmployeeName AS ServerName "
                           "FROM qryCheckEmpl WHERE id=?"),
            {checkId}, kModule, QStringLiteral("Formload"));
        if (!rs.eof()) {
            j.gPrnCheckSerial = Text(rs["CheckSerial"]);
            j.gPrnTableName = Text(rs["TableName"]).trimmed().isEmpty() ? QString() : Text(rs["TableName"]);
            j.gPrnCheckCreationTime = rs["CheckCreationTime"].toDateTime();
            j.gPrnCheckType = Text(rs["CheckType"]);
            j.gPrnServerName = Text(rs["ServerName"]);
        }
    }
    j.gPrnPrintAll = printAll;
}

void SetWaitingListPrintJob(long waitingListId)
{
    PrintJob& j = job();
    j.gPrnLeft = 200;
    j.gPrnTop = 300;
    j.gPrnWaitingListId = waitingListId;
}

void SetTableTicketPrintJob(long bookingId) { job().gPrnBookingId = bookingId; }

void SetUpJob(const PreviewRequest& r)
{
    switch (r.printName) {
    case kWaitingListTicket: SetWaitingListPrintJob(r.waitingListId); break;
    case kTableTicket: SetTableTicketPrintJob(r.bookingId); break;
    case kFoodServeTicket: SetCheckPrintJob(0, 0, false, r.checkDtlId); break;
    default: SetCheckPrintJob(r.checkId, r.kitchenId, r.printAll, 0); break;
    }
}

// ---- one user action ----

namespace {

struct ActionState {
    int depth = 0;
    bool toldNoPrinter = false;
    std::optional<bool> previewAnswer;
};

ActionState& Action()
{
    static ActionState state;
    return state;
}

// 96001, unless the open action or the login session has said it (or asked about the
// preview) already: nothing at the workstation changes between one touch and the next.
void TellNoPrinter()
{
    ActionState& a = Action();
    if (a.depth > 0 && a.toldNoPrinter) return;
    if (a.depth > 0) a.toldNoPrinter = true;
    auto& s = qv::g();
    if (s.gSessionId != 0) {
        if (s.gNoPrinterToldSession == s.gSessionId) return;
        s.gNoPrinterToldSession = s.gSessionId;
    }
    qv::ui().ShowMsg(LangText(96001), qv::vbOKOnly, QString(), 0);
}

// Whether the print-out goes to the screen, asked once per action.
bool PreviewInstead()
{
    ActionState& a = Action();
    if (a.depth > 0 && a.previewAnswer) return *a.previewAnswer;
    const bool yes = qv::ui().ShowMsg(LangText(60500), qv::vbYesNo + qv::vbQuestion, QString(), 0) == qv::vbYes;
    if (a.depth > 0) {
        a.toldNoPrinter = true;
        a.previewAnswer = yes;
    }
    return yes;
}

bool OffersPreview(int kind) { return kind == kReceipt || kind == kInvoice; }

} // namespace

PrintAction::PrintAction() { ++Action().depth; }

PrintAction::~PrintAction()
{
    if (--Action().depth == 0) Action() = ActionState();
}

PrintResult PrintOrPreview(const PreviewRequest& request, bool preview)
{
    auto& showPreview = qv::printing::hooks().ShowPreview;
    if (preview) return showPreview(request);
    if (OffersPreview(request.printName) && showPreview.Installed() && Printer().Devices().Names().isEmpty()) {
        if (!PreviewInstead()) {
            PrintResult r;
            r.failed = true;
            return r;
        }
        PreviewRequest onScreen = request;
        onScreen.showPrint = false; // there is no queue to print on
        return showPreview(onScreen);
    }
    SetUpJob(request);
    return GoPrint(Printer(), request.printName);
}

// ---- dispatcher ----

namespace detail {

std::vector<long> Kitchens(int kind, long checkId, bool printAll)
{
    QString sql = QStringLiteral("SELECT DISTINCT KitchenId FROM qryCheckDtls2 WHERE CheckId=? AND ItemType IN ('B','F') "
                                 "AND KitchenId IS NOT NULL");
    sql += kind == kOrderStatusTickets ? QStringLiteral(" AND StatusChanged<>0 AND OrderItemStatus<>'S'")
                                       : QStringLiteral(" AND OrderItemStatus<>'V'");
    if (!printAll) sql += QStringLiteral(" AND Printed=0");
    // A change waiting for its order-status ticket is no new order.
    if (!printAll && kind != kOrderStatusTickets) sql += QStringLiteral(" AND StatusChanged=0");
    sql += QStringLiteral(" ORDER BY KitchenId");
    qv::Recordset rs = Open(sql, {checkId}, QStringLiteral("GoPrint"));
    std::vector<long> ids;
    for (const auto& row : rs.Rows()) ids.push_back(static_cast<long>(row[0].toInt()));
    return ids;
}

namespace {

// The item lines of the running job, each with the queue it was drawn on and its quantity.
struct DrawnLine {
    long line = 0;
    QString device;
    qv::Value quantity;
};

std::vector<DrawnLine>& LineDevices()
{
    static std::vector<DrawnLine> lines;
    return lines;
}

} // namespace

void NoteLineDevice(PrintOutput& output, long lineId, const qv::Value& quantity)
{
    if (auto* printer = dynamic_cast<PrinterOutput*>(&output))
        LineDevices().push_back(DrawnLine{lineId, printer->TargetDevice(), quantity});
}

} // namespace detail

namespace {

// Marks the lines of a kitchen or order-status job as sent; true when there was nothing to
// mark or the marking was written.
bool MarkSent(int kind, const std::vector<long>& lines)
{
    const long checkId = job().gPrnCheckId;
    switch (kind) {
    case kAllKitchenTickets:
    case kAllKitchenTickets2:
    case kOrderListAndKitchenTickets:
        return qv::rules::MarkLinesPrinted(checkId, lines, true, kModule, QStringLiteral("PrintAllKitchenTickets")).ok();
    case kOrderStatusTickets: return qv::rules::MarkLinesPrinted(checkId, lines, false, kModule, QStringLiteral("GoPrint")).ok();
    default: return true;
    }
}

bool MarksLines(int kind)
{
    return kind == kAllKitchenTickets || kind == kAllKitchenTickets2 || kind == kOrderListAndKitchenTickets ||
           kind == kOrderStatusTickets;
}

enum class Handover { Sent, Taken, Unrecorded, OutUnrecorded };

// Ends the job's documents with their lines taken as sent in one transaction, so the lines
// are written sent under the database's write lock before their paper goes out. Two
// workstations sending one check at once each read the same unsent lines; marked only after
// printing, both printed them and the kitchen made the dishes twice. Taken: a line drawn here
// was sent, cancelled or given another quantity (the item ordered again) at another
// workstation since it was read, and nothing went out.
// Unrecorded: the lines could not be written, and nothing went out either. OutUnrecorded: the
// paper went out but the writes were lost with the transaction.
Handover EndAsSent(PrintOutput& output, int kind, const std::vector<long>& lines)
{
    // Each line with the quantity its ticket shows.
    std::map<long, qv::Value> drawn;
    for (const auto& d : LineDevices()) drawn.emplace(d.line, d.quantity);
    for (long id : lines) drawn.emplace(id, qv::Value());
    Handover outcome = Handover::Unrecorded;
    const bool committed = bas_common::RunInTransaction(kModule, QStringLiteral("GoPrint"), [&] {
        if (!drawn.empty()) {
            QStringList marks;
            qv::Params p{job().gPrnCheckId};
            for (const auto& [id, quantity] : drawn) {
                p.emplace_back(id);
                if (quantity.isNothing()) {
                    marks << QStringLiteral("id=?");
                    continue;
                }
                marks << QStringLiteral("(id=? AND Quantity=?)");
                p.emplace_back(quantity);
            }
            QString sql = QStringLiteral("UPDATE P_CheckDtls SET Printed=") + modSQLConv::SQLTrue() +
                          QStringLiteral(",&s1 WHERE CheckId=? AND Printed=0 AND (") + marks.join(QStringLiteral(" OR ")) + u')';
            // A kitchen ticket never makes a line cancelled meanwhile; an order-status ticket
            // may be the cancellation itself.
            if (kind != kOrderStatusTickets) sql += QStringLiteral(" AND OrderItemStatus<>'V'");
            const auto taken = modDBRtn::SaveRecord(sql, p, kModule, QStringLiteral("GoPrint"));
            if (!taken.ok()) return false;
            if (taken.rows != static_cast<int64_t>(drawn.size())) {
                outcome = Handover::Taken;
                return false;
            }
            if (!MarkSent(kind, lines)) return false;
        }
        EndPrintJob(output);
        outcome = Handover::OutUnrecorded;
        return true;
    });
    return committed ? Handover::Sent : outcome;
}

// The lines whose documents a refused end of the job handed over before the refusal: their
// tickets are in the kitchen, and sent again they would be made twice.
std::vector<long> LinesHandedOver(PrintOutput& output)
{
    std::vector<long> lines;
    const auto* printer = dynamic_cast<const PrinterOutput*>(&output);
    if (!printer) return lines;
    for (const auto& drawn : LineDevices())
        if (printer->EndedDevices().contains(drawn.device)) lines.push_back(drawn.line);
    return lines;
}

// Pages drawn so far must not come out on their own, and nothing may count as sent.
void DropJob(PrintOutput& output, const qv::printing::PrintError& e, PrintResult& r)
{
    output.Abort();
    if (dynamic_cast<const qv::printing::NoPrinterError*>(&e))
        TellNoPrinter();
    else if (!dynamic_cast<const JobStopped*>(&e))
        qv::ui().ShowMsg(e.message(), qv::vbOKOnly, QString(), 0);
    r = PrintResult();
    r.failed = true;
}

} // namespace

PrintResult RunPrintOut(PrintOutput& output, const std::function<void(PrintOutput&)>& draw)
{
    PrintResult r;
    try {
        if (draw) draw(output);
        EndPrintJob(output);
    } catch (const qv::printing::PrintError& e) {
        DropJob(output, e, r);
        return r;
    }
    r.reachedPrinter = output.IsPrinter();
    return r;
}

std::vector<long> KitchensToPrint(int kind, long checkId, bool printAll)
{
    try {
        return Kitchens(kind, checkId, printAll);
    } catch (const JobStopped&) {
        return {};
    }
}

PrintResult GoPrint(PrintOutput& output, int kind)
{
    const PrintJob& j = job();
    // A reprint of everything sends lines already sent on purpose.
    const bool claim = output.IsPrinter() && !j.gPrnPrintAll && MarksLines(kind);
    for (int attempt = 1;; ++attempt) {
        PrintResult r;
        LineDevices().clear();
        bool ending = false;
        try {
            switch (kind) {
            case kReceipt: PrintReceipt(output); break;
            case kInvoice: PrintInvoice(output); break;
            case kOrderList: PrintOrderList(output); break;
            case kKitchenTicket: r.linesDrawn = PrintKitchenTicket(output, j.gPrnKitchenId); break;
            case kAllKitchenTickets:
            case kAllKitchenTickets2: r.linesDrawn = PrintAllKitchenTickets(output); break;
            case kOrderStatusTickets:
                // A preview builds its own pages of this kind.
                if (output.IsPrinter()) {
                    const auto kitchens = Kitchens(kind, j.gPrnCheckId, j.gPrnPrintAll);
                    if (kitchens.empty()) {
                        r.nothingToPrint = true;
                        qv::ui().ShowMsg(LangText(3322), qv::vbExclamation, QString(), 0);
                        return r;
                    }
                    for (long k : kitchens) Append(r.linesDrawn, PrintOrderStatusTickets(output, k));
                }
                break;
            case kOrderListAndKitchenTickets:
                PrintOrderList(output);
                if (output.IsPrinter()) r.linesDrawn = PrintAllKitchenTickets(output);
                break;
            case kWaitingListTicket: PrintWaitingListTicket(output, j.gPrnWaitingListId); break;
            case kTableTicket: PrintTableTicket(output, j.gPrnBookingId); break;
            case kFoodServeTicket: PrintFoodServeTicket(output, j.gPrnCheckDtlId); break;
            default: break;
            }
            ending = true;
            const Handover h = claim ? EndAsSent(output, kind, r.linesDrawn) : Handover::Unrecorded;
            if (h == Handover::Taken) {
                output.Abort();
                // Drawn again from the lines as they now stand: only what is still unsent. Each
                // round follows a send elsewhere, so it ends unless the check keeps changing.
                if (attempt < 5) continue;
                r = PrintResult();
                r.failed = true;
                return r;
            }
            if (h == Handover::Sent) {
                r.reachedPrinter = true;
                return r;
            }
            // Lines that cannot be written as sent still go to the kitchen, marked afterwards.
            if (h != Handover::OutUnrecorded) EndPrintJob(output);
        } catch (const qv::printing::PrintError& e) {
            const std::vector<long> out = ending ? LinesHandedOver(output) : std::vector<long>();
            DropJob(output, e, r);
            // The job still failed: the refused queue's lines stay unsent and print next time.
            if (!out.empty() && !MarkSent(kind, out)) qv::ui().ShowMsg(LangText(37001), qv::vbExclamation, QString(), 0);
            return r;
        }
        if (!output.IsPrinter()) return r;
        r.reachedPrinter = true;
        if (!MarkSent(kind, r.linesDrawn)) {
            // The paper is out but the lines still read as unsent: the caller must not take the
            // order as sent, and the user learns why the same lines may come out again.
            qv::ui().ShowMsg(LangText(37001), qv::vbExclamation, QString(), 0);
            r.reachedPrinter = false;
            r.failed = true;
        }
        return r;
    }
}

// ---- primitives ----

void StartNewPage(PrintOutput& output, int pageNumber)
{
    if (output.IsPrinter())
        output.NewPage();
    else if (pageNumber > 1)
        PrintText(output, job().gPrnDashLine, true);
}

void EndPrintJob(PrintOutput& output)
{
    if (output.IsPrinter()) output.EndDoc();
}

void ClearPreview(PrintOutput& output)
{
    if (!output.IsPrinter()) output.Cls();
}

void PrintText(PrintOutput& output, const QString& text, bool endLine)
{
    output.SetCurrentX(output.CurrentX() + job().gPrnLeft);
    output.Print(text, endLine);
}

void PrintCentered(const QString& text, PrintOutput& output)
{
    // A text wider than the paper starts at its left edge: centred, a long company name lost
    // its first letters off the paper's left side.
    output.SetCurrentX(std::max(0.0, (output.ScaleWidth() - output.TextWidth(text)) / 2));
    output.Print(text, true);
}

void PrintTicketHeader(PrintOutput& output, const QString& title, int pageNumber, int pageCount, const QString& printerName)
{
    const PrintJob& j = job();
    output.SetFontName(QStringLiteral("Courier New"));
    output.SetFontSize(12);
    const QString heading = QStringLiteral("<< ") + LangText(3357) + QStringLiteral(" >>");
    output.SetCurrentX((output.ScaleWidth() - output.TextWidth(heading)) / 2);
    output.SetCurrentY(output.CurrentY() + j.gPrnTop);
    PrintText(output, heading, true);
    const QString pages = QString::number(pageNumber) + u'/' + QString::number(pageCount);
    if (!printerName.isEmpty()) {
        // A long printer name stops a blank before the page text: printed over it, the kitchen
        // could not tell that more pages of the order follow.
        const double pagesAt = output.ScaleWidth() - output.TextWidth(pages) - 500;
        output.SetCurrentX(j.gPrnLeft);
        output.Print(FitWithin(output, printerName, j.gPrnLeft, pagesAt - output.TextWidth(QStringLiteral(" "))), false);
    }
    output.SetCurrentX(output.ScaleWidth() - output.TextWidth(pages) - j.gPrnLeft - 500);
    PrintText(output, pages, true);
    if (g().gSystemType == qv::enDineIn) PrintText(output, LangText(3066) + QStringLiteral(": ") + j.gPrnTableName, true);
    PrintText(output, LangText(352) + u':' + SettingsDate(j.gPrnCheckCreationTime) + u' ' + TimeText(j.gPrnCheckCreationTime),
              true);
    PrintText(output, title, true);
    PrintText(output, j.gPrnCheckSerial, true);
    PrintText(output, QString(), true);
}

void SelectPrinterByDevice(const QString& deviceName) { Printer().SelectDevice(deviceName); }

void SelectTicketPrinter()
{
    if (!Printer().SelectDevice(g().gTicketPrinter)) Printer().SelectDefault();
}

// ---- the business rules' print-outs ----

void InstallRulesPrinting()
{
    auto& h = qv::rules::hooks();
    h.PrintVoidTickets.Install([](long checkId, bool preview) {
        PreviewRequest r;
        r.printName = kOrderStatusTickets;
        r.checkId = checkId;
        r.printAll = true;
        PrintOrPreview(r, preview);
    });
    h.PrintCheckInvoice.Install([](long checkId) { PrintCheckInvoice(checkId); });
    h.PrintReceipt.Install([](long checkId, bool preview) {
        PreviewRequest r;
        r.printName = kReceipt;
        r.checkId = checkId;
        PrintOrPreview(r, preview);
    });
    h.PrintWaitingTicket.Install([](long ticketId, bool preview) {
        PreviewRequest r;
        r.printName = kWaitingListTicket;
        r.waitingListId = ticketId;
        PrintOrPreview(r, preview);
    });
    h.PrintTableTicket.Install([](long bookingId, bool preview) {
        PreviewRequest r;
        r.printName = kTableTicket;
        r.bookingId = bookingId;
        PrintOrPreview(r, preview);
    });
}

} // namespace PrintRoutines
