#pragma once
// Every check and ticket print-out. A caller fills the job with a set-up routine and runs
// GoPrint with a job kind on the printer (Printer()), or opens the preview with the same
// values (PrintOrPreview, or printing::hooks().ShowPreview). Only a job that reached the
// printer marks check lines printed.
//
// Job kinds:
//   0 payment receipt ("PAYMENT" layout)      6 order list, then every kitchen's tickets
//   1 invoice ("RECEIPT" layout)              7 waiting-list ticket
//   2 order list                              8 as 4
//   3 kitchen ticket of one kitchen           9 table ticket of a booking
//   4 kitchen tickets of every kitchen        10 food-serve ticket of one check line
//   5 order-status tickets of changed lines
#include "printing/PrintOutput.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace PrintRoutines {

using qv::printing::PrinterOutput;
using qv::printing::PrintOutput;

enum PrintJobKind {
    kReceipt = 0,
    kInvoice = 1,
    kOrderList = 2,
    kKitchenTicket = 3,
    kAllKitchenTickets = 4,
    kOrderStatusTickets = 5,
    kOrderListAndKitchenTickets = 6,
    kWaitingListTicket = 7,
    kAllKitchenTickets2 = 8,
    kTableTicket = 9,
    kFoodServeTicket = 10,
};

// The job state a set-up routine fills. A routine overwrites only its own values, so the rest
// keeps what the previous job left.
struct PrintJob {
    long gPrnCheckId = 0;
    long gPrnKitchenId = 0;
    bool gPrnPrintAll = false;
    long gPrnCheckDtlId = 0;
    long gPrnWaitingListId = 0;
    long gPrnBookingId = 0;
    QString gPrnCheckSerial;
    QString gPrnTableName;
    QDateTime gPrnCheckCreationTime;
    QString gPrnCheckType;
    QString gPrnServerName;
    QString gPrnDashLine;
    int gPrnLeft = 0;
    int gPrnTop = 0;
};
PrintJob& job();
void ResetPrintJob();

// What a job did.
struct PrintResult {
    // The job ended on the printer and every document it began reached its queue.
    bool reachedPrinter = false;
    // A failure stopped the job, or the printed lines could not be recorded as sent (the
    // user has been told either way); in the first case every document was dropped.
    bool failed = false;
    // An order-status job (kind 5) found no changed line to print.
    bool nothingToPrint = false;
    // The item lines drawn on kitchen (kinds 3, 4, 6, 8) and order-status (kind 5) tickets.
    std::vector<long> linesDrawn;
};

// ---- the printer ----
// The workstation's printer output. Until the forms layer installs the print system it has
// no queue, and a job on it fails with "no printer installed".
PrinterOutput& Printer();
// Installs the print system (and a fresh printer output over it); nullptr installs none.
void SetPrintDevices(std::shared_ptr<qv::printing::PrintDevices> devices);
// The print system installed, for a print-out that keeps a printer output of its own and so
// leaves the ticket printer's queue and settings alone; one without queues while none is.
std::shared_ptr<qv::printing::PrintDevices> InstalledPrintDevices();
// Reads the workstation's ticket printer (registry value TICKET_PRINTER, section "CONFIG"
// under the program's name) into gTicketPrinter.
void LoadTicketPrinter();

// ---- set-up ----
void SetCheckPrintJob(long checkId, long kitchenId, bool printAll, long checkDtlId);
void SetWaitingListPrintJob(long waitingListId);
void SetTableTicketPrintJob(long bookingId);

// ---- the dispatcher ----
// Runs the job of that kind on the output. Kinds outside 0 to 10 only end the document. A
// failure is shown to the user and drops every document of the job; lines are marked printed
// only once the job has reached the printer.
PrintResult GoPrint(PrintOutput& output, int kind);
// A print-out of another subsystem (a register status list, a menu list) run like a job: the
// drawing, then the end of the documents; a failure drops them all and is shown to the user.
PrintResult RunPrintOut(PrintOutput& output, const std::function<void(PrintOutput&)>& draw);

