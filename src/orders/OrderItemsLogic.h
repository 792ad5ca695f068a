#pragma once
// The order screen without its widgets: what it shows (menu header, category and item
// buttons, check header, grid and totals) and what every touch does to the check. One object
// per opening of the screen. The form wires its controls to it and redraws what a call
// changed (the version counters below).
#include "core/Currency.h"
#include "orders/OrderGrid.h"
#include "orders/OrderTypes.h"
#include "rules/RulesTypes.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace qv::orders {

// The header of the shown check.
struct CheckHeader {
    QString CheckSerial;
    QString MealPeriod;
    QString TableName;
    QString NumOfCovers;
    QString CustomerName;
};

class OrderItemsLogic {
    // The designer works on the screen's levels, buttons and categories.
    friend class MenuDesignLogic;

public:
    static constexpr int kLevels = 10; // menu levels kept; no deeper level is opened
    static constexpr int kCatButtons = 17;

    OrderItemsLogic();

    // ---- what the caller sets before the load ----
    void SetRequest(const OrderScreenRequest& request);
    long Mode() const { return mode_; }
    long ServiceItemId() const { return serviceItemId_; }
    long MenuId() const { return menuId_; }
    long CheckId() const { return checkId_; }
    long TableId() const { return tableId_; }
    // True when the exit found the check without lines and deleted it.
    bool NoItem() const { return noItem_; }

    // ---- opening and closing ----
    // Builds the screen for its mode: menu header, check and its lines, buttons.
    void Load();
    bool Loaded() const { return loaded_; }
    // The screen is going away: the interface language and the item-name language go back to
    // what they were when it loaded.
    void Unload();
    // Reads the header of the menu and the price formula of the screen's meal period.
    void GetMenuInfo(long menuId);
    // The activation offers the menu chooser: no menu shown and not a combined check.
    bool WantsMenuChooser() const;
    // A menu chosen in the chooser (0: none, nothing changes). True when it is shown now.
    bool ApplyChosenMenu(long menuId);
    // Leaves the screen: deletes a check left without lines, refuses an unpaid quick-service
    // check (3142) and unsent lines (3140). True when the screen may close.
    bool ExitOrderScreen();
    // Back to the check the screen was opened on (or last created on).
    void ShowHomeCheck();
    // A fresh quick-service check becomes the home check.
    bool OpenNewQSCheck();
    // The header of a dine-in check (serial, table, meal period, guests, customer) and its
    // closed and void marks; a check the header query does not find changes nothing.
    void ShowDineCheckInfo(long checkId);
    // The header of a quick-service check and its marks; cleared when the check is not found.
    void ShowQSCheckInfo(long checkId);
    // The window caption with the broadcast message appended (CR LF made blanks, at most 80
    // characters); the caption is unchanged while the message is empty.
    QString CaptionWithMessage(const QString& broadcast);

    // ---- state the form shows ----
    const MenuInfoRec& MenuInfo() const { return menuInfo_; }
    const CheckHeader& Header() const { return header_; }
    const QString& BaseCaption() const { return baseCaption_; }
    const QString& Caption() const { return caption_; }
    long HomeCheckId() const { return homeCheckId_; }
    long BookingId() const { return bookingId_; }
    int TableCheckCount() const { return tableCheckCount_; }
    int TableCheckPos() const { return tableCheckPos_; }
    long RegisterSessionId() const { return registerSessionId_; }
    bool CheckClosed() const { return checkClosed_; }
    bool CheckVoided() const { return checkVoided_; }
    bool Browsing() const { return browsing_; }
    bool Unsent() const { return unsent_; }
    bool Settled() const { return settled_; }
    void SetSettled(bool settled) { settled_ = settled; }
    const QString& QSCheckSerial() const { return qsCheckSerial_; }
    const QString& CombinedCaption() const { return combinedCaption_; }
    bool CheckCombined() const { return checkCombined_; }
    // The table a check's header shows: its table, and for a check combined from others the
    // tables it took in after the first ("12 + 14"), the combined caption only when it has none.
    QString TableCaption(long checkId, const QString& firstTable, bool combined) const;
    const QString& PayCaption() const { return payCaption_; }
    int ItemCols() const { return itemCols_; }
    int ItemRows() const { return itemRows_; }
    int ItemButtonCount() const { return itemCols_ * itemRows_; }
    int CatCols() const { return catCols_; }
    int CatRows() const { return catRows_; }
    long ItemNameLang() const { return itemNameLang_; }
    // Entry and line functions work only on an open check that exists.
    bool EntryEnabled() const;

