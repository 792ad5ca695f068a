/*
 * Turns the comma-separated id list from rules::GetMenuId into named menu buttons and pages
 * through them. Load must run first: it fills menus_ and resets the page and the choice. The
 * paging methods then move page_ within PageCount, and Choose maps a touch on the shown page back
 * to a menu id.
 */
#include "orders/SelectMenuLogic.h"

#include "core/LangText.h"
#include "core/bas_common.h"
#include "rules/OrderMenus.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace qv::orders {

void SelectMenuLogic::Load(long serviceItemId)
{
    menus_.clear();
    page_ = 0;
    selected_ = 0;
    QString list;
    rules::GetMenuId(serviceItemId, list);
    if (list.isEmpty()) return;
    Params ids;
    QStringList marks;
    // One "?" is added for each id, so the marks and the bound values stay equal in number.
    for (const QString& id : list.split(u',')) {
        ids.emplace_back(static_cast<long long>(id.toLongLong()));
        marks << QStringLiteral("?");
    }
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id,MenuName FROM P_OrderMenu WHERE id IN (") + marks.join(u',') + u')',
                                  ids, QStringLiteral("frmSelectMenu"), QStringLiteral("Form_Load"));
    QHash<long, QString> names;
    for (const auto& row : rs.Rows()) names.insert(static_cast<long>(row[0].toInt()), row[1].toString());
    // The buttons follow the valid-menu order, not the order the names come back in.
    for (const auto& id : ids) {
        const long menuId = static_cast<long>(id.toInt());
        // An id with no row in P_OrderMenu gets no button.
        if (names.contains(menuId)) menus_.push_back({menuId, names.value(menuId)});
    }
}

QString SelectMenuLogic::Prompt() const { return bas_common::GetLangText(menus_.empty() ? 4215 : 4642); }

// Rounds up: 17 menus give (17 + 15) / 16 = 2 pages. An empty list still counts as one page.
int SelectMenuLogic::PageCount() const { return std::max(1, static_cast<int>((menus_.size() + kPerPage - 1) / kPerPage)); }

void SelectMenuLogic::NextPage()
{
    if (page_ + 1 < PageCount()) ++page_;
}

void SelectMenuLogic::PreviousPage()
{
    if (page_ > 0) --page_;
}

std::vector<SelectMenuLogic::MenuEntry> SelectMenuLogic::PageMenus() const
{
    const size_t first = static_cast<size_t>(page_) * kPerPage;
    const size_t last = std::min(menus_.size(), first + kPerPage);
    return first < last ? std::vector<MenuEntry>(menus_.begin() + static_cast<std::ptrdiff_t>(first),
                                                 menus_.begin() + static_cast<std::ptrdiff_t>(last))
                        : std::vector<MenuEntry>();
}

// An index outside the shown page returns 0 and leaves the earlier choice in place.
long SelectMenuLogic::Choose(int indexOnPage)
{
    const std::vector<MenuEntry> shown = PageMenus();
    if (indexOnPage < 0 || indexOnPage >= static_cast<int>(shown.size())) return 0;
    selected_ = shown[static_cast<size_t>(indexOnPage)].MenuId;
    return selected_;
}

} // namespace qv::orders
