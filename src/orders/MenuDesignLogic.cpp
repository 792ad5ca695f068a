/*
 * Changes an order menu from the order screen: its header, its category buttons and the tree of
 * item buttons below them. The button methods work on the screen's state through s_, take the
 * place to write from the shown category, parent and level, and then refresh the screen to show
 * what is stored. Other workstations may edit the same menu, so new buttons test their place
 * inside the transaction that writes them. ShowMenuHeader has to run before SaveSetupData, which
 * compares the stored header with its reading. Moves and copies are started first and written by a
 * later click.
 */
#include "orders/MenuDesignLogic.h"

#include "orders/OrderGrid.h"

#include "core/AmountText.h"
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "rules/TableColors.h"

#include <QStringList>
#include <map>

namespace qv::orders {

namespace {
using modSQLConv::SQLFalse;
using modSQLConv::SQLTrue;

const QString kModule = QStringLiteral("frmOrderItems");

void Tell(long textId, int style) { ui().ShowMsg(bas_common::GetLangText(textId), style, QString(), 0); }
QString Text(const Value& v) { return v.isNothing() ? QString() : v.toString(); }
long Long(const Value& v) { return v.isNothing() ? 0 : static_cast<long>(v.toInt()); }
// Ids start at 1, so anything lower means none and is stored as NULL, the form the IS NULL tests
// of the group and parent queries look for.
Value OrNull(long id) { return id >= 1 ? Value(id) : Value::null(); }
// Stores a day as its ISO text with midnight added; an invalid date becomes NULL instead of an
// empty text with a time behind it.
Value DateOrNull(const QDate& d)
{
    return d.isValid() ? Value(d.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")) : Value::null();
}
QString Amount(Currency c) { return qv::FormatAmount(c); }

bool Write(modDBRtn::Columns& c, const QString& table, const QString& proc)
{
    return modDBRtn::SaveRecord(c.insertSql(table), c.values, kModule, proc).ok();
}

// One row of a button's tree, read before a copy writes anything.
struct TreeRow {
    long id = 0, parent = 0;
    std::vector<Value> values; // ItemId, ButtonNo, ButtonText, ButtonText2, Price, Adjustment, ShowPriceMode,
                               // ButtonColor, PriceMethod, PriceFormula, IsSetMeal
};
// Lists the same columns in the same order as kTreeNames and TreeRow::values. The copies rely on
// the positions: 0 to 9 are taken over in a loop, with 1, ButtonNo, replaced for the top button,
// and 10, IsSetMeal, is decided apart.
const char* const kTreeColumns = "ItemId,ButtonNo,ButtonText,ButtonText2,Price,Adjustment,ShowPriceMode,ButtonColor,"
                                 "PriceMethod,PriceFormula,IsSetMeal";
const char* const kTreeNames[] = {"ItemId",        "ButtonNo",    "ButtonText",  "ButtonText2",  "Price",    "Adjustment",
                                  "ShowPriceMode", "ButtonColor", "PriceMethod", "PriceFormula", "IsSetMeal"};

} // namespace

MenuDesignLogic::MenuDesignLogic(OrderItemsLogic& screen) : s_(screen) {}

// ---- header ----

std::vector<std::pair<long, QString>> MenuDesignLogic::MealPeriods()
{
    // Key 0 stands for no meal period and is turned into NULL on saving. Only periods with status
    // A follow, so the period a menu already has may be absent from the list.
    std::vector<std::pair<long, QString>> list{{0, bas_common::GetLangText(3145)}};
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT service_item_id AS id,MealPeriodDesc AS sitem FROM qryServiceDtls WHERE rec_status='A'"
                       " AND service_item_id IS NOT NULL ORDER BY MealPeriodDesc"),
        {}, kModule, QStringLiteral("SetServiceCombo"));
    for (const auto& row : rs.Rows()) list.emplace_back(Long(row[0]), Text(row[1]));
    return list;
}

// Fills the panel from the menu the screen has loaded and also reads the stored header into
// shown_, the copy that SaveSetupData later compares to notice changes made elsewhere.
MenuHeaderEdit MenuDesignLogic::ShowMenuHeader()
{
    const MenuInfoRec& m = s_.MenuInfo();
    MenuHeaderEdit h;
    h.MenuName = m.MenuName;
    h.ServiceItemId = m.ServiceItemId;
    h.EffectiveFrom = QDate::fromString(m.EffectiveFrom, Qt::ISODate);
    h.EffectiveTo = QDate::fromString(m.EffectiveTo, Qt::ISODate);
    // The screen keeps the weekdays from Monday; the panel shows them from Sunday.
    h.Wkday[0] = m.Weekdays[6];
    // Monday, index 1, comes from Weekdays[0] and Saturday, index 6, from Weekdays[5].
    for (int i = 1; i < 7; ++i) h.Wkday[static_cast<size_t>(i)] = m.Weekdays[static_cast<size_t>(i - 1)];
    h.IsDefault = m.IsDefault;
    h.IsShowPrice = m.IsShowPrice;
    h.IsActive = m.MenuStatus.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
    shown_ = HeaderAsStored(s_.MenuId(), QStringLiteral("ShowMenuHeader"));
    return h;
}

// Turns the stored header into a list of texts, one for each column, so that two readings compare
// with a plain !=. An empty list means that the menu is gone or could not be read.
QStringList MenuDesignLogic::HeaderAsStored(long menuId, const QString& proc)
{
    // The default flag is left out: another designer's close takes it from this menu by the
    // default rule, and that must not cost this designer the rest of its header.
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT MenuName,ServiceItemId,isShowPrice,isEverySun,isEveryMon,isEveryTue,isEveryWed,isEveryThu,"
                       "isEveryFri,isEverySat,EffectiveFrom,EffectiveTo,MenuStatus FROM P_OrderMenu WHERE id=?"),
        {menuId}, kModule, proc);
    QStringList list;
    if (!rs.IsOpen() || rs.eof()) return list;
    // A NULL gets a marker text of its own, so that a change between NULL and an empty text still
    // counts as a difference.
    for (const Value& v : rs.Rows().front()) list << (v.isNothing() ? QStringLiteral("\x01") : v.toString());
    return list;
}