    // ---- category and item buttons ----
    const std::vector<ButtonInfo>& ItemButtons() const { return itemButtons_; }
    const std::vector<ButtonInfo>& CatButtons() const { return catButtons_; }
    int CatPage() const { return catPage_; }
    int CurCatButton() const { return curCatButton_; }
    // The page arrow: "RIGHTARROW" on page 1, "LEFTARROW" on page 2.
    QString CatArrowIcon() const;
    int CurMenuLevel() const { return curMenuLevel_; }
    bool UpOneLevelEnabled() const { return curMenuLevel_ > 1; }
    QString MenuLine() const;
    void RefreshItemCat();
    void RefreshButtons();
    void ClickCategory(int index);
    void ClickCategoryArrow();
    void GoUpOneLevel();
    // The item-name language (0 first, 1 second) of captions, sub-item names and the grid.
    void ToggleItemLanguage();
    // Design mode: deletes the button shown (not another put in its place elsewhere since) and
    // every button below it.
    bool DeleteButton(int index);

    // ---- ordering ----
    void PressItem(int index);
    bool PutItemToList();
    // Writes the fixed sub-items of the item just written as lineId. setLineId is the set line
    // the item belongs to (0 outside a set). Called inside the caller's transaction.
    bool AddSubItem(long itemId, long lineId, double level, bool isSet, long setLineId);
    // The price of a manually priced item; -1 when cancelled. A set member asks nothing (0).
    Currency AskItemPrice(bool setMember);
    void ToggleStripItem();
    void ResetEntryState();
    void ResetEntry();
    const std::array<PathEntry, kLevels + 1>& LevelPath() const { return levelPath_; }
    const std::vector<ModifierPick>& ModifierPicks() const { return modifierPicks_; }
    long SetLineId() const { return setLineId_; }
    long SetLineItemId() const { return setLineItemId_; }
    bool InSetMeal() const { return inSetMeal_; }
    bool PageHasModifiers() const { return pageHasModifiers_; }
    int StripCount() const { return stripCount_; }
    int StripCapacity() const { return stripCapacity_; }

    // ---- food-code pad ----
    bool CodePadShown() const { return codePadShown_; }
    void ShowCodePad(bool shown) { codePadShown_ = shown; }
    const QString& CodeDisplay() const { return codeDisplay_; }
    // Keys 0-14 of the pad; captions by CodeKeyCaption.
    void CodeKey(int key);
    static QString CodeKeyCaption(int key);
    bool PutItemByCode(const QString& code);

    // ---- order grid ----
    const OrderGrid& Grid() const { return grid_; }
    int VisibleRows() const { return visibleRows_; }
    void SetVisibleRows(int rows) { visibleRows_ = rows < 1 ? 1 : rows; }
    // Refills the grid and the totals; with storeTotals also writes them to the check.
    bool RefreshOrderedItems(bool storeTotals);
    // The check's charges recomputed and its totals stored, then the grid refilled.
    bool RecalcCheck();
    void SelectRow(int row);
    void Navigate(int index);
    // List functions 0 and 1 (plus and minus one) for the selected row.
    bool LineFunctionsEnabled() const { return lineFunctionsEnabled_; }

    // ---- line operations ----
    void ChangeItemQuantity(double change);
    void EnterItemQuantity();
    void ChangePrice();
    void ItemDiscount();
    bool SetItemDiscount(const DiscountEntry& entry);
    void DeleteOrderLine();
    void PutKitchenComments(long commentId);
    // False when the selected line was sent to the kitchen (text 3133 in table order).
    bool CanChangeLine();

    // The formula of a discount choice: percent, fixed price or amount off; "" for another method.
    static QString DiscFormulaFor(long method, const Value& value);

    // Counters the form compares with what it drew last.
    unsigned ButtonsVersion() const { return buttonsVersion_; }
    unsigned CategoriesVersion() const { return catVersion_; }
    unsigned GridVersion() const { return gridVersion_; }
    unsigned HeaderVersion() const { return headerVersion_; }

private:
    // The function bar and the check-level work run on this screen's state.
    friend class OrderFunctions;

