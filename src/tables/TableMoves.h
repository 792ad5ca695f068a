#pragma once
// What the two check moves share: the change of table (frmChangeTable) and the move of one
// check (frmMoveCheck). Both act on a check a screen showed earlier, so each move re-checks
// that the check is still open on the table the screen listed it on, and a table the moves
// leave without an open check becomes free.

namespace qv::tables {

enum class MoveResult {
    Moved,
    Changed, // the check is no longer open on the listed table: nothing written
    Failed,  // a write failed (already reported)
};

// True when the check is open and its table link names the table.
bool CheckOpenOnTable(long checkId, long tableId);
// Moves the check from the table it was listed on to another, with its booking's table
// rows and both tables' stored status. Runs inside the caller's transaction (a savepoint
// of it); on Changed or Failed the caller rolls back the whole operation.
MoveResult MoveListedCheck(long checkId, long fromTableId, long toTableId);
// A table left without an open check by a move is free again (status Null), not billed:
// nothing was paid there by the party of `movedCheckId` (the first check moved off it). A check
// paid there since that check was opened keeps it billed: the party's guests may still sit
// there. The tests stand in the statement, so a check another workstation opened on the table
// meanwhile keeps it taken, and a party seated without a check keeps it seated. True when the
// statement ran (whether or not it freed the table).
bool FreeTableWithoutOpenCheck(long tableId, long movedCheckId);

} // namespace qv::tables
