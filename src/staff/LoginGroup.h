#pragma once
// Login groups with their rights and discounts, and the choice of group at login.
#include <QString>
#include <utility>
#include <vector>

namespace staff {

// Role ids are compared whole: "1" is in "1,2" but not in "11,21".
bool RoleListHas(const QString& roleIdList, long roleId);

// The function groups whose rights carry an allow-modify flag.
bool IsModifyGroup(const QString& functionGroupCode);

struct GrantedRight {
    long functionId = 0;
    bool allowModify = false;
    QString functionGroupCode; // the flag is kept only for the modify groups
};

struct LoginGroupEdit {
    long id = 0; // 0 for a new group; receives the key of a new one
    QString name;
    long roleId = 0;
    // The functions the screen listed for the role: the rights of these are replaced, the
    // group's rights to other functions stay.
    std::vector<long> listedFunctionIds;
    std::vector<GrantedRight> rights; // the ticked functions, top to bottom
    std::vector<long> discountIds;    // the ticked discounts
};

// Name required and unique; shows the message of the first failure.
bool ValidLoginGroup(const QString& name, long editedId);
// Writes the group, its rights and (outside system type 2) its discounts in one transaction.
bool SaveLoginGroup(LoginGroupEdit& group, long systemType);
// Clears the group from every employee slot and deletes it with its rights and discounts,
// in one transaction. An employee who held it first has his other groups moved up.
bool DeleteLoginGroup(long groupId);

// ---- discounts a group may give ----
// Whether the login-group screen edits the groups' discounts in this system type; where it
// does not, the discounts follow the groups' rights.
bool DiscountGrantsEdited(long systemType);
// A group gives discounts when it settles checks (ACCEPTPAY) or keeps the discounts (DISCOUNT).
bool GroupGivesDiscounts(long groupId);
// Where grants are not edited: a new discount to every group that gives discounts, and every
// discount to a group that has come to give them. Inside the caller's transaction; false
// when a write failed.
bool GrantToDiscountGivers(long discountId);
bool GrantEveryDiscount(long groupId);

bool IsSuperUserGroup(long groupId);
// True when the group gives nothing beyond what `ownGroupId` holds: every function it allows
// (with its allow-modify flag) and every discount is the own group's too. A super-user group
// is never within another group's rights.
bool GroupWithinRights(long groupId, long ownGroupId);
// May the logged-in user hand out this group (or change what it holds)? A super user may
// hand out any; anyone else only a group within his own login group's rights.
bool MayGrantGroup(long groupId);

// The groups to offer at login (id, name), from the employee's group ids; ids without a
// row (such as the 0 of an empty slot) give nothing and a group named twice is offered once.
std::vector<std::pair<long, QString>> LoginGroupChoices(const std::vector<long>& groupIds);

} // namespace staff
