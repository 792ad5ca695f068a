#pragma once
// The move of one open check to another table (frmMoveCheck): a venue, then a table of that
// venue for the check's meal period, then OK. The check is read again at OK and moved only
// while it is still open on the table it was on then; the table it leaves becomes free when
// no open check is left there, unless a check of the party was paid there, which keeps it billed.
#include <QString>

namespace qv::checkops {

class MoveCheckLogic {
public:
    // ---- property the caller sets before Load ----
    long CheckId = 0;

    // The check's number and meal period; the prompt naming it.
    void Load();
    const QString& Prompt() const { return prompt_; }
    long ServiceItemId() const { return serviceItemId_; }

    // A venue chosen (0: the picker was left): the table chosen before no longer stands.
    void ChooseVenue(long venueId);
    // A table chosen (0: the picker was left without one).
    void ChooseTable(long tableId);
    long VenueID() const { return venueId_; }
    long TableId() const { return tableId_; }
    const QString& VenueName() const { return venueName_; }
    const QString& TableName() const { return tableName_; }
    bool TableChoiceEnabled() const { return venueId_ != 0; }
    // OK is usable at first (it then asks for the choices) and again once a table is chosen;
    // a venue chosen again clears the table and locks OK until a table of it is chosen.
    bool OkEnabled() const { return okEnabled_; }

    enum class Result {
        NotChosen, // text 4157: the dialog stays
        Moved,     // text 3562
        NotMoved,  // text 3563: gone, no longer open or without a table link, or the write failed
    };
    // OK: the move and its message. After Moved or NotMoved the dialog closes.
    Result Confirm();
    void Cancel() { cancelForm_ = true; }
    bool CancelForm() const { return cancelForm_; }

private:
    QString prompt_;
    long serviceItemId_ = 0;
    long venueId_ = 0;
    long tableId_ = 0;
    QString venueName_, tableName_;
    bool okEnabled_ = true;
    bool cancelForm_ = false;
};

} // namespace qv::checkops
