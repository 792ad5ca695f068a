#pragma once
// The two fixed-pitch lists of the list preview (frmPreviewPrnList): the status of one
// register session and the menu list. Each draws on any output, the preview picture or the
// printer, with the same steps and positions (twips from the left edge).
#include "core/Currency.h"
#include "printing/PrintOutput.h"
#include "printing/PrintRoutines.h"

#include <QString>

namespace qv::cashreg {

using qv::printing::PrintOutput;

// Moves x on by 300 and prints the text; with endLine the line ends. A text the device
// refuses is left out and the list goes on.
void PrintIndented(PrintOutput& out, const QString& text, bool endLine);
// The label indented, then ": " and the value at x.
void PrintLabelValue(PrintOutput& out, const QString& label, double x, const QString& value, bool endLine);
// The last step of a list: a preview picture is cut to what was drawn (plus 800 twips), so it
// scrolls exactly that far; the printer's document is ended by whoever runs the list.
void EndOutput(PrintOutput& out);
// The amount in the amount format with blanks in front up to the width; a longer text whole.
QString FormatAmountRight(Currency amount, int width);

// The status list of the session cashRegHistoryId, or with 0 of the register's newest session.
// No session: message 3650 and the title alone.
void ShowCashRegStatus(PrintOutput& out, long cashRegHistoryId, long cashRegisterId);
// The menu list of one menu, or of all menus for a menu id of 0 or less.
void ShowMenuList(PrintOutput& out, long menuId);

// What the list preview lists and how it prints.
class PreviewPrnListLogic {
public:
    long ListName = 1; // 0 the menu list, 1 the register status list; others draw nothing
    long CashRegHistoryId = 0;
    long CashRegisterId = 0;
    long MenuId = 0;

    void ShowList(PrintOutput& out) const;
    // Draws the list on the workstation's printer as one document. Text 3321 (4 seconds) once
    // it reached the printer; a failure has been shown by the print layer instead.
    PrintRoutines::PrintResult Print() const;
};

} // namespace qv::cashreg
