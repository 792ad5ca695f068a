#pragma once
// The menu designer without its widgets: the order screen in design mode edits the header of
// one order menu and places, edits, moves and copies its buttons. Every button action writes
// at once; the header is written when the designer closes. The dialogs (item picker, price,
// texts, colour) are the form's: it asks them and hands their answers in here.
#include "core/Currency.h"
#include "orders/OrderItemsLogic.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>
#include <vector>

namespace qv::orders {

// What the header panel edits. Weekdays from Sunday to Saturday, as the panel shows them.
struct MenuHeaderEdit {
    QString MenuName;
    long ServiceItemId = 0; // 0: every meal period
    QDate EffectiveFrom;    // null: no date
    QDate EffectiveTo;
    std::array<bool, 7> Wkday{};
    bool IsDefault = false;
    bool IsActive = true;
    bool IsShowPrice = false;
};

// What the item picker is opened with.
struct SelectItemsRequest {
    long MenuId = 0;
    int MenuLevel = 1;
    QString ParentItemType;
    QString ParentIdList = QStringLiteral("0");
    long CategoryId = 0;
};

// What the price dialog is opened with.
struct MenuPriceRequest {
    long ItemMenuId = 0;
    bool IsSetMeal = false;
    bool IsPreference = false;
    long ServiceItemId = 0;
};

// Which entries of the item button's pop-up are offered.
struct ItemPopupState {
    bool NextLevel = false, Edit = false, SelectFoodItem = false, ButtonColor = true, ClearButtonColor = true, EditItem = false,
         ClearItem = false, DefinePrice = false, Move = false, Copy = false;
};

// The price labels of the button information panel.
struct PriceLabels {
    bool Shown = false;     // lblSetupPrice, lbpPriceAdj and lbpPriceMode at all
    bool AdjShown = false;  // lbpPriceAdj
    QString AdjCaption;     // lbpPriceAdj
    bool ModeShown = false; // lbpPriceMode and lblPriceMode
    QString PriceMode;      // lblPriceMode
    QString AskQty;         // lblAskQty
    QString Amount;         // lblSetupPrice
};

// One fixed sub-item of the focused button's item.
struct AssignedItem {
    long Id = 0;
    QString Type, Name, Quantity;
};

class MenuDesignLogic {
public:
    explicit MenuDesignLogic(OrderItemsLogic& screen);

    // ---- header ----
    // The meal periods the header offers: entry 0 (text 3145, id 0) stands for none.
    static std::vector<std::pair<long, QString>> MealPeriods();
    // The shown menu's header as the panel shows it; remembers when the row was last written.
    MenuHeaderEdit ShowMenuHeader();
    // A default menu is always active: true when Active had to be ticked again (text 3138 told).
    static bool CheckDefaultActive(MenuHeaderEdit& header);
    // Show price applies to the buttons at once, before anything is saved.
    void ApplyShowPrice(bool on);
    // The close's name test: blank (340) or used by another menu (3959) keeps the designer open.
    bool NameFreeForClose(const QString& name);
    // Writes the header and applies the default rule, in one transaction. A header changed at
    // another workstation since it was shown is refused (9121) and nothing is written.
    bool SaveSetupData(const MenuHeaderEdit& header);

    // ---- buttons ----
    // The selected category's key (0: an empty category button).
    long CategoryId() const;
    // A right click on an item button opens the pop-up only under a category.
    bool ItemPopupAllowed() const { return CategoryId() > 0; }
    ItemPopupState ItemPopup(int button) const;
    SelectItemsRequest SelectRequest() const;
    // Places the chosen items (ids joined by ",") from button `start` on, each with the
    // modifiers of its group one level below. False when refused or a write failed.
    bool SetupFoodItemButton(int start, const QString& selectedIds);
    bool EditButtonText(int button, const QString& text1, const QString& text2);
    bool EditCategoryText(const QString& text1, const QString& text2);
    // colour: the stored value (red in the low byte); 0 changes nothing.
    bool SetButtonColour(int button, long colour);
    bool ClearButtonColour(int button);
    // False (told) when another workstation has put another button in its place meanwhile.
    bool ClearItem(int button);
    // Deletes the selected category with its buttons.
    bool ClearCategory();
    MenuPriceRequest PriceRequest(int button, long headerServiceItemId) const;
    // The item maintenance is offered only for a button with a food item.
    long EditItemId(int button) const;
    // Opens the button's sub-level; false (told) below the tenth level.
    bool NextLevel(int button);

    // ---- moving and copying ----
    void StartMove(int button);
    void StartCopy(int button);
    void StartCatMove();
    // A click on an item button in design mode: completes a pending move or copy there.
    // True when something was written.
    bool CompleteOnButton(int target);
    // A click on a category button in design mode: drops a pending category move on an empty
    // button, then shows the category.
    void ClickCategory(int index);
    void EndItemMoveCopy();
    void EndCatMove();
    long MoveItemMenuId() const { return moveItemMenuId_; }
    long CopyItemMenuId() const { return copyItemMenuId_; }
    long MoveCatId() const { return moveCatId_; }
    // The status text of a pending command: 3890 move, 3952 copy, 0 none.
    long PendingTextId() const;
    // Copies the child rows of `source` under `newParent`, level by level below `level`.
    // Reads the whole tree first, so a copy never meets its own new rows. Inside the caller's
    // transaction.
    bool SyncMenuLevel(long source, long newParent, int level);
    // Level and category of every row below `button`.
    bool RelevelSubButtons(long button, int level);

    // ---- button information panel ----
    PriceLabels ShowPriceLabels(int button) const;
    static std::vector<AssignedItem> AssignedItems(long itemId);

private:
    long Parent() const;
    const ButtonInfo* Button(int index) const;
    bool PlaceFree(int button, long catId, long parent, int level, long exceptId = 0) const;
    bool InOwnTree(long buttonId) const;
    void PlaceTaken();
    // The button shown is the place a pending move started from (same page, level and
    // parent, not merely the same number).
    bool IsMoveSource(int button) const;

    // The shown menu's header columns as stored, to find a change made elsewhere.
    static QStringList HeaderAsStored(long menuId, const QString& proc);

    OrderItemsLogic& s_;
    QStringList shown_;
    long moveItemIndex_ = -1;
    long moveItemMenuId_ = -1;
    long moveCatOfItem_ = 0;
    long moveParent_ = 0;
    int moveLevel_ = 0;
    long copyItemMenuId_ = -1;
    long moveCatIndex_ = -1;
    long moveCatId_ = -1;
    // The last PlaceFree found the shown page's category or parent button deleted.
    mutable bool placeGone_ = false;
};

} // namespace qv::orders
