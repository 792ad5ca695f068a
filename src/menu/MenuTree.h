#pragma once
// The touch menu without its screen: which entries of the menu table a user sees on a page,
// their enabled state, the closing entry, the way back up, and the rights test of an entry.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace MenuTree {

// One button of a menu page.
struct MenuEntry {
    long id = 0;     // 99 for the closing entry
    QString code;    // "BACK" or "EXIT" for the closing entry
    QString caption; // as shown: a group's caption ends with " +"
    double level = 0;
    double sortOrder = 0;
    long parent = 0; // parent of the page the entry is on
    bool bottom = false;
    bool checkAuth = false;
    QString picture; // bitmap name of the row; "back" or "EXIT" for the closing entry
    bool enabled = true;
};

// Sixteen buttons: up to fifteen entries and the closing entry.
constexpr int kMenuButtons = 16;

struct MenuPage {
    double level = 0;
    long parent = 0;
    QString title;
    bool showMain = false;          // level 0: the three main buttons instead of the page
    bool truncated = false;         // more rows than buttons; the user was told
    std::vector<MenuEntry> entries; // the closing entry last
};

// Role ids are compared whole: "1" is in "1,2" but not in "11,21".
bool RoleListHas(const QString& roleIdList, long roleId);
// Entries that settings switch off stay visible but disabled.
bool EntryEnabled(const QString& menuCode);
// Administrative and destructive codes are rights-tested whatever the menu row says.
const QStringList& ForcedRightsCodes();
bool RightsTestRequired(const QString& menuCode, bool isCheckAuth);

class MenuState {
public:
    // Builds the page of a level and parent for the logged-in user. Raises level 0 to 1 for a
    // user who may not choose between front desk and back office. The two captions are those
    // of the main buttons, the title of level 1.
    MenuPage ShowMenu(double& level, long& parent, const QString& frontDeskCaption, const QString& backOfficeCaption);
    // Level and parent of the page "back" on the entry leads to.
    void BackTarget(const MenuEntry& back, double& level, long& parent) const;

    bool Administrator() const { return admin_; }
    double LowestLevel() const { return lowest_; }

private:
    // The login whose menu is shown: the current one, or the last one while nobody is logged in.
    struct ShownFor {
        long sysRoleId = 0;
        QString roleCode;
        bool isSuperUser = false;
    };
    ShownFor shownFor_;
    bool admin_ = false;
    double lowest_ = 0;
};

// The rights test of a pressed bottom entry, then its action. For a dispatched code another
// user's authorisation lasts while the action runs and ends with it. False when refused.
bool RunBottomEntry(const QString& menuCode, bool isCheckAuth, const std::function<void()>& action);

} // namespace MenuTree