// Corrects the edited header itself and returns true when it did, so the caller knows that h no
// longer holds what was entered. An inactive default is the one combination refused.
bool MenuDesignLogic::CheckDefaultActive(MenuHeaderEdit& h)
{
    if (!h.IsDefault || h.IsActive) return false;
    Tell(3138, vbExclamation);
    h.IsActive = true;
    return true;
}

void MenuDesignLogic::ApplyShowPrice(bool on)
{
    // Changes only the loaded menu, so the buttons show the effect at once; the table gets the
    // flag with SaveSetupData.
    s_.menuInfo_.IsShowPrice = on;
    s_.RefreshButtons();
}

bool MenuDesignLogic::NameFreeForClose(const QString& name)
{
    if (!bas_common::CheckRequired(bas_common::GetLangText(3310), name)) return false;
    if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_OrderMenu WHERE MenuName=? AND id<>?"), {name, s_.MenuId()}, kModule,
                             QStringLiteral("Form_Unload"))) {
        Tell(3959, vbExclamation);
        return false;
    }
    return true;
}

// Writes the header and then repairs the default flags of the group it left and the group it is
// in, all in one transaction. False means that nothing was kept: wrong mode, a header changed
// elsewhere or a failed write.
bool MenuDesignLogic::SaveSetupData(const MenuHeaderEdit& h)
{
    if (s_.Mode() != kModeDesign) return false;
    const long menuId = s_.MenuId();
    const QString proc = QStringLiteral("SaveSetupData");
    // Only an active menu can be the default of its group.
    const bool isDefault = h.IsDefault && h.IsActive;
    bool changedElsewhere = false;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        // The group the menu leaves keeps a default as well.
        const Value was = bas_common::GetSingleValue(QStringLiteral("SELECT ServiceItemId FROM P_OrderMenu WHERE id=?"), {menuId},
                                                     kModule, proc);
        const long oldPeriod = was.isNothing() ? 0 : static_cast<long>(was.toInt());
        const QStringList stored = HeaderAsStored(menuId, proc);
        // The empty list is tested separately because shown_ may be empty too, after a failed
        // reading, and two empty lists would pass as unchanged.
        if (stored.isEmpty() || stored != shown_) {
            changedElsewhere = true;
            return false;
        }
        modDBRtn::Columns c;
        c.add("MenuName", h.MenuName);
        c.add("ServiceItemId", OrNull(h.ServiceItemId));
        c.addExpr("isDefault", isDefault ? SQLTrue() : SQLFalse());
        c.addExpr("isShowPrice", h.IsShowPrice ? SQLTrue() : SQLFalse());
        static const char* const days[] = {"isEverySun", "isEveryMon", "isEveryTue", "isEveryWed",
                                           "isEveryThu", "isEveryFri", "isEverySat"};
        for (size_t i = 0; i < 7; ++i) c.addExpr(days[i], h.Wkday[i] ? SQLTrue() : SQLFalse());
        c.add("EffectiveFrom", DateOrNull(h.EffectiveFrom));
        c.add("EffectiveTo", DateOrNull(h.EffectiveTo));
        c.add("MenuStatus", h.IsActive ? QStringLiteral("A") : QStringLiteral("I"));
        // The WHERE placeholder comes after those of the columns, so the id is added last.
        Params p = c.values;
        p.emplace_back(menuId);
        // The transaction holds the write lock from its start, so the header compared above
        // is still the stored one.
        const auto r = modDBRtn::SaveRecord(c.updateSql(QStringLiteral("P_OrderMenu"), QStringLiteral("id=?")), p, kModule, proc);
        if (!r.ok()) return false;
        if (r.rows == 0) {
            changedElsewhere = true;
            return false;
        }
        // Menus without a meal period form a group too. An = comparison never matches NULL in SQL,
        // so that group needs IS NULL and no parameter; paramsOf has to stay in step with this.
        const auto groupOf = [](long period) {
            return period >= 1 ? QStringLiteral("ServiceItemId=?") : QStringLiteral("ServiceItemId IS NULL");
        };
        const auto paramsOf = [](long period) { return period >= 1 ? Params{period} : Params{}; };
        const auto hasDefaultIn = [&](long period) {
            return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_OrderMenu WHERE ") + groupOf(period) +
                                            QStringLiteral(" AND isDefault<>0"),
                                        paramsOf(period), kModule, proc);
        };
        const long newPeriod = h.ServiceItemId >= 1 ? h.ServiceItemId : 0;
        // Runs after the header is written, so the menu no longer counts in its old group. Moving
        // the default of period 3 to period 5 leaves 3 without one, and its active menu with the
        // lowest id takes over; if it has no active menu, no row changes.
        if ((oldPeriod >= 1 ? oldPeriod : 0) != newPeriod && !hasDefaultIn(oldPeriod)) {
            // Its first active menu becomes the default, as a menu joining a group without
            // one does.
            Params op = paramsOf(oldPeriod);
            if (!modDBRtn::SaveRecord(QStringLiteral("UPDATE P_OrderMenu SET isDefault=") + SQLTrue() +
                                          QStringLiteral(",&s1 WHERE id=(SELECT id FROM P_OrderMenu WHERE ") +
                                          groupOf(oldPeriod) + QStringLiteral(" AND MenuStatus='A' ORDER BY id LIMIT 1)"),
                                      op, kModule, proc)
                     .ok())
                return false;
        }
        const QString group = groupOf(h.ServiceItemId);
        const Params gp = paramsOf(h.ServiceItemId);
        const bool hasDefault = hasDefaultIn(h.ServiceItemId);
        // An active menu in a group without a default becomes it even when the flag was not
        // ticked. An inactive one does not, so its group can remain without a default.
        if (!hasDefault && h.IsActive) {
            return modDBRtn::SaveRecord(QStringLiteral("UPDATE P_OrderMenu SET isDefault=") + SQLTrue() +
                                            QStringLiteral(",&s1 WHERE id=?"),
                                        {menuId}, kModule, proc)
                .ok();
        }
        // The flag written above makes hasDefault true for this menu as well; clearing it on the
        // others leaves the group with one default.
        if (hasDefault && isDefault) {
            Params up = gp;
            up.emplace_back(menuId);
            return modDBRtn::SaveRecord(QStringLiteral("UPDATE P_OrderMenu SET isDefault=") + SQLFalse() +
                                            QStringLiteral(",&s1 WHERE ") + group + QStringLiteral(" AND id<>?"),
                                        up, kModule, proc)
                .ok();
        }
        return true;
    });
    // Told only after the transaction has ended, so that the write lock is not held while the
    // message waits for the user.
    if (changedElsewhere) Tell(9121, vbExclamation);
    return ok;
}