// The set-up of a job, for direct printing or the preview screen.
struct PreviewRequest {
    int printName = 0; // the job kind
    long checkId = 0;
    bool printAll = false;
    long kitchenId = 0;
    long waitingListId = 0;
    long bookingId = 0;
    bool showPrint = true; // the preview offers its Print button
    long checkDtlId = 0;
};
// Runs the set-up routine that the kind takes, with the request's values.
void SetUpJob(const PreviewRequest& request);
// Shows the preview screen (printing::hooks().ShowPreview) or prints at once. A receipt or an
// invoice meant for a workstation with no print queue at all offers the preview instead
// (text 60500); the preview then has no Print button.
PrintResult PrintOrPreview(const PreviewRequest& request, bool preview);

// One touch of the user that runs several print jobs: an order sent (its order list, then its
// kitchen tickets), or a payment at the order screen (the receipt, the invoice and the order).
// While one is open, a workstation without a print queue is said so once, not once per job,
// and the answer to the offer of the preview holds for each later receipt or invoice of it.
// An action opened inside another is part of the outer one.
class PrintAction {
public:
    PrintAction();
    ~PrintAction();
    PrintAction(const PrintAction&) = delete;
    PrintAction& operator=(const PrintAction&) = delete;
};

// ---- primitives ----
void StartNewPage(PrintOutput& output, int pageNumber);
// Ends the printer's documents; throws PrintError when a queue refuses one.
void EndPrintJob(PrintOutput& output);
void ClearPreview(PrintOutput& output);
// Moves x right by gPrnLeft and draws the text.
void PrintText(PrintOutput& output, const QString& text, bool endLine);
// Centres the text on the line and ends it (gPrnLeft is not added).
void PrintCentered(const QString& text, PrintOutput& output);
void PrintTicketHeader(PrintOutput& output, const QString& title, int pageNumber, int pageCount, const QString& printerName);
// Makes the queue of exactly that name the current printer; an empty name, or one no queue
// has, leaves the current printer.
void SelectPrinterByDevice(const QString& deviceName);
// The ticket printer of the workstation for the table, waiting-list, order-list, invoice and
// receipt print-outs; without one (or when its queue is gone) the default queue, so these
// never follow a kitchen printer the previous job chose.
void SelectTicketPrinter();

// ---- layouts and tags ----
// The text with the thirteen tags replaced by the business's and the check's values. The
// covers are the check's own (what it is charged for), the booking's only where the check has
// none. The date and time are the check's opening, or with `paidMoment` (the receipt) those of
// its payment: the check's settlement, else its last payment taken.
QString ReplacePrintTag(long checkId, const QString& text, bool paidMoment = false);

// ---- print-outs ----
// Each returns the item lines it drew where it draws check lines for the kitchen.
std::vector<long> PrintKitchenTicket(PrintOutput& output, long kitchenId);
std::vector<long> PrintAllKitchenTickets(PrintOutput& output);
std::vector<long> PrintOrderStatusTickets(PrintOutput& output, long kitchenId);
void PrintInstructionLine(PrintOutput& output, long lineId);
void PrintOrderList(PrintOutput& output);
void PrintInvoice(PrintOutput& output);
void PrintReceipt(PrintOutput& output);
void PrintTableTicket(PrintOutput& output, long bookingId);
void PrintWaitingListTicket(PrintOutput& output, long waitingListId);
void PrintFoodServeTicket(PrintOutput& output, long checkDtlId);

// Prints or previews the invoice of a check after the right PRNINVOICE.
PrintResult PrintCheckInvoice(long checkId);
// The item's name in the language the order screen shows (gItemDescLang1); empty for an id of
// 0 or below or one no item has.
QString GetItemName(long itemId);

// The kitchens with lines for a kitchen (kinds 4, 6) or order-status (kind 5) job of the
// current check, in kitchen order; what the preview pages through.
std::vector<long> KitchensToPrint(int kind, long checkId, bool printAll);

// Installs the print-outs the business rules ask for (receipt, invoice, void tickets, waiting
// and table tickets) as their hooks.
void InstallRulesPrinting();

} // namespace PrintRoutines