    struct LineRow; // a check line read by its id
    bool ReadLine(long lineId, LineRow& line);
    // The selected line read again; false when there is none, or (told, grid refilled) it is gone.
    bool SelectedLine(LineRow& line);
    long SelectedLineId() const;
    void LineGone();
    void ReadCheckState();
    void CheckNoLongerOpen();
    // Deletes the check with its lines, formulas and table links and brings its tables in step;
    // joins the caller's transaction.
    static bool DeleteCheckRows(long checkId, const QString& proc);
    void LoadCheckHeaderFromTable();
    void LoadQuickServiceCheck();
    void SelChange();
    void EnableLineFunctions();
    void AfterWrite(long selectLineId);
    // Runs work in one transaction while the check is still open; false, with nothing written
    // and the user told, otherwise. Work that refuses because its line changed at another
    // workstation sets *lineChanged: the user hears that and the list is read again.
    bool WriteOnOpenCheck(const QString& proc, const std::function<bool()>& work, const bool* lineChanged = nullptr);
    bool StoreTotals();
    // Changes the selected line's quantity by change, worked out from decidedOn (the quantity
    // read now when empty).
    void ChangeLineQuantity(double change, std::optional<double> decidedOn);
    bool ItemMergeTarget(long itemId, long parentId, Currency price, Currency adjustment, long& target);
    // Whether the line is a set line of the shown check that still takes members.
    bool LiveSetLine(long lineId, bool& live);
    // The set line is let go once no set meal is left on the levels below the one shown.
    void DropSetLineLeftBehind();
    bool WriteModifiers(bool isSet, long itemLineId, long setLineId);
    bool RaiseOrAddUnder(rules::CheckDtlRecord rec, bool isSet, long setLineId, long lineId, double addQty);
    void ClearAllButtons();
    void ClearButton(int index);
    void SetMenuCaption();
    bool AnyRestrictedButton() const;

    // properties
    long serviceItemId_ = 0;
    long mode_ = kModeTable;
    long menuId_ = 0;
    long checkId_ = 0;
    long tableId_ = 0;
    bool noItem_ = false;

    // screen state
    long homeCheckId_ = 0;
    bool browsing_ = false;
    bool checkClosed_ = false;
    bool checkVoided_ = false;
    bool checkCombined_ = false;
    QString qsCheckSerial_;
    long bookingId_ = 0;
    int tableCheckCount_ = 0;
    int tableCheckPos_ = 1;
    long registerSessionId_ = 0;
    bool unsent_ = false;
    bool settled_ = false;
    long savedLangIndex_ = 0;
    bool savedItemDescLang1_ = false;
    bool loaded_ = false;
    bool codePadShown_ = false;
    QString combinedCaption_;
    QString payCaption_;
    QString baseCaption_;
    QString caption_;
    long itemNameLang_ = 0;
    int catCols_ = 6, catRows_ = 3;
    int itemCols_ = 6, itemRows_ = 7;
    int catPage_ = 1;
    int curCatButton_ = 0;
    MenuInfoRec menuInfo_;
    CheckHeader header_;

    // buttons
    std::vector<ButtonInfo> itemButtons_;
    std::vector<ButtonInfo> catButtons_;

    // entry state
    std::array<ButtonInfo, kLevels + 1> levelButtons_{};
    std::array<PathEntry, kLevels + 1> levelPath_{};
    std::vector<ModifierPick> modifierPicks_;
    int curMenuLevel_ = 1;
    int clickedButton_ = -1;
    bool inSetMeal_ = false;
    bool pageHasModifiers_ = false;
    bool stripInUse_ = false;
    int stripTitleButton_ = -1;
    int stripCount_ = 0;
    int stripCapacity_ = 5;
    long setLineId_ = 0;
    long setLineItemId_ = 0;
    long selectLineId_ = 0;

    // code pad
    QString codeDisplay_;

    // grid
    OrderGrid grid_;
    int visibleRows_ = 12;
    bool lineFunctionsEnabled_ = false;

    unsigned buttonsVersion_ = 0;
    unsigned catVersion_ = 0;
    unsigned gridVersion_ = 0;
    unsigned headerVersion_ = 0;
};

} // namespace qv::orders
