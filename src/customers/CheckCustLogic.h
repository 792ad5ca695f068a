#pragma once
// The customer of a check: which member or guest the check names, and the save that writes
// the guest (or the member's notes) and points the check at it, all in one transaction.
#include <QString>

namespace qv::customers {

struct CheckCustomer {
    bool isMember = false;
    long memberId = 0;
    long nonMemberId = 0;
    QString membershipNo, name, lastName, title, phone1, phone2, email, notes;
    // The member's remark as it was read, to tell notes left alone from notes typed here.
    QString readNotes;
    // The guest's stamp as it was read, and whose it is, to tell a guest changed elsewhere.
    long readGuestId = 0;
    QString readGuestStamp;
    // The check's member and guest keys as they were read (0 for none), to tell a check whose
    // customer was changed at another workstation meanwhile.
    bool checkRead = false;
    long readCheckMember = 0;
    long readCheckGuest = 0;
};

class CheckCustLogic {
public:
    enum class SaveOutcome { Saved, NoName, NoMember, Failed };

    // The check's customer into `c` (isMember and the keys); false when the check has none.
    static bool ReadCheck(long checkId, CheckCustomer& c);
    // The member's or guest's details into `c`; false (c unchanged) when there is no such row.
    static bool ReadMember(long custId, CheckCustomer& c);
    static bool ReadNonMember(long id, CheckCustomer& c);
    // Both names empty: NoName (text 340, with the name label). Member mode without a member:
    // NoMember (text 45007). Otherwise writes the guest (new or updated) or the member's
    // notes, and points the check at it; a failure rolls every write back (text 3649). A guest
    // changed at another workstation since it was read is not written over, nor is a check whose
    // customer was changed there since ReadCheck: Failed (text 9121).
    static SaveOutcome Save(long checkId, CheckCustomer& c);
};

} // namespace qv::customers
