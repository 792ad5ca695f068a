#pragma once
// What the non-member screen and list decide: reading and saving a guest, deleting one with
// its references unlinked, and moving one to the members, each in one transaction.
#include <QString>

namespace qv::customers {

struct NonMbrRecord {
    long id = 0;
    QString title, custName, lastName, phone1, phone2, email, referralDesc, notes;
    long referralSourceId = 0; // 0: none chosen
    bool isDefault = false;
    // The row's stamp when it was read: an update finds the row only while it is unchanged.
    QString lastUpdated;
    bool wasRead = false;
};

class NonMbrLogic {
public:
    enum class SaveOutcome { Saved, NoName, NoRight, Changed, Failed };
    enum class MoveOutcome { Moved, Failed };

    // False when the guest does not exist (the record is left as it was).
    static bool Read(long id, NonMbrRecord& rec);
    // The checks and the write of the OK button: both names empty refuses (text 340, nothing
    // written), no right refuses (text 4566). actionMode 0 inserts (rec.id receives the key),
    // any other updates rec.id; an update of a guest changed or deleted elsewhere since it was
    // read is Changed (told, nothing written).
    static SaveOutcome Save(int actionMode, bool allowEdit, NonMbrRecord& rec);
    // Deletes the guest; its bookings, waiting entries, waiting tickets and checks forget it in
    // the same transaction. The shared default guest is never deleted.
    static bool Delete(long id);
    // Makes the guest a member from `rec` as the screen holds it: the member (numbered when
    // withNumber), its bookings, waiting entries, waiting tickets and checks re-pointed to the
    // member, the counter, and the guest deleted, all in one transaction. newCustId receives
    // the member's key.
    static MoveOutcome MoveToMember(const NonMbrRecord& rec, bool withNumber, long& newCustId);
};

} // namespace qv::customers
