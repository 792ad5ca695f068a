#pragma once
// The menu chooser without its widgets: the order menus valid now for a meal period, in the
// order the choice of the valid menu gives them (defaults first), sixteen to a page.
#include <QString>
#include <vector>

namespace qv::orders {

class SelectMenuLogic {
public:
    static constexpr int kPerPage = 16;

    struct MenuEntry {
        long MenuId = 0;
        QString MenuName;
    };

    // Reads the menus valid now for the meal period (0: every meal period).
    void Load(long serviceItemId);
    bool NoMenu() const { return menus_.empty(); }
    // Text 4215 when no menu is valid, else 4642.
    QString Prompt() const;
    const std::vector<MenuEntry>& Menus() const { return menus_; }

    int Page() const { return page_; }
    int PageCount() const;
    void NextPage();
    void PreviousPage();
    // The menus of the shown page, at most kPerPage.
    std::vector<MenuEntry> PageMenus() const;
    // A touch on button i of the shown page: that menu is chosen. 0 when there is none.
    long Choose(int indexOnPage);
    long MenuIdSelected() const { return selected_; }

private:
    std::vector<MenuEntry> menus_;
    int page_ = 0;
    long selected_ = 0;
};

} // namespace qv::orders