// ---- buttons ----

long MenuDesignLogic::CategoryId() const
{
    // The Tag of the selected category button holds the category's key as text. Without a
    // selection, or with a Tag that is not a number, the result is 0, meaning no category.
    const int c = s_.curCatButton_;
    if (c < 0 || c >= static_cast<int>(s_.catButtons_.size())) return 0;
    return s_.catButtons_[static_cast<size_t>(c)].Tag.toLong();
}

// NextLevel stores the opened button at the index of the level it was on, so the parent of level 3
// is at index 2. Level 1 has no parent and gives 0.
long MenuDesignLogic::Parent() const
{
    return s_.curMenuLevel_ > 1 ? s_.levelButtons_[static_cast<size_t>(s_.curMenuLevel_ - 1)].ItemMenuId : 0;
}

const ButtonInfo* MenuDesignLogic::Button(int index) const
{
    if (index < 0 || index >= static_cast<int>(s_.itemButtons_.size())) return nullptr;
    return &s_.itemButtons_[static_cast<size_t>(index)];
}

// Tells whether a button can be written at this place, and leaves in placeGone_ why not: true when
// the category or parent is missing, false when another button is there. PlaceTaken reads it, so
// it has to follow this call. Run it inside the writing transaction, or the answer may be out of
// date by the write.
bool MenuDesignLogic::PlaceFree(int button, long catId, long parent, int level, long exceptId) const
{
    // The category or the parent button of the shown page may have been deleted at another
    // workstation: a button written there would hang below nothing and never show again, a
    // moved one with its whole tree.
    const QString proc = QStringLiteral("PlaceFree");
    placeGone_ = !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_ItemCatMenu WHERE Id=? AND MenuId=?"),
                                       {catId, s_.MenuId()}, kModule, proc) ||
                 (parent >= 1 && !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_ItemMenu WHERE id=? AND MenuId=?"),
                                                       {parent, s_.MenuId()}, kModule, proc));
    if (placeGone_) return false;
    QString sql =
        QStringLiteral("SELECT 1 FROM P_ItemMenu WHERE MenuId=? AND MenuLevel=? AND ButtonNo=? AND ItemCatId=? AND id<>?");
    // exceptId is the button being moved, which must not block its own place; 0 leaves nothing
    // out.
    Params p{s_.MenuId(), level, button, catId, exceptId};
    if (parent >= 1) {
        sql += QStringLiteral(" AND ParentId=?");
        p.emplace_back(parent);
    } else {
        sql += QStringLiteral(" AND (ParentId IS NULL OR ParentId=0)");
    }
    return !bas_common::RecFound(sql, p, kModule, proc);
}

// A lifted button is blanked on the screen only, so its place looks free while its row still holds
// it. Category, parent and level are compared too, because the same button number exists on other
// pages.
bool MenuDesignLogic::IsMoveSource(int button) const
{
    return moveItemMenuId_ >= 1 && button == moveItemIndex_ && moveCatOfItem_ == CategoryId() && moveParent_ == Parent() &&
           moveLevel_ == s_.curMenuLevel_;
}

// Reports a failed PlaceFree and shows the stored state. The category buttons are read again only
// when the category or parent has gone, and before the item buttons, which depend on the category.
void MenuDesignLogic::PlaceTaken()
{
    Tell(placeGone_ ? 95991 : 95998, vbExclamation);
    if (placeGone_) s_.RefreshItemCat();
    s_.RefreshButtons();
}

// Climbs from the parent of the shown level through ParentId. If button 10 holds 20 and 20 holds
// 30, then inside 30 the steps are 30, 20, 10, so 10 is found to contain this page. The limit of
// 64 steps ends the climb if stored parents form a circle.
bool MenuDesignLogic::InOwnTree(long buttonId) const
{
    // The shown level lies inside the button's tree when the button is one of its parents.
    for (long p = Parent(), guard = 0; p >= 1 && guard < 64; ++guard) {
        if (p == buttonId) return true;
        p = Long(bas_common::GetSingleValue(QStringLiteral("SELECT ParentId FROM P_ItemMenu WHERE id=?"), {p}, kModule,
                                            QStringLiteral("cmdItemClick")));
    }
    return false;
}

// An empty place offers typing a text or choosing an item. A button with text alone can be edited
// here, while one with an item has that item edited instead; modifiers, type P, have no next
// level.
ItemPopupState MenuDesignLogic::ItemPopup(int button) const
{
    ItemPopupState st;
    const ButtonInfo* b = Button(button);
    if (!b) return st;
    const bool free = b->Caption.isEmpty();
    st.NextLevel = !free && b->ItemType.compare(QLatin1String("P"), Qt::CaseInsensitive) != 0;
    st.Edit = free || b->ItemId == 0;
    st.SelectFoodItem = free;
    st.EditItem = !free && b->ItemId >= 1;
    st.ClearItem = st.DefinePrice = st.Move = st.Copy = !free;
    return st;
}

