#pragma once
// The flag picker (frmSelectFlag): the three flags of one group and "no flag", returning the
// flag id a booking or waiting ticket keeps in MarkFlag; opened without a group (from the
// settings), a user with the right CHFLAGDESC edits the three descriptions of any group.
#include <QString>
#include <array>

namespace qv::tables {

class SelectFlagLogic {
public:
    static constexpr int kGroups = 3;
    static constexpr int kNoFlag = 3; // the option of no flag
    // Captions of the groups 0, 1 and 2.
    static constexpr std::array<long, kGroups> kGroupCaptions = {4079, 4038, 3447};

    struct Flag {
        long id = 0; // 0: no row for this position
        QString description;
        QString imageName;
    };

    // ---- properties the caller sets before Load ----
    long InitFlagType = -1; // below 0: any group, chosen in the dialog
    float InitFlag = 0;     // the record's flag; 0 for none
    QString FlagDate;       // shown as it is

    // Tests the right (no message, no second login), selects the group and the record's flag.
    void Load();
    bool GroupLocked() const { return groupLocked_; }
    // The description button is usable: the right is held and the group is free.
    bool CanModify() const { return mayModify_ && !groupLocked_; }
    int Group() const { return group_; }
    // Reads the group's three flags by their position; while editing the group stays.
    void SelectGroup(int group);
    const std::array<Flag, 3>& Flags() const { return flags_; }

    // Options 0 to 2 pick a flag of the group, 3 no flag.
    void Choose(int option);
    int ChosenOption() const { return option_; }
    float SelectedFlag() const { return selectedFlag_; }

    // ---- descriptions ----
    bool Editing() const { return editing_; }
    // Starts editing; false without the right or with a locked group.
    bool BeginEdit();
    enum class SaveResult {
        Saved,   // the changed descriptions are written; editing ends
        Refused, // a write was refused or failed: nothing written, still editing
        Changed, // another workstation changed a description since it was read: nothing
                 // written, the stored descriptions re-read, still editing
    };
    // Writes the descriptions that differ from those read, all in one transaction, each only
    // while it is still as it was read.
    SaveResult SaveDescriptions(const std::array<QString, 3>& texts);

    void Confirm() { cancelForm_ = false; }
    void Cancel()
    {
        cancelForm_ = true;
        editing_ = false;
    }
    bool CancelForm() const { return cancelForm_; }

private:
    void ReadGroup();

    bool groupLocked_ = false;
    bool mayModify_ = false;
    bool editing_ = false;
    int group_ = 0;
    std::array<Flag, 3> flags_;
    std::array<QString, 3> stored_; // each description as read, Null as ""
    int option_ = kNoFlag;
    float selectedFlag_ = 0;
    bool cancelForm_ = false;
};

} // namespace qv::tables
