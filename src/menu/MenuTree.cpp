/*
 * Builds the pages of the main menu from p_SysMenu and guards the actions behind its entries.
 * ShowMenu selects the rows for a level, parent and role and closes the page with a BACK or EXIT
 * entry. It leaves admin_ and lowest_ in the MenuState, and BackTarget reads them, so a page must
 * have been built before its BACK entry is resolved. RunBottomEntry then decides which rights test
 * a pressed entry needs before its action runs.
 */
#include "menu/MenuTree.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "menu/CommonRoutines.h"
#include "staff/LoginGroup.h"

namespace MenuTree {

namespace {
const QString kModule = QStringLiteral("frmSysMenu");
}

bool RoleListHas(const QString& roleIdList, long roleId) { return staff::RoleListHas(roleIdList, roleId); }

// Sets only the enabled flag: ShowMenu keeps a disabled entry on the page. The settings are read
// anew for each entry, so a change shows when the next page is built.
bool EntryEnabled(const QString& code)
{
    const auto& s = qv::g();
    if (code == QLatin1String("INETRESV") || code == QLatin1String("INETMGR") || code == QLatin1String("INETULDATA"))
        return s.gInternetEnable;
    if (code == QLatin1String("DAYCLOSE") || code == QLatin1String("RVDAYCLOSE")) return s.gManualDayClose;
    if (code == QLatin1String("PERIODCLOS")) return s.gManualPeriodClose;
    if (code == QLatin1String("KITCHEN")) return s.gEnableKitchenSystem;
    // The test is inverted: the entry is enabled only while table sharing is not allowed.
    if (code == QLatin1String("DSWAITLIST")) return !s.gAllowTableSharing;
    // The set-up of the charges stays within reach while the site charges them, whatever the
    // settings show: what the checks are charged can always be looked at and mended.
    if (code == QLatin1String("AUTOEXTRA"))
        return s.gShowExtra || bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_MealPeriodItem WHERE formula_id>0 LIMIT 1"),
                                                    {}, kModule, QStringLiteral("EntryEnabled"));
    // The setting is tested first, so the query runs only when it is off. One surcharge with
    // rec_status 'A' is then enough to keep the entry enabled.
    if (code == QLatin1String("SURCHARGE"))
        return s.gShowSurcharge || bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Surcharge WHERE rec_status='A' LIMIT 1"),
                                                        {}, kModule, QStringLiteral("EntryEnabled"));
    return true;
}

// These codes are tested for rights even where the IsCheckAuth column of their menu row is off, so
// editing the table cannot lift the test.
const QStringList& ForcedRightsCodes()
{
    static const QStringList codes{QStringLiteral("BACKUPDB"),   QStringLiteral("RESTOREDB"),  QStringLiteral("PURGEDATA"),
                                   QStringLiteral("COMPACTDB"),  QStringLiteral("DBLOCATION"), QStringLiteral("MNTEMP"),
                                   QStringLiteral("MNTLOGINGP"), QStringLiteral("SETTINGS"),   QStringLiteral("MGTCONN")};
    return codes;
}

// With isCheckAuth false, BACKUPDB still needs the test and CUSTOMER does not; with it true, both
// do.
bool RightsTestRequired(const QString& code, bool isCheckAuth) { return isCheckAuth || ForcedRightsCodes().contains(code); }