SelectItemsRequest MenuDesignLogic::SelectRequest() const
{
    SelectItemsRequest r;
    r.MenuId = s_.MenuId();
    r.MenuLevel = s_.curMenuLevel_;
    if (s_.curMenuLevel_ > 1) {
        const ButtonInfo& e = s_.levelButtons_[static_cast<size_t>(s_.curMenuLevel_ - 1)];
        r.ParentItemType = e.ItemType;
        r.CategoryId = e.CategoryId;
        // The buttons opened on the way down to this level.
        QStringList ids;
        // On level 3, after opening button 12 on level 1 and 40 on level 2, the list becomes
        // 12,40. Entries without a stored button are passed over, and 0 keeps the list from being
        // empty.
        for (int k = 1; k < s_.curMenuLevel_; ++k) {
            const long id = s_.levelButtons_[static_cast<size_t>(k)].ItemMenuId;
            if (id >= 1) ids << QString::number(id);
        }
        r.ParentIdList = ids.isEmpty() ? QStringLiteral("0") : ids.join(u',');
    }
    return r;
}

// Places the chosen items on consecutive buttons from start. All the places are checked before the
// first write, but each item then has a transaction of its own, so a failure at the third leaves
// the first two placed.
bool MenuDesignLogic::SetupFoodItemButton(int start, const QString& selectedIds)
{
    std::vector<long> items;
    for (const QString& part : selectedIds.split(u',', Qt::SkipEmptyParts)) {
        bool okNum = false;
        const long id = part.trimmed().toLong(&okNum);
        if (okNum && id >= 1) items.push_back(id);
    }
    if (items.empty() || !Button(start)) return false;
    if (IsMoveSource(start)) {
        Tell(3903, vbInformation);
        return false;
    }
    const int n = s_.ItemButtonCount();
    const long catId = CategoryId();
    const long parent = Parent();
    const int level = s_.curMenuLevel_;
    const ButtonInfo* first = Button(start);
    // A button that still holds an item makes way for the first one chosen.
    const bool replaceFirst = first->ItemId >= 1;
    for (size_t k = 0; k < items.size(); ++k) {
        // Three items from button 5 take 5, 6 and 7. The test for the last button comes first, as
        // Button gives nullptr beyond the list; only the first place may be occupied, and then
        // only by an item.
        const int b = start + static_cast<int>(k);
        // The bottom row of a page with modifiers is their selection strip: a button written
        // there never shows.
        if (b > n - 1 || (!(k == 0 && replaceFirst) && !Button(b)->Caption.isEmpty()) || Button(b)->Role == kRoleStrip) {
            Tell(4207, vbExclamation);
            return false;
        }
    }
    const QString proc = QStringLiteral("SetupFoodItemButton");
    for (size_t k = 0; k < items.size(); ++k) {
        const int b = start + static_cast<int>(k);
        Recordset rs = bas_common::OpenRecordset(
            QStringLiteral("SELECT ModifierGroupId,ItemType,defaultprice,ShowPriceMode FROM P_FoodItem WHERE id=?"), {items[k]},
            kModule, proc);
        if (!rs.IsOpen()) return false;
        // An item deleted since it was chosen is passed over; its place stays empty and the others
        // keep theirs.
        if (rs.eof()) continue;
        const QString type = Text(rs["ItemType"]);
        const long group = Long(rs["ModifierGroupId"]);
        const Value price = rs["defaultprice"];
        const Value mode = rs["ShowPriceMode"];
        // With 30 buttons in 6 columns, buttons 24 to 29 form the bottom row and refuse a
        // modifier.
        const bool isModifier = type.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0;
        // Not only the first: a modifier further on in the bottom row would turn the page
        // into a modifier page, whose strip hides itself and the buttons beside it.
        if (isModifier && b >= n - s_.itemCols_) {
            Tell(3892, vbInformation);
            s_.RefreshButtons();
            return false;
        }
        const bool setMeal = type.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 || s_.inSetMeal_;
        bool taken = false;
        // The item and its modifiers go together or not at all, and so does the button it
        // replaces: a refused or failed placing keeps the item that was there.
        const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
            // The old button goes first, because PlaceFree would still find it in this place.
            if (k == 0 && replaceFirst && !s_.DeleteButton(start)) return false;
            if (!PlaceFree(b, catId, parent, level)) {
                taken = true;
                return false;
            }
            const long key = modDBRtn::GetPk(QStringLiteral("P_ItemMenu"));
            if (key == 0) return false;
            modDBRtn::Columns c;
            c.add("id", key);
            c.add("MenuId", s_.MenuId());
            c.add("ItemId", items[k]);
            c.add("MenuLevel", level);
            c.add("ButtonNo", b);
            // A modifier carries its default price as the adjustment and any other item as the
            // price; the other column is 0. ShowPriceLabels picks its amount by the same split.
            c.add("Price", isModifier ? Value(0) : price);
            c.add("Adjustment", isModifier ? price : Value(0));
            c.add("ShowPriceMode", mode);
            c.add("ParentId", OrNull(parent));
            c.addExpr("IsSetMeal", setMeal ? SQLTrue() : SQLFalse());
            c.add("ItemCatId", catId);
            if (!Write(c, QStringLiteral("P_ItemMenu"), proc)) return false;
            if (group < 1) return true;
            Recordset mods = bas_common::OpenRecordset(
                QStringLiteral(
                    "SELECT m.ItemId,f.defaultprice,f.ShowPriceMode FROM P_Modifier m JOIN P_FoodItem f ON f.id=m.ItemId"
                    " WHERE m.ModifierGroupId=? ORDER BY m.Id"),
                {group}, kModule, proc);
            if (!mods.IsOpen()) return false;
            // The group's modifiers fill the level below from button 0, so three of them take 0, 1
            // and 2 under the new key.
            int j = 0;
            for (const auto& row : mods.Rows()) {
                const long k2 = modDBRtn::GetPk(QStringLiteral("P_ItemMenu"));
                if (k2 == 0) return false;
                modDBRtn::Columns m;
                m.add("id", k2);
                m.add("MenuId", s_.MenuId());
                m.add("ItemId", row[0]);
                m.add("MenuLevel", level + 1);
                m.add("ButtonNo", j++);
                // Priced by its adjustment, as a modifier placed on its own: a price here as
                // well was added to an amount of its own given later, charging both.
                m.add("Price", 0);
                m.add("Adjustment", row[1]);
                m.add("ShowPriceMode", row[2]);
                m.add("ParentId", key);
                m.addExpr("IsSetMeal", SQLFalse());
                m.add("ItemCatId", catId);
                if (!Write(m, QStringLiteral("P_ItemMenu"), proc)) return false;
            }
            return true;
        });
        if (taken) {
            PlaceTaken();
            return false;
        }
        if (!ok) {
            s_.RefreshButtons();
            return false;
        }
    }
    s_.RefreshButtons();
    return true;
}

