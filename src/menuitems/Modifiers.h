#pragma once
// Modifiers (P_FoodItem rows of type P) and modifier groups (P_ModifierGroup with their
// members in P_Modifier), each on the record cycle of qv::MaintenanceLogic.
#include "core/Currency.h"
#include "core/MaintenanceLogic.h"

#include <QString>
#include <vector>

namespace menuitems {

struct ModifierRecord {
    QString name;  // first language; required
    QString name2; // second language
    qv::Currency price;
    QString color; // BGR number as text; empty none
    bool active = true;
};

class ModifierLogic {
public:
    ModifierLogic();
    qv::MaintenanceLogic& List() { return list_; }
    void LoadTexts();
    ModifierRecord Current() const;
    qv::MaintenanceLogic::SaveOutcome Save(const ModifierRecord& r);
    // The modifier with its group memberships.
    qv::MaintenanceLogic::DeleteOutcome Delete();

private:
    qv::MaintenanceLogic list_;
};

struct GroupMember {
    long rowId = 0; // the P_Modifier key; 0 for a member added since the last save
    long itemId = 0;
    QString name;
    qv::Currency price;
};

class ModGroupLogic {
public:
    enum class AddOutcome { Added, Duplicate, Gone };

    ModGroupLogic();
    qv::MaintenanceLogic& List() { return list_; }
    void LoadTexts();
    // The members of the group: stored rows whose modifier still exists as one.
    static std::vector<GroupMember> LoadMembers(long groupId);
    // The modifiers the picker offers (active and inactive), for the pick list.
    static QString PickerQuery();
    // Adds the modifier at the end; one already listed is refused with text 4270.
    static AddOutcome AddMember(std::vector<GroupMember>& members, long itemId);
    // The group and its members in one transaction: the rows of members that left the list go,
    // the added ones are inserted, the others keep their keys. With `loaded` (the members as the
    // screen read them), an existing group is written only while its members of modifiers still
    // on file are those read; else nothing is written, text 41500 is said, the list is read again
    // and the outcome is Gone.
    qv::MaintenanceLogic::SaveOutcome Save(const QString& name, bool active, const std::vector<GroupMember>& members,
                                           const std::vector<GroupMember>* loaded = nullptr);
    // The group with its member rows, its items left without a group, in one transaction.
    qv::MaintenanceLogic::DeleteOutcome Delete();

private:
    qv::MaintenanceLogic list_;
};

} // namespace menuitems
