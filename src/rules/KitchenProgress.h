#pragma once
// The kitchen progress of check lines: the codes the order tracking actions write and the
// tickets and kitchen screens test, and the updates that hand a line from one to the other.
// Workstations share nothing but these columns of P_CheckDtls, so the printing and the kitchen
// screens both go through here.
//
// A line moves through three printing states:
//   new      Printed false, as inserted
//   sent     Printed true, StatusChanged false  (kitchen ticket, or the close of a print pass)
//   changed  Printed false, StatusChanged true  (an order tracking action; RequestAction says what)
#include "core/Value.h"
#include "core/modDBRtn.h"

#include <QString>
#include <vector>

namespace qv::rules {

// OrderItemStatus of a check line.
namespace ItemStatus {
inline constexpr char Normal[] = "N";
inline constexpr char Hold[] = "H";
inline constexpr char Rush[] = "R";
inline constexpr char Reminded[] = "M";
inline constexpr char First[] = "F"; // ranked first by the kitchen list; no routine writes it
inline constexpr char Released[] = "P";
inline constexpr char Served[] = "S";
inline constexpr char Void[] = "V";
} // namespace ItemStatus

// The change of a line that waits for an order-status ticket (RequestAction). A restored
// cancellation leaves it Null.
enum class RequestAction : int {
    CancelOrder = 0,    // the whole order was cancelled
    CancelItem = 1,     // the line was cancelled
    StatusChange = 2,   // rush, hold, release, hold of the whole order, serve
    Remind = 3,         // the kitchen is reminded of the line
    Comment = 4,        // a kitchen comment was added
    QuantityChange = 5, // OldQuantity holds the quantity before
};

// InstructionType of an instruction line ("I"): a status note carries the status letter it
// notes (H, R, V, P, S, M); a kitchen comment carries "K".
namespace InstructionType {
inline constexpr char Comment[] = "K";
} // namespace InstructionType
// The status-note letters, as an SQL list: ('H','R','P','S','V','M').
QString StatusNoteTypesSql();

// "A line with its dependants": the line itself and every row whose ParentId or SubParentId
// is the line, as a condition with three placeholders (bind LineWithDependantsParams).
QString LineWithDependantsWhere();
Params LineWithDependantsParams(long lineId);

// An order tracking action's flag update: StatusChanged true, Printed false and the action on
// the affected rows, with the action's own columns.
struct ChangeMark {
    enum class Scope {
        LineWithDependants, // the line and its dependants
        WholeCheck,         // every line of the check except formula extras ("X")
    };
    Scope scope = Scope::LineWithDependants;
    long id = 0; // the line, or the check for WholeCheck
    RequestAction action = RequestAction::StatusChange;
    bool includeVoid = false;   // a cancellation writes the lines it voids as well
    bool onlyUnchanged = false; // a reminder counts only rows without a change waiting
    QString extraSets;          // further "Column=expr" items the caller made, without a leading comma
    Params extraParams;         // the values of extraSets, bound before the rows' condition
};
modDBRtn::SaveResult MarkChanged(const ChangeMark& mark, const QString& moduleName, const QString& procName);

// Marks printed exactly the item lines a ticket drew, with their modifiers ("P", under the line
// or under its set) and their sets ("C"), so that a line added after the drawing stays
// unprinted. skipVoid leaves void lines as they are (kitchen tickets); an order-status ticket
// prints cancellations and marks them too. Lines of other checks are never touched.
modDBRtn::SaveResult MarkLinesPrinted(long checkId, const std::vector<long>& itemLines, bool skipVoid, const QString& moduleName,
                                      const QString& procName);

} // namespace qv::rules