bool MenuDesignLogic::EditButtonText(int button, const QString& t1, const QString& t2)
{
    const ButtonInfo* b = Button(button);
    if (!b) return false;
    const QString proc = QStringLiteral("mnuEditClick");
    bool ok = false;
    // An empty place gets a new button that has texts but no item; otherwise only the texts of the
    // stored button change, and neither place nor item is touched.
    if (b->Caption.isEmpty()) {
        if (IsMoveSource(button)) {
            Tell(3903, vbInformation);
            return false;
        }
        bool taken = false;
        ok = bas_common::RunInTransaction(kModule, proc, [&] {
            if (!PlaceFree(button, CategoryId(), Parent(), s_.curMenuLevel_)) {
                taken = true;
                return false;
            }
            const long key = modDBRtn::GetPk(QStringLiteral("P_ItemMenu"));
            if (key == 0) return false;
            modDBRtn::Columns c;
            c.add("id", key);
            c.add("MenuId", s_.MenuId());
            c.add("ButtonNo", button);
            c.add("ButtonText", t1);
            c.add("ButtonText2", t2);
            c.add("MenuLevel", s_.curMenuLevel_);
            c.add("ItemCatId", CategoryId());
            c.add("ParentId", OrNull(Parent()));
            return Write(c, QStringLiteral("P_ItemMenu"), proc);
        });
        if (taken) {
            PlaceTaken();
            return false;
        }
    } else {
        ok = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_ItemMenu SET ButtonText=?,ButtonText2=?,&s1 WHERE id=?"),
                                  {t1, t2, b->ItemMenuId}, kModule, proc)
                 .ok();
    }
    s_.RefreshButtons();
    return ok;
}

bool MenuDesignLogic::EditCategoryText(const QString& t1, const QString& t2)
{
    const int cur = s_.curCatButton_;
    if (cur < 0 || cur >= static_cast<int>(s_.catButtons_.size())) return false;
    const QString proc = QStringLiteral("mnuEditClick");
    bool ok = false;
    bool taken = false;
    bool menuGone = false;
    // Both tests are needed: a stored category with an empty caption still has a key and must be
    // updated, not written a second time.
    if (s_.catButtons_[static_cast<size_t>(cur)].Caption.isEmpty() && CategoryId() == 0) {
        ok = bas_common::RunInTransaction(kModule, proc, [&] {
            // A category written for a menu deleted at another workstation would take every
            // button placed in it afterwards with it, and a later menu given that key would
            // show them all.
            if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_OrderMenu WHERE id=?"), {s_.MenuId()}, kModule, proc)) {
                menuGone = true;
                return false;
            }
            // A category another workstation put here since the page was read would be hidden
            // behind the new one, with all its buttons.
            if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_ItemCatMenu WHERE MenuId=? AND ButtonNo=? AND PageNo=?"),
                                     {s_.MenuId(), cur, s_.catPage_}, kModule, proc)) {
                taken = true;
                return false;
            }
            const long key = modDBRtn::GetPk(QStringLiteral("P_ItemCatMenu"), QStringLiteral("Id"));
            if (key == 0) return false;
            modDBRtn::Columns c;
            c.add("Id", key);
            c.add("MenuId", s_.MenuId());
            c.add("ButtonText", t1);
            c.add("ButtonText2", t2);
            c.add("ButtonNo", cur);
            c.add("PageNo", s_.catPage_);
            return Write(c, QStringLiteral("P_ItemCatMenu"), proc);
        });
    } else {
        ok = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_ItemCatMenu SET ButtonText=?,ButtonText2=?,PageNo=?,&s1 WHERE Id=?"),
                                  {t1, t2, s_.catPage_, CategoryId()}, kModule, proc)
                 .ok();
    }
    if (taken) Tell(95998, vbExclamation);
    if (menuGone) Tell(9121, vbExclamation);
    s_.RefreshItemCat();
    s_.RefreshButtons();
    return ok;
}

bool MenuDesignLogic::SetButtonColour(int button, long colour)
{
    const ButtonInfo* b = Button(button);
    if (!b || colour == 0) return false;
    const bool ok = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_ItemMenu SET ButtonColor=?,&s1 WHERE id=?"),
                                         {colour, b->ItemMenuId}, kModule, QStringLiteral("mnuButtonColorClick"))
                        .ok();
    s_.RefreshButtons();
    return ok;
}

bool MenuDesignLogic::ClearButtonColour(int button)
{
    const ButtonInfo* b = Button(button);
    if (!b) return false;
    const bool ok = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_ItemMenu SET ButtonColor=NULL,&s1 WHERE id=?"), {b->ItemMenuId},
                                         kModule, QStringLiteral("mnuButtonColorClick"))
                        .ok();
    s_.RefreshButtons();
    return ok;
}

bool MenuDesignLogic::ClearItem(int button)
{
    if (button < 0) return false;
    const ButtonInfo* b = Button(button);
    // Kept from before the delete, to tell a button that arrived from another workstation from the
    // one the user saw.
    const long shown = b ? b->ItemMenuId : 0;
    const bool ok = s_.DeleteButton(button);
    s_.RefreshButtons();
    // Another workstation's button in that place stays, and the user is shown it.
    const ButtonInfo* now = Button(button);
    if (ok && shown >= 1 && now && now->ItemMenuId >= 1 && now->ItemMenuId != shown) {
        Tell(95998, vbExclamation);
        return false;
    }
    return ok;
}