// Both level and parent are changed for the caller: level 0 becomes 1 for a role that may not see
// the top page, and parent becomes 0 on the top page. The values returned are the ones the page
// was built with.
MenuPage MenuState::ShowMenu(double& level, long& parent, const QString& frontDeskCaption, const QString& backOfficeCaption)
{
    const auto& s = qv::g();
    // After a log-off (by hand, idle or a cancelled change of login) the menu stays the one of
    // the last login, whose entries test the rights of whoever presses them: built for nobody it
    // would hold no entry at all, not even the change of login, and only Exit would be left.
    if (s.gLoginEmployeeId != 0) shownFor_ = {s.gSysRoleId, s.gRoleCode, s.gIsSuperUser};
    const long roleId = shownFor_.sysRoleId;
    const bool superUser = shownFor_.isSuperUser;
    MenuPage page;
    QString sql = QStringLiteral("SELECT id,MenuCode,MenuLevel,ParentId,SortOrder,RoleIDList,IsBottom,IsCheckAuth,MenuPicture "
                                 "FROM p_SysMenu WHERE isActive<>0 AND MenuMode IS NOT NULL");
    qv::Params params;
    // The language change exists only where the program runs in several languages.
    if (s.gLanguageVersion != 1) sql += QStringLiteral(" AND MenuCode<>'CHGSYSLANG'");
    admin_ = roleId == 1 || superUser;
    // For a superuser lowest_ keeps its earlier value. That has no effect, because admin_ is then
    // true and overrides both tests of lowest_.
    if (!superUser) {
        if (shownFor_.roleCode != QLatin1String("MANAGER")) {
            if (level == 0) level = 1;
            lowest_ = 1;
        } else {
            lowest_ = 0;
        }
    }
    sql += QStringLiteral(" AND MenuLevel=?");
    params.push_back(level);
    if (level == 0) {
        page.title = bas_common::GetLangText(3012);
        parent = 0;
        page.showMain = true;
    } else if (level == 1) {
        page.title = s.gMainButtonMode == 1 ? backOfficeCaption : frontDeskCaption;
    } else {
        const QString parentCode =
            bas_common::GetSingleValue(QStringLiteral("SELECT MenuCode FROM p_SysMenu WHERE isActive<>0 AND id=?"), {parent},
                                       kModule, QStringLiteral("ShowMenu"), false, s.gSysConn.get())
                .toString();
        page.title = bas_common::GetMenuDescription(parentCode);
        // With parent 0 the filter is left out, and the page lists the entries of this level under
        // every parent.
        if (parent > 0) {
            sql += QStringLiteral(" AND ParentId=?");
            params.push_back(parent);
        }
    }
    // Only an administrator's page is narrowed by the button mode: a row with mode 'AB' shows in
    // mode 1 and not in the others. Other users get the rows of both sides together.
    if (level != 0 && admin_)
        sql += s.gMainButtonMode == 1 ? QStringLiteral(" AND MenuMode IN ('B','AB','A')")
                                      : QStringLiteral(" AND MenuMode IN ('F','AF','A')");
    sql += QStringLiteral(" ORDER BY ParentId,SortOrder");
    page.level = level;
    page.parent = parent;

    qv::Recordset rs =
        bas_common::OpenRecordset(sql, params, kModule, QStringLiteral("ShowMenu"), bas_common::adLockReadOnly, s.gSysConn.get());
    // If the query fails to open, the page still gets its closing entry below, so the user can
    // leave it.
    if (rs.IsOpen()) {
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            if (!superUser && !RoleListHas(rs["RoleIDList"].toString(), roleId)) continue;
            // One button is kept free for the closing entry. The test follows the role filter, so
            // the message appears only when a further row that this role may see does not fit.
            if (static_cast<int>(page.entries.size()) == kMenuButtons - 1) {
                page.truncated = true;
                qv::ui().ShowMsg(bas_common::GetLangText(4789), qv::vbInformation, QString(), 0);
                break;
            }
            MenuEntry e;
            e.id = static_cast<long>(rs["id"].toInt());
            e.code = rs["MenuCode"].toString();
            e.level = rs["MenuLevel"].toDouble();
            e.sortOrder = rs["SortOrder"].toDouble();
            e.parent = parent;
            e.bottom = rs["IsBottom"].toBool();
            e.checkAuth = rs["IsCheckAuth"].toBool();
            e.picture = rs["MenuPicture"].toString().trimmed();
            e.enabled = EntryEnabled(e.code);
            e.caption = bas_common::GetMenuDescription(e.code);
            // The mark shows that the entry leads to another menu level and is not a function
            // itself.
            if (!e.bottom) e.caption += QStringLiteral(" +");
            page.entries.push_back(std::move(e));
        }
    }
    MenuEntry close;
    close.id = 99;
    close.level = level;
    close.parent = parent;
    close.bottom = true;
    // EXIT belongs to level 0 and to the lowest level of a user who is not an administrator. With
    // lowest_ 1 such a user gets EXIT on level 1 and BACK on level 2; a MANAGER, with lowest_ 0,
    // gets BACK on level 1.
    if (level != 0 && (level != lowest_ || admin_)) {
        close.code = QStringLiteral("BACK");
        close.caption = QStringLiteral("<-- ") + s.gLangCap3131;
        close.picture = QStringLiteral("back");
    } else {
        close.code = QStringLiteral("EXIT");
        close.caption = bas_common::GetLangText(3000);
        close.picture = QStringLiteral("EXIT");
    }
    page.entries.push_back(std::move(close));
    return page;
}

void MenuState::BackTarget(const MenuEntry& back, double& level, long& parent) const
{
    level = back.level - 1;
    // Going back from level 2 with lowest_ 1 gives level 1 and parent 0 without a query, as that
    // is this user's first page. Otherwise the parent is looked up: back.parent is the row whose
    // submenu is open, and its ParentId is the page above.
    if (!admin_ && lowest_ + 1 == back.level) {
        parent = 0;
        return;
    }
    const auto& s = qv::g();
    parent =
        static_cast<long>(bas_common::GetSingleValue(QStringLiteral("SELECT ParentId FROM p_SysMenu WHERE id=?"), {back.parent},
                                                     kModule, QStringLiteral("cmdMenuButtonClick"), false, s.gSysConn.get())
                              .toInt());
}

// True means the action was run, not that it succeeded; false means the rights test refused it and
// the action was not called.
bool RunBottomEntry(const QString& code, bool isCheckAuth, const std::function<void()>& action)
{
    if (code == QLatin1String("BACK") || !RightsTestRequired(code, isCheckAuth)) {
        action();
        return true;
    }
    // A change of user or language changes the login state itself: the test alone, no
    // authorisation held across it.
    if (code == QLatin1String("CHANGLOGIN") || code == QLatin1String("CHGSYSLANG")) {
        if (!CommonRoutines::MenuAuthOk(code, true, true)) return false;
        action();
        return true;
    }
    // The authorisation must be a named local: it lasts until the function returns and so covers
    // action(), whereas a temporary would end before the action starts.
    CommonRoutines::AuthorisedAction auth(CommonRoutines::AuthorisedAction::Kind::Menu, code, true, true);
    if (!auth) return false;
    action();
    return true;
}

} // namespace MenuTree
