#pragma once
// The login-group screen's rules: the roles, the functions a role may be given in this
// edition, the discounts, the loading of a group and which ticks the user may change. A user
// outside a super-user group changes only the ticks his own group holds; the other rows keep
// their stored ticks.
#include "staff/LoginGroup.h"

#include <QString>
#include <utility>
#include <vector>

namespace staff {

struct FunctionRow {
    long functionId = 0;
    QString name;
    QString category;
    QString groupCode;
    bool ticked = false;
    bool allowModify = false;
    bool mayTick = true;   // the user's own group holds the function
    bool mayModify = true; // ... with its allow-modify flag
};

struct DiscountRow {
    long id = 0;
    QString name;
    QString typeText;
    bool ticked = false;
    bool mayTick = true;
};

class MntLoginGroupLogic {
public:
    explicit MntLoginGroupLogic(bool modifyAuthOk) : modifyAuthOk_(modifyAuthOk) {}

    // The active roles (name, id); false when the system database cannot be read: then no
    // function is listed and nothing may be saved.
    bool InitDefaultMenu();
    bool SysDbReadable() const { return sysDbOk_; }
    const std::vector<std::pair<long, QString>>& Roles() const { return roles_; }
    // The functions the role may be given in this edition (unticked) and every discount.
    void ShowList(long roleId);
    long RoleId() const { return roleId_; }
    // A role change rebuilds only the function rows; the discount ticks stay.
    void ChangeRole(long roleId);
    const std::vector<FunctionRow>& Functions() const { return functions_; }
    const std::vector<DiscountRow>& Discounts() const { return discounts_; }

    // Loads a group: its name, its role (the function rows for it) and its ticks. False when
    // there is no such group.
    bool ShowDetail(long groupId);
    long GroupId() const { return groupId_; }
    const QString& Name() const { return name_; }
    bool IsSuperUser() const { return superUser_; }

    // The ticks; false (nothing changed) for a row the user may not change.
    bool Tick(size_t row, bool on);
    bool SetAllowModify(size_t row, bool on);
    bool TickDiscount(size_t row, bool on);
    // "Select all" of each list: every row the user may change takes the tick; the
    // allow-modify marks stay as they are.
    void TickAll(bool on);
    void TickAllDiscounts(bool on);

    bool ModifyRight() const { return modifyAuthOk_; }
    // May the group be edited or deleted: the modify right, and never a super-user group.
    bool MayEdit() const { return modifyAuthOk_ && sysDbOk_ && groupId_ > 0 && !superUser_; }
    // May the group be deleted: as MayEdit, and outside a super-user group only a group within
    // the user's own rights.
    bool MayDelete() const;
    // Saves the rows as a new group (newGroup) or as the loaded one; on success GroupId()
    // holds its key.
    bool Save(const QString& name, bool newGroup);
    bool Delete();
    // Starts a new group: no name, no ticks, the role shown (the first role when none is).
    void Clear();

private:
    void MarkGrantable();

    bool modifyAuthOk_;
    bool sysDbOk_ = false;
    std::vector<std::pair<long, QString>> roles_;
    std::vector<FunctionRow> functions_;
    std::vector<DiscountRow> discounts_;
    long roleId_ = 0;
    long groupId_ = 0;
    QString name_;
    bool superUser_ = false;
};

} // namespace staff