bool MenuDesignLogic::ClearCategory()
{
    const long c = CategoryId();
    if (c < 1) return false;
    // The category goes with its buttons: left behind they would show under a later category
    // that takes a reused place.
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("mnuClearItemCatClick"), [&] {
        // The lower levels go too, since buttons further down carry the same ItemCatId as the top
        // ones.
        return modDBRtn::DeleteRecord(QStringLiteral("P_ItemMenu"), QStringLiteral("MenuId=? AND ItemCatId=?"),
                                      {s_.MenuId(), c}) == 0 &&
               modDBRtn::DeleteRecord(QStringLiteral("P_ItemCatMenu"), QStringLiteral("Id=?"), {c}) == 0;
    });
    s_.RefreshItemCat();
    s_.RefreshButtons();
    return ok;
}

MenuPriceRequest MenuDesignLogic::PriceRequest(int button, long headerServiceItemId) const
{
    MenuPriceRequest r;
    const ButtonInfo* b = Button(button);
    r.ItemMenuId = b ? b->ItemMenuId : 0;
    r.IsPreference = s_.pageHasModifiers_;
    r.IsSetMeal = s_.inSetMeal_;
    r.ServiceItemId = headerServiceItemId;
    return r;
}

long MenuDesignLogic::EditItemId(int button) const
{
    const ButtonInfo* b = Button(button);
    return b && b->ItemMenuId >= 1 ? b->ItemId : 0;
}

bool MenuDesignLogic::NextLevel(int button)
{
    const ButtonInfo* pb = Button(button);
    if (!pb || pb->Caption.isEmpty()) return false;
    const ButtonInfo r = *pb;
    // On a modifier page, and for the done button, the click is only recorded in the path and the
    // level stays.
    const bool deeper = !s_.pageHasModifiers_ && r.Role != kRoleDone;
    // Tested before anything is stored, as the arrays below are indexed by level and a refused
    // click must leave the path unchanged.
    if (deeper && s_.curMenuLevel_ >= OrderItemsLogic::kLevels) {
        Tell(95997, vbInformation);
        return false;
    }
    auto path = [&r](PathEntry& e) {
        e = PathEntry();
        e.ItemMenuId = r.ItemMenuId;
        e.ItemId = r.ItemId;
        e.ItemType = r.ItemType;
        e.Text1 = r.Text1;
    };
    path(s_.levelPath_[static_cast<size_t>(s_.curMenuLevel_)]);
    s_.inSetMeal_ = r.IsSetMeal;
    // Has to use the level before it rises: from level 1 the button goes to index 1, and on level
    // 2 Parent looks there.
    s_.levelButtons_[static_cast<size_t>(s_.curMenuLevel_)] = r;
    if (deeper) ++s_.curMenuLevel_;
    path(s_.levelPath_[static_cast<size_t>(s_.curMenuLevel_)]);
    s_.RefreshButtons();
    return true;
}

// ---- moving and copying ----

void MenuDesignLogic::StartMove(int button)
{
    // Lifting a button changes only the screen. Its row keeps the old place until CompleteOnButton
    // writes the new one, so giving up needs no more than EndItemMoveCopy and a refresh.
    const ButtonInfo* b = Button(button);
    if (!b || b->Caption.isEmpty()) return;
    // One pending command at a time: a new one ends the one before.
    EndItemMoveCopy();
    // Brings back a button that an earlier move had blanked, and rewrites the list, so b is
    // fetched again.
    s_.RefreshButtons();
    b = Button(button);
    moveItemIndex_ = button;
    moveItemMenuId_ = b->ItemMenuId;
    moveCatOfItem_ = CategoryId();
    moveParent_ = Parent();
    moveLevel_ = s_.curMenuLevel_;
    s_.ClearButton(button);
    ++s_.buttonsVersion_;
}

void MenuDesignLogic::StartCopy(int button)
{
    const ButtonInfo* b = Button(button);
    if (!b || b->Caption.isEmpty()) return;
    const long id = b->ItemMenuId;
    // Only a pending move has blanked a button, so only then is a refresh needed to show it again.
    if (moveItemMenuId_ >= 0) {
        EndItemMoveCopy();
        s_.RefreshButtons();
    }
    EndItemMoveCopy();
    copyItemMenuId_ = id;
}

void MenuDesignLogic::StartCatMove()
{
    const int cur = s_.curCatButton_;
    const long id = CategoryId();
    if (id < 1) return;
    moveCatIndex_ = cur;
    moveCatId_ = id;
    ButtonInfo& c = s_.catButtons_[static_cast<size_t>(cur)];
    // Makes the place look empty, so that ClickCategory accepts it and the category can be put
    // back; the table is unchanged until then.
    c.Caption.clear();
    c.Tag = QStringLiteral("0");
    ++s_.catVersion_;
}

// A value of -1 means nothing pending. The noted category, parent and level may stay, as
// IsMoveSource tests the id first. Nothing is redrawn here, so callers refresh when a lifted
// button has to reappear.
void MenuDesignLogic::EndItemMoveCopy()
{
    moveItemIndex_ = -1;
    moveItemMenuId_ = -1;
    copyItemMenuId_ = -1;
}

void MenuDesignLogic::EndCatMove()
{
    moveCatIndex_ = -1;
    moveCatId_ = -1;
}

long MenuDesignLogic::PendingTextId() const
{
    if (copyItemMenuId_ >= 0) return 3952;
    if (moveItemMenuId_ >= 0 || moveCatId_ >= 1) return 3890;
    return 0;
}

