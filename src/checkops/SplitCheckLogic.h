#pragma once
// The split of one open dine-in check (frmSplitCheck): lines move between the check (the
// from side) and a second check (the to side), whole, in part or back; lines are cut into equal
// parts; price adjustments are added and deleted; the guest counts change. Every change is
// one transaction that first makes sure the checks and the line are still as the screen
// showed them: another workstation may have paid, voided or moved them since.
#include "core/Currency.h"

#include <QString>
#include <vector>

namespace qv::checkops {

// One line as the split lists it (lines with a price or an adjustment).
struct SplitLine {
    long id = 0;
    QString type;
    double quantity = 0;
    QString item; // indented by level, at most 30 characters of the name
    Currency amount;
    long parentId = 0;
    long subParentId = 0;
};

// The lines of a check in the split's order: each group under its head line, instructions right
// after the line they belong to, item discounts last in the group; check discounts, surcharges
// and extras after every group.
std::vector<SplitLine> SplitLines(long checkId);
// The check's total as the totals of the rules compute it from the lines.
Currency SplitTotal(long checkId);

class SplitCheckLogic {
public:
    long CheckId = 0;

    // False (after telling the user) when the check is gone or no longer open: the form closes.
    bool Load();
    const QString& TableName() const { return tableName_; }
    long ToCheckId() const { return toCheckId_; }
    long BookingId() const { return bookingId_; }
    long ServiceItemId() const { return serviceItemId_; }
    long TableId() const { return tableId_; }
    // True once a move left the from-check without lines: it was deleted and the form closes.
    bool FromCheckGone() const { return fromGone_; }
    QString Serial(long checkId) const;
    double Guests(long checkId) const;

    // ---- the to-check ----
    // A new check for the same table and booking (cmdNextCheck): only when there is none yet or
    // the to side shows lines. True when a check was opened.
    bool NextCheck(bool toSideShowsLines);
    // An existing open dine-in check chosen in the picker (cmdExistingCheck).
    bool ChooseExistingCheck();

    // ---- moves ----
    enum class Move { Whole = 0, Part = 1, Back = 2 };
    // The line as the grid shows it; `lineId` 0 for a row without line.
    struct Row {
        long lineId = 0;
        QString type;
        double quantity = 0;
    };
    // The move of the row: the questions (quantity, new check), the rules, then the write.
    // True when something moved.
    bool MoveLine(Move kind, const Row& row, bool toSideShowsLines = true);
    // The rules of a move decided at once, without writing: the text of the refusal, or 0.
    // `fromRowHasLine` says whether the from grid's current row holds a line (move back).
    int MoveRefusal(Move kind, const Row& row, bool fromRowHasLine = true) const;
    // The quantity question of a part move: the quantity, or 0 after a refusal (said).
    double AskPartQuantity(const Row& row) const;
    // The write: moves qty of the line from source to target (qty equal to the shown quantity:
    // the whole line and the lines under it; less, a part that takes its share of the line's
    // item discount), then removes an emptied check or refreshes the totals. 0 on success, else the text of the refusal (nothing
    // written).
    int WriteMove(long source, long target, const Row& row, double qty);

    // ---- even split ----
    // The count asked on the pad: 2 to 20, else 0 after its message.
    int AskPartCount(long promptTextId) const;
    // cmdSplitItems on the row / cmdXWaySplitCheck on the from grid's lines.
    bool EvenSplitSelected(const Row& row);
    bool EvenSplitAll(const std::vector<SplitLine>& shown, bool currentRowHasLine);
    // The lines the all-lines split takes: set meals, and items without a parent.
    static std::vector<long> EvenSplitCandidates(const std::vector<SplitLine>& shown);
    // Cuts the lines into n parts, with the lines under each, in one transaction. 0 on success,
    // else the text of the refusal. `shownQuantities`, when given, are the lines' quantities as
    // the screen showed them: a line whose stored quantity differs was changed elsewhere.
    int WriteEvenSplit(const std::vector<long>& lines, int n, const std::vector<double>& shownQuantities = {});

    // ---- price adjustments and guests ----
    bool AddAdjustment(bool toSide, const QString& currentRowType);
    bool DeleteAdjustment(bool toSide, const Row& row);
    // delta +1 or -1 on the count shown; never below 0.
    bool ChangeGuests(bool toSide, double shownGuests, int delta);

private:
    bool OpenNewToCheck();
    long SideCheck(bool toSide) const { return toSide ? toCheckId_ : CheckId; }

    QString tableName_;
    long toCheckId_ = 0;
    long bookingId_ = -1;
    long serviceItemId_ = 0;
    long tableId_ = 0;
    bool fromGone_ = false;
};

// The amount cut into n parts at one decimal that add up to it: the first part takes what the
// rounding leaves (10.00 in 3: 3.40, 3.30, 3.30).
std::vector<Currency> SplitAmount(Currency amount, int n);

} // namespace qv::checkops