// Ends a pending move or copy when target is an empty place. The tests before the transaction
// return false and leave the command pending, so another button can be tried; once the transaction
// has run, the command ends whether it worked or not.
bool MenuDesignLogic::CompleteOnButton(int target)
{
    s_.RefreshItemCat();
    if (moveItemMenuId_ < 0 && copyItemMenuId_ < 0) return false;
    const ButtonInfo* r = Button(target);
    if (!r) return false;
    // The empty page of a category button without a category (or of one cleared elsewhere) is
    // no place for a button, as its pop-up is not offered there either: the command stays
    // pending.
    if (CategoryId() < 1) {
        s_.RefreshButtons();
        return false;
    }
    // An item button other than a set meal is refused with a message, while other filled buttons
    // go on to the silent return below, which leaves the click to the caller.
    if (!r->ItemType.isEmpty() && r->ItemType.compare(QLatin1String("C"), Qt::CaseInsensitive) != 0) {
        Tell(3903, vbInformation);
        return false;
    }
    if (copyItemMenuId_ >= 0 && copyItemMenuId_ == r->ItemMenuId) {
        Tell(3906, vbInformation);
        return false;
    }
    if (!r->Caption.isEmpty()) return false;
    const long source = copyItemMenuId_ >= 0 ? copyItemMenuId_ : moveItemMenuId_;
    // A modifier in the bottom row would make the page a modifier page, whose selection strip
    // there hides it and every button beside it.
    if (target >= s_.ItemButtonCount() - s_.itemCols_ &&
        Text(bas_common::GetSingleValue(
                 QStringLiteral("SELECT f.ItemType FROM P_ItemMenu m JOIN P_FoodItem f ON f.id=m.ItemId WHERE m.id=?"), {source},
                 kModule, QStringLiteral("cmdItemClick")))
                .compare(QLatin1String("P"), Qt::CaseInsensitive) == 0) {
        Tell(3892, vbInformation);
        return false;
    }
    // A button cannot go into its own tree: it would hang below itself.
    if (InOwnTree(source)) {
        Tell(3903, vbInformation);
        return false;
    }
    const long catId = CategoryId();
    const long parent = Parent();
    const int level = s_.curMenuLevel_;
    const QString proc = QStringLiteral("cmdItemClick");
    bool taken = false;
    bool sourceGone = false;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        // A move leaves its own row out of the test, so a button can be put back where it was
        // lifted; a copy has no row yet and passes 0.
        if (!PlaceFree(target, catId, parent, level, copyItemMenuId_ >= 0 ? 0 : moveItemMenuId_)) {
            taken = true;
            return false;
        }
        if (copyItemMenuId_ >= 0) {
            // The replacement puts m. before each column name. It is needed because P_FoodItem has
            // columns of the same name, ShowPriceMode among them, which the join would make
            // ambiguous.
            Recordset rs = bas_common::OpenRecordset(
                QStringLiteral("SELECT m.%1,f.ItemType FROM P_ItemMenu m LEFT JOIN P_FoodItem f ON f.id=m.ItemId WHERE m.id=?")
                    .arg(QString::fromLatin1(kTreeColumns).replace(u',', QStringLiteral(",m."))),
                {copyItemMenuId_}, kModule, proc);
            if (!rs.IsOpen()) return false;
            if (rs.eof()) {
                sourceGone = true;
                return false;
            }
            const long key = modDBRtn::GetPk(QStringLiteral("P_ItemMenu"));
            if (key == 0) return false;
            modDBRtn::Columns c;
            c.add("id", key);
            c.add("MenuId", s_.MenuId());
            for (int i = 0; i < 10; ++i) c.add(kTreeNames[i], i == 1 ? Value(target) : rs[kTreeNames[i]]);
            const bool setMeal = s_.inSetMeal_ || Text(rs["ItemType"]).compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
            c.addExpr("IsSetMeal", setMeal ? SQLTrue() : SQLFalse());
            c.add("MenuLevel", level);
            c.add("ParentId", OrNull(parent));
            c.add("ItemCatId", catId);
            if (!Write(c, QStringLiteral("P_ItemMenu"), proc)) return false;
            return SyncMenuLevel(copyItemMenuId_, key, level);
        }
        // The button is a set-meal member where it now stands, as a placed or copied one is:
        // a member moved out of its set kept selling at its member price (mostly nothing), and
        // an item moved into a set at its full price on top of the set's.
        const bool setMeal =
            s_.inSetMeal_ ||
            Text(bas_common::GetSingleValue(
                     QStringLiteral("SELECT f.ItemType FROM P_ItemMenu m JOIN P_FoodItem f ON f.id=m.ItemId WHERE m.id=?"),
                     {moveItemMenuId_}, kModule, proc))
                    .compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
        const auto moved = modDBRtn::SaveRecord(
            QStringLiteral("UPDATE P_ItemMenu SET ButtonNo=?,ParentId=?,MenuLevel=?,ItemCatId=?,IsSetMeal=") +
                (setMeal ? SQLTrue() : SQLFalse()) + QStringLiteral(",&s1 WHERE id=?"),
            {target, OrNull(parent), level, catId, moveItemMenuId_}, kModule, proc);
        if (!moved.ok()) return false;
        if (moved.rows == 0) {
            sourceGone = true;
            return false;
        }
        // The buttons below still carry the old level and category and have to follow.
        return RelevelSubButtons(moveItemMenuId_, level);
    });
    // Done for failures too: the refresh then shows a lifted button in its old place again.
    EndItemMoveCopy();
    // A button cleared at another workstation since it was lifted: nothing arrives, and the
    // user is told so rather than left to wonder.
    if (sourceGone) Tell(39001, vbExclamation);
    if (taken)
        PlaceTaken();
    else
        s_.RefreshButtons();
    return ok;
}

bool MenuDesignLogic::SyncMenuLevel(long source, long newParent, int level)
{
    const QString proc = QStringLiteral("SyncMenuLevel");
    // The whole tree first, parents before children.
    std::vector<TreeRow> tree;
    // Goes down one level at a time, which gives the order the second loop needs to find each
    // parent's new key; the limit of 64 levels ends the walk if stored parents form a circle.
    std::vector<long> frontier{source};
    for (size_t guard = 0; !frontier.empty() && guard < 64; ++guard) {
        std::vector<long> next;
        for (long parent : frontier) {
            Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id,%1 FROM P_ItemMenu WHERE ParentId=? ORDER BY id")
                                                         .arg(QString::fromLatin1(kTreeColumns)),
                                                     {parent}, kModule, proc);
            if (!rs.IsOpen()) return false;
            for (const auto& row : rs.Rows()) {
                TreeRow t;
                t.id = Long(row[0]);
                t.parent = parent;
                t.values.assign(row.begin() + 1, row.end());
                tree.push_back(t);
                next.push_back(t.id);
            }
        }
        frontier = std::move(next);
    }
    // If source 10 was copied as 50 on level 2, its child 20 finds 50 and 2 here, is written below
    // 50 on level 3, and its own new key is entered for the children of 20.
    std::map<long, std::pair<long, int>> placed{{source, {newParent, level}}}; // old id -> new id, level
    for (const TreeRow& t : tree) {
        const auto up = placed.find(t.parent);
        if (up == placed.end()) return false;
        const long key = modDBRtn::GetPk(QStringLiteral("P_ItemMenu"));
        if (key == 0) return false;
        modDBRtn::Columns c;
        c.add("id", key);
        c.add("MenuId", s_.MenuId());
        for (int i = 0; i < 10; ++i) c.add(kTreeNames[i], t.values[static_cast<size_t>(i)]);
        // Set-meal members stay members wherever their set goes.
        const bool setMeal = s_.inSetMeal_ || t.values[10].toBool();
        c.addExpr("IsSetMeal", setMeal ? SQLTrue() : SQLFalse());
        c.add("MenuLevel", up->second.second + 1);
        c.add("ParentId", OrNull(up->second.first));
        c.add("ItemCatId", CategoryId());
        if (!Write(c, QStringLiteral("P_ItemMenu"), proc)) return false;
        placed[t.id] = {key, up->second.second + 1};
    }
    return true;
}

// Gives everything below a moved button its new level and category; the parent ids stay as they
// are. For a button now on level 3 the children get 4 and theirs 5. PlaceFree looks buttons up by
// both values, so a stale one would hide that a place is taken.
bool MenuDesignLogic::RelevelSubButtons(long button, int level)
{
    const QString proc = QStringLiteral("SyncMenuLevel");
    std::vector<long> frontier{button};
    for (int l = level; !frontier.empty() && l < level + 64; ++l) {
        std::vector<long> next;
        for (long parent : frontier) {
            Recordset rs =
                bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_ItemMenu WHERE ParentId=?"), {parent}, kModule, proc);
            if (!rs.IsOpen()) return false;
            if (rs.Rows().empty()) continue;
            if (!modDBRtn::SaveRecord(QStringLiteral("UPDATE P_ItemMenu SET MenuLevel=?,ItemCatId=?,&s1 WHERE ParentId=?"),
                                      {l + 1, CategoryId(), parent}, kModule, proc)
                     .ok())
                return false;
            for (const auto& row : rs.Rows()) next.push_back(Long(row[0]));
        }
        frontier = std::move(next);
    }
    return true;
}

void MenuDesignLogic::ClickCategory(int index)
{
    if (index < 0 || index >= static_cast<int>(s_.catButtons_.size())) return;
    // A filled place just opens its category and leaves the move pending.
    if (moveCatId_ >= 1 && s_.catButtons_[static_cast<size_t>(index)].Caption.isEmpty()) {
        // The place is taken when another workstation filled it since the page was read.
        const bool free = !bas_common::RecFound(
            QStringLiteral("SELECT 1 FROM P_ItemCatMenu WHERE MenuId=? AND ButtonNo=? AND PageNo=? AND Id<>?"),
            {s_.MenuId(), index, s_.catPage_, moveCatId_}, kModule, QStringLiteral("cmdItemClick"));
        if (free)
            modDBRtn::SaveRecord(QStringLiteral("UPDATE P_ItemCatMenu SET ButtonNo=?,PageNo=?,&s1 WHERE Id=?"),
                                 {index, s_.catPage_, moveCatId_}, kModule, QStringLiteral("cmdItemClick"));
        else
            Tell(95998, vbExclamation);
        // The move ends also when the place was taken, and has to be started again.
        EndCatMove();
    }
    s_.ClickCategory(index);
}

// ---- button information panel ----

PriceLabels MenuDesignLogic::ShowPriceLabels(int button) const
{
    PriceLabels l;
    const ButtonInfo* b = Button(button);
    if (!b || b->Text1.isEmpty()) return l;
    l.Shown = true;
    l.AdjShown = true;
    if (s_.inSetMeal_) {
        l.AdjCaption = bas_common::GetLangText(3160);
        const Currency a = b->Adjustment;
        // The sign is put in front by hand: 2 becomes plus and the formatted 2, -2 becomes minus
        // and the formatted 2, and zero is a bare 0.
        l.Amount = a > Currency() ? u'+' + Amount(a) : a == Currency() ? QStringLiteral("0") : u'-' + Amount(-a);
        return l;
    }
    const QString mode = b->ShowPriceMode.toUpper();
    if (b->PriceMethod != 0) {
        if (mode.isEmpty() || mode == QLatin1String("A") || mode == QLatin1String("M") || mode == QLatin1String("AM")) {
            l.ModeShown = true;
            l.PriceMode = rules::GetMenuStatusName(mode.isEmpty() ? QStringLiteral("A") : mode);
            l.AskQty = b->IsAskQuantity ? bas_common::GetLangText(3891) : QString();
            l.AdjCaption = mode == QLatin1String("A") ? bas_common::GetLangText(3769) : QString();
        }
    } else {
        l.AdjCaption = bas_common::GetLangText(3285);
    }
    const Currency m = b->ItemType.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0 ? b->Adjustment : b->Price;
    // Takes back the true set above when there is no amount over 0, so a free or negative price
    // shows no figure.
    l.AdjShown = m > Currency();
    if (l.AdjShown) l.Amount = Amount(m);
    return l;
}

// Lists the items assigned to itemId in the order of their link rows. A missing quantity becomes
// an empty text, not 0; the join leaves out links whose item no longer exists.
std::vector<AssignedItem> MenuDesignLogic::AssignedItems(long itemId)
{
    std::vector<AssignedItem> list;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT a.id,a.itemlevel,a.ItemType,a.descriptionLang1,b.SubItemQuantity FROM P_FoodItem a"
                       " JOIN P_ItemSubItem b ON a.id=b.SubItemId WHERE b.ItemId=? ORDER BY b.id"),
        {itemId}, kModule, QStringLiteral("ShowAutoAssignedItems"));
    for (const auto& row : rs.Rows())
        list.push_back({Long(row[0]), rules::GetItemTypeName(Text(row[2])), Text(row[3]),
                        row[4].isNothing() ? QString() : PlainNumber(row[4].toDouble())});
    return list;
}

} // namespace qv::orders
