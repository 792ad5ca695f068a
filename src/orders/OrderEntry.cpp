// Ordering: a press on an item button descends a level, records a choice or writes the pending
// chain with its fixed sub-items and chosen modifiers; the food-code pad orders one item. Every
// write, with the merge tests before it and the check's recalculation after it, is one
// transaction on an open check: a failure leaves the check, the chain and the picks as they were.
#include "core/AppState.h"
#include "core/CommonCaptions.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "orders/OrderItemsLogic.h"
#include "rules/CheckLines.h"
#include "rules/OrderMenus.h"
#include "rules/Stock.h"
#include "rules/Totals.h"

#include <algorithm>
#include <utility>

namespace qv::orders {

namespace {

const QString kModule = QStringLiteral("frmOrderItems");

bool Is(const QString& type, const char* code) { return type.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; }
bool IsFoodOrDrink(const QString& type) { return Is(type, "F") || Is(type, "B"); }
bool IsOrderable(const QString& type) { return IsFoodOrDrink(type) || Is(type, "C"); }

bool CheckIsOpen(long checkId, const QString& proc)
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Check WHERE id=? AND CheckStatus='O'"), {checkId}, kModule, proc);
}

} // namespace

bool OrderItemsLogic::LiveSetLine(long lineId, bool& live)
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT 1 FROM P_CheckDtls WHERE id=? AND CheckId=? AND ItemType='C' AND OrderItemStatus<>'V'"),
        {lineId, checkId_}, kModule, QStringLiteral("PutItemToList"));
    if (!rs.IsOpen()) return false;
    live = !rs.eof();
    return true;
}

void OrderItemsLogic::DropSetLineLeftBehind()
{
    // Left by the done or the up button, a set's page no longer takes members: the same set
    // meal pressed again is the next guest's set, not more of the first one, which took its
    // members uncharged.
    for (int k = 1; k < curMenuLevel_ && k <= kLevels; ++k) {
        const PathEntry& e = levelPath_[static_cast<size_t>(k)];
        if (e.ItemId != 0 && Is(e.ItemType, "C")) return;
    }
    setLineId_ = 0;
    setLineItemId_ = 0;
}

void OrderItemsLogic::ResetEntryState()
{
    selectLineId_ = 0;
    curMenuLevel_ = 1;
    stripCount_ = 0;
    setLineId_ = 0;
    setLineItemId_ = 0;
    clickedButton_ = -1;
    stripInUse_ = false;
    pageHasModifiers_ = false;
    inSetMeal_ = false;
    // The strip holds as many choices as it shows.
    stripCapacity_ = itemCols_ - 1;
    stripTitleButton_ = -1;
    modifierPicks_.assign(static_cast<size_t>(stripCapacity_), ModifierPick());
    levelPath_.fill(PathEntry());
}

void OrderItemsLogic::ResetEntry()
{
    ResetEntryState();
    RefreshButtons();
}

Currency OrderItemsLogic::AskItemPrice(bool setMember)
{
    // A set member's line carries no price of its own.
    if (setMember) return Currency();
    IUserInteraction::NumPadRequest req;
    req.allowDecimal = true;
    req.maxLength = 4;
    req.displayPrompt = bas_common::GetLangText(3728);
    req.allowZero = true;
    req.allowNegative = true;
    req.maxDecimal = 1;
    req.password = false;
    req.allowEmpty = false;
    QString entered;
    if (!ui().NumPadEntry(req, entered)) return Currency::fromUnits(-1);
    return Currency::parse(entered.trimmed()).value_or(Currency::fromUnits(-1));
}

void OrderItemsLogic::ToggleStripItem()
{
    if (clickedButton_ < 0) return;
    const ButtonInfo k = itemButtons_[static_cast<size_t>(clickedButton_)];
    const int first = ItemButtonCount() - itemCols_;
    const bool modifier = Is(k.ItemType, "P");
    // A chosen modifier is taken out again, even when the strip is full.
    for (int j = 0; j < stripCapacity_; ++j) {
        ButtonInfo& cell = itemButtons_[static_cast<size_t>(first + j)];
        if (cell.ItemId != 0 && cell.ItemId == k.ItemId) {
            cell.Caption.clear();
            cell.BackColour = kColourLightBlue;
            cell.ItemId = 0;
            for (auto& pick : modifierPicks_)
                if (pick.ItemId == k.ItemId) pick = ModifierPick();
            // A set's member taken out of the strip is no longer the one waiting: it went to
            // the kitchen all the same with the next press of the done button.
            if (!modifier) {
                PathEntry& waiting = levelPath_[static_cast<size_t>(curMenuLevel_)];
                if (waiting.ItemId == k.ItemId) waiting.ItemId = 0;
                stripTitleButton_ = -1;
            }
            --stripCount_;
            ++buttonsVersion_;
            return;
        }
    }
    // One member of a set waits at a time, the one chosen last: it takes the cell of the one
    // before, which showed as chosen though only the last went to the kitchen.
    if (!modifier)
        for (int j = 0; j < stripCapacity_; ++j) {
            ButtonInfo& cell = itemButtons_[static_cast<size_t>(first + j)];
            if (cell.ItemId == 0 || Is(cell.ItemType, "P")) continue;
            cell.Caption = k.Caption;
            cell.ItemId = k.ItemId;
            cell.ItemType = k.ItemType;
            if (inSetMeal_) stripTitleButton_ = clickedButton_;
            ++buttonsVersion_;
            return;
        }
    if (stripCount_ >= stripCapacity_) {
        // Refused a cell, the choice is not ordered either: the press recorded it already.
        for (auto& pick : modifierPicks_)
            if (pick.ItemId == k.ItemId) pick = ModifierPick();
        if (!modifier) {
            PathEntry& waiting = levelPath_[static_cast<size_t>(curMenuLevel_)];
            if (waiting.ItemId == k.ItemId) waiting.ItemId = 0;
        }
        ui().ShowMsg(bas_common::GetLangText(3132).replace(QStringLiteral("%s1"), QString::number(stripCapacity_)), vbInformation,
                     QString(), 0);
        return;
    }
    int free = 0;
    for (int j = 0; j < stripCapacity_; ++j)
        if (itemButtons_[static_cast<size_t>(first + j)].Caption.isEmpty()) {
            free = j;
            break;
        }
    // A modifier's pick takes the place of its cell, which is emptied with it. The strip also
    // shows the set member chosen, which has no pick: a pick left in the place before, when
    // the modifier was taken out again, went to the kitchen and onto the bill, and the one
    // the user kept was dropped in its stead.
    if (free < static_cast<int>(modifierPicks_.size()))
        for (size_t j = 0; j < modifierPicks_.size(); ++j)
            if (static_cast<int>(j) != free && modifierPicks_[j].ItemId == k.ItemId) {
                std::swap(modifierPicks_[j], modifierPicks_[static_cast<size_t>(free)]);
                break;
            }
    stripInUse_ = true;
    if (inSetMeal_ && !modifier) stripTitleButton_ = clickedButton_;
    ButtonInfo& cell = itemButtons_[static_cast<size_t>(first + free)];
    cell.Caption = k.Caption;
    cell.BackColour = kColourWhite;
    cell.ItemId = k.ItemId;
    cell.ItemType = k.ItemType;
    ++stripCount_;
    ++buttonsVersion_;
}

void OrderItemsLogic::PressItem(int index)
{
    if (mode_ == kModeDesign || !EntryEnabled()) return;
    if (index < 0 || index >= ItemButtonCount()) return;
    const ButtonInfo b = itemButtons_[static_cast<size_t>(index)];
    if (b.Caption.isEmpty() || !b.Enabled) return;
    clickedButton_ = index;
    const int level = curMenuLevel_;
    levelButtons_[static_cast<size_t>(level)] = b;

    const bool group = b.Role == kRoleItem && b.ItemId == 0;
    if (!group) {
        inSetMeal_ = b.IsSetMeal;
        if (Is(b.ItemType, "P")) pageHasModifiers_ = true;
        if (b.Role == kRoleDone) {
            // A failed write keeps the level, the chain and the picks for another try.
            if (!PutItemToList()) return;
            stripCount_ = 0;
            stripInUse_ = false;
            curMenuLevel_ = std::max(1, curMenuLevel_ - 1);
            for (int k = curMenuLevel_; k <= kLevels; ++k) levelPath_[static_cast<size_t>(k)].ItemId = 0;
            DropSetLineLeftBehind();
            RefreshButtons();
            if (curMenuLevel_ == 1) ResetEntryState();
            return;
        }
        if (Is(b.ItemType, "P")) {
            // A modifier picked already keeps its one place, wherever that is.
            const bool picked = std::any_of(modifierPicks_.begin(), modifierPicks_.end(),
                                            [&](const ModifierPick& p) { return p.ItemId == b.ItemId; });
            auto free =
                std::find_if(modifierPicks_.begin(), modifierPicks_.end(), [](const ModifierPick& p) { return p.ItemId == 0; });
            if (!picked && free != modifierPicks_.end()) {
                free->ItemId = b.ItemId;
                free->Text1 = b.Text1;
                free->Price = b.Price + b.Adjustment;
            }
        } else {
            if (Is(b.ItemType, "C")) {
                inSetMeal_ = true;
                stripInUse_ = false;
            }
            PathEntry& e = levelPath_[static_cast<size_t>(level)];
            e.ItemMenuId = b.ItemMenuId;
            e.ItemId = b.ItemId;
            e.Text1 = b.Text1;
            e.ItemType = b.ItemType;
            e.Adjustment = b.Adjustment;
            e.CategoryId = b.CategoryId;
            e.IsAskQuantity = b.IsAskQuantity;
            e.ShowPriceMode = b.ShowPriceMode;
            double q = 1;
            if (b.IsAskQuantity) {
                q = rules::AskQuantity(b.UnitName);
                if (q == -1) {
                    e.ItemId = 0;
                    return;
                }
            }
            // Pending items are refused here as on the food-code pad.
            if (IsOrderable(b.ItemType) && !rules::FoodAvailable(b.ItemId, q)) {
                e.ItemId = 0;
                return;
            }
            const bool setMember = b.IsSetMeal && !Is(b.ItemType, "C");
            const QString priceMode = b.ShowPriceMode.toUpper();
            if (b.PriceMethod == 0 || (b.PriceMethod == 1 && priceMode == QLatin1String("A"))) {
                e.Price = b.Price;
            } else if (b.PriceMethod == 1 && priceMode == QLatin1String("M")) {
                const Currency price = AskItemPrice(setMember);
                if (price == Currency::fromUnits(-1)) {
                    e.ItemId = 0;
                    return;
                }
                e.Price = price;
            } else {
                // The button shows no price for it, and an earlier choice's price is not its.
                e.Price = Currency();
            }
            e.Quantity = q;
        }
    }

    if (b.Role == kRoleItem) {
        // No level deeper than the ten the screen keeps is opened.
        const bool hasChildren =
            curMenuLevel_ < kLevels && bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_ItemMenu WHERE ParentId=?"),
                                                            {b.ItemMenuId}, QString(), QString());
        if (hasChildren) {
            ++curMenuLevel_;
            RefreshButtons();
        } else {
            if (Is(b.ItemType, "P")) pageHasModifiers_ = true;
            if (pageHasModifiers_) ToggleStripItem();
            if (!pageHasModifiers_ && !PutItemToList()) return;
        }
    }
    if (curMenuLevel_ == 1) ResetEntryState();
}

bool OrderItemsLogic::ItemMergeTarget(long itemId, long parentId, Currency price, Currency adjustment, long& target)
{
    // An unprinted line of the item with nothing hung under it that would change its meaning
    // (a modifier or an instruction), at the price the item is ordered at: a soup whose price
    // was changed to nothing took every soup ordered after it free.
    const QString proc = QStringLiteral("PutItemToList");
    QString sql = QStringLiteral("SELECT d.id FROM P_CheckDtls d WHERE d.CheckId=? AND d.ItemId=? AND d.Printed=0"
                                 " AND d.OrderItemStatus<>'V' AND ROUND(d.Price,4)=ROUND(?,4)"
                                 " AND ROUND(d.Adjustment,4)=ROUND(?,4) AND ");
    Params p{checkId_, itemId, price, adjustment};
    if (parentId > 0) {
        // A member of the set, not the same item hung under another member (its fixed sub-item
        // or modifier): joined to that one, the item chosen went off the check with the member.
        sql += QStringLiteral("d.ParentId=? AND d.SubParentId IS NULL");
        p.emplace_back(parentId);
    } else {
        // Most lines of every check have no parent: the check's own lines are the ones to search.
        sql += QStringLiteral("+d.ParentId IS NULL");
    }
    sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM P_CheckDtls c WHERE c.ParentId=d.id AND c.ItemType IN ('P','I'))"
                          " AND NOT EXISTS (SELECT 1 FROM P_CheckDtls c WHERE c.SubParentId=d.id AND c.ItemType IN ('P','I'))"
                          " ORDER BY d.id LIMIT 1");
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, proc);
    if (!rs.IsOpen()) return false;
    target = rs.eof() ? 0 : static_cast<long>(rs[0].toInt());
    return true;
}

bool OrderItemsLogic::RaiseOrAddUnder(rules::CheckDtlRecord rec, bool isSet, long setLineId, long lineId, double addQty)
{
    // Outside a set the line is the parent; inside, the set line is, and the line the sub-parent.
    QString where;
    Params p;
    if (isSet) {
        rec.ParentId = setLineId;
        rec.SubParentId = lineId;
        where = QStringLiteral("ParentId=? AND SubParentId=?");
        p = {setLineId, lineId};
    } else {
        rec.ParentId = lineId;
        rec.SubParentId = 0;
        where = QStringLiteral("ParentId=?");
        p = {lineId};
    }
    p.emplace_back(checkId_);
    p.emplace_back(rec.ItemId);
    // The same item under the same line takes the quantity instead of a second line.
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_CheckDtls WHERE ") + where +
                                                 QStringLiteral(" AND CheckId=? AND ItemId=? AND ItemType<>'C'"
                                                                " AND OrderItemStatus<>'V' ORDER BY id LIMIT 1"),
                                             p, kModule, QStringLiteral("AddSubItem"));
    if (!rs.IsOpen()) return false;
    if (!rs.eof()) return rules::UpdateCheckQty(static_cast<long>(rs[0].toInt()), rec.ItemId, addQty);
    rec.Quantity = addQty;
    return rules::NewCheckDtl(rec) > 0;
}

bool OrderItemsLogic::AddSubItem(long itemId, long lineId, double level, bool isSet, long setLineId)
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT a.SubItemId,b.DescriptionLang1,b.DescriptionLang2,b.ItemType,a.SubItemQuantity"
                       " FROM P_ItemSubItem a JOIN P_FoodItem b ON a.SubItemId=b.id WHERE a.ItemId=? ORDER BY a.id"),
        {itemId}, kModule, QStringLiteral("AddSubItem"));
    if (!rs.IsOpen()) return false;
    for (const auto& row : rs.Rows()) {
        rules::CheckDtlRecord rec;
        rec.IsSet = isSet;
        rec.CheckId = checkId_;
        rec.ItemId = static_cast<long>(row[0].toInt());
        rec.ItemName = itemNameLang_ != 0 ? bas_common::NVL(row[2], row[1]).toString() : row[1].toString();
        rec.ItemType = row[3].toString();
        rec.ItemLevel = Is(rec.ItemType, "P") ? 2.0f : static_cast<float>(level + 1);
        rec.EmployeeId = g().gLoginEmployeeId;
        if (!RaiseOrAddUnder(rec, isSet, setLineId, lineId, bas_common::NVL(row[4], 1).toDouble())) return false;
    }
    return true;
}

bool OrderItemsLogic::WriteModifiers(bool isSet, long itemLineId, long setLineId)
{
    for (const auto& pick : modifierPicks_) {
        if (pick.ItemId <= 0) continue;
        rules::CheckDtlRecord rec;
        rec.CheckId = checkId_;
        rec.ItemId = pick.ItemId;
        rec.ItemName = pick.Text1;
        rec.ItemType = QStringLiteral("P");
        rec.Adjustment = pick.Price;
        rec.ItemLevel = 2;
        rec.IsSet = isSet;
        rec.EmployeeId = g().gLoginEmployeeId;
        if (!RaiseOrAddUnder(rec, isSet, setLineId, itemLineId, 1)) return false;
    }
    return true;
}

bool OrderItemsLogic::PutItemToList()
{
    const QString proc = QStringLiteral("PutItemToList");
    if (!EntryEnabled()) return false;
    bool anything = false;
    for (int k = 1; k <= kLevels; ++k) anything = anything || levelPath_[static_cast<size_t>(k)].ItemId != 0;
    for (const auto& pick : modifierPicks_) anything = anything || pick.ItemId > 0;
    if (!anything) return true;

    // Worked on copies: the screen's state changes only once the whole write has committed.
    long setLine = setLineId_;
    long setLineItem = setLineItemId_;
    long selectLine = selectLineId_;
    // A pick may wait in any place of the strip: the first one taken out leaves a gap.
    const bool modifiersWaiting =
        std::any_of(modifierPicks_.begin(), modifierPicks_.end(), [](const ModifierPick& p) { return p.ItemId > 0; });
    const bool ok = WriteOnOpenCheck(proc, [&] {
        Currency price, adjustment;
        float level = 0;
        double quantity = 0;
        bool isSet = false;
        long x = 0;
        long setItem = 0;
        for (int k = 1; k <= kLevels; ++k) {
            const PathEntry& e = levelPath_[static_cast<size_t>(k)];
            if (e.ItemId == 0) continue;
            if (Is(e.ItemType, "C")) {
                level = 1;
                price += e.Price;
                quantity = e.Quantity;
                isSet = true;
                setItem = e.ItemId;
                if (setLine > 0 && setLineItem == e.ItemId) {
                    // The set line remembered by the screen may have been deleted, voided or
                    // moved to another check at another workstation since, or belong to the
                    // check shown before: members hung under it would be charged on this
                    // check with no set above them. Such a set is ordered as a new one.
                    bool live = false;
                    if (!LiveSetLine(setLine, live)) return false;
                    if (live) {
                        x = setLine;
                        selectLine = setLine;
                        continue;
                    }
                    setLine = 0;
                    setLineItem = 0;
                }
            } else if (IsFoodOrDrink(e.ItemType) && isSet) {
                level = 2;
                price = Currency();
                adjustment += e.Adjustment;
                quantity = e.Quantity;
            } else if (IsFoodOrDrink(e.ItemType)) {
                level = 1;
                x = 0;
                price += e.Price;
                adjustment = Currency();
                quantity = e.Quantity;
            }
            rules::CheckDtlRecord line;
            line.CheckId = checkId_;
            line.ParentId = x;
            line.ItemId = e.ItemId;
            line.ItemName = e.Text1;
            line.ItemType = e.ItemType;
            line.Adjustment = adjustment;
            line.Price = price;
            line.Quantity = quantity;
            line.ItemLevel = level;
            line.IsSet = isSet;
            line.EmployeeId = g().gLoginEmployeeId;

            if (!IsFoodOrDrink(e.ItemType)) {
                x = rules::NewCheckDtl(line);
                if (x < 1) return false;
            } else {
                // Inside a set as outside: an unprinted line of the item without modifiers
                // takes the entry's quantity, unless its button asks for the price or the
                // quantity, or modifiers wait for it.
                long target = 0;
                const bool mayMerge = !modifiersWaiting &&
                                      e.ShowPriceMode.compare(QLatin1String("M"), Qt::CaseInsensitive) != 0 && !e.IsAskQuantity;
                if (mayMerge && !ItemMergeTarget(e.ItemId, x, line.Price, line.Adjustment, target)) return false;
                if (target > 0) {
                    if (!rules::UpdateCheckQty(target, e.ItemId, quantity)) return false;
                    if (!rules::RefreshItemDiscount(target)) return false;
                    x = target;
                } else {
                    x = rules::NewCheckDtl(line);
                    if (x < 1) return false;
                }
            }
            if (Is(e.ItemType, "C")) {
                setLine = x;
                setLineItem = setItem;
            }
            selectLine = x;
            if (!AddSubItem(e.ItemId, x, level, isSet, setLine)) return false;
        }
        if (!WriteModifiers(isSet, x, setLine)) return false;
        // Items chosen into a set that already has its discount come under that discount.
        if (setLine > 0 && !rules::RefreshItemDiscount(setLine)) return false;
        return RecalcCheckTotals(serviceItemId_, checkId_);
    });
    if (!ok) return false;
    setLineId_ = setLine;
    setLineItemId_ = setLineItem;
    selectLineId_ = selectLine;
    for (int k = curMenuLevel_; k <= kLevels; ++k) levelPath_[static_cast<size_t>(k)].ItemId = 0;
    for (auto& pick : modifierPicks_) pick = ModifierPick();
    AfterWrite(selectLineId_);
    return true;
}

void OrderItemsLogic::AfterWrite(long selectLineId)
{
    unsent_ = true;
    settled_ = false;
    selectLineId_ = selectLineId;
    RefreshOrderedItems(false);
    // The buttons show the remaining quantities of restricted items.
    if (AnyRestrictedButton()) RefreshButtons();
}

bool OrderItemsLogic::WriteOnOpenCheck(const QString& proc, const std::function<bool()>& work, const bool* lineChanged)
{
    // The check's status is read inside the write transaction: a check closed or voided at
    // another workstation since the screen showed it takes nothing more.
    bool refusedClosed = false;
    uint64_t transaction = 0;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        transaction = g().gConn->TransactionId();
        if (!CheckIsOpen(checkId_, proc)) {
            refusedClosed = true;
            return false;
        }
        return work();
    });
    if (ok) return true;
    if (refusedClosed)
        CheckNoLongerOpen();
    else if (lineChanged && *lineChanged)
        LineGone();
    else if (!rules::SyncOrderQtyRefusedIn(transaction)) // that refusal has told the user itself
        ui().ShowMsg(bas_common::GetLangText(95004), vbExclamation, QString(), 0);
    return false;
}

void OrderItemsLogic::CheckNoLongerOpen()
{
    ui().ShowMsg(bas_common::GetLangText(95001), vbExclamation, QString(), 0);
    ReadCheckState();
}

void OrderItemsLogic::ReadCheckState()
{
    if (mode_ == kModeQuickService)
        ShowQSCheckInfo(checkId_);
    else
        ShowDineCheckInfo(checkId_);
    RefreshOrderedItems(false);
}

// ---- food-code pad ----

QString OrderItemsLogic::CodeKeyCaption(int key)
{
    static const char* const digits[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3"};
    if (key >= 0 && key <= 8) return QString::fromLatin1(digits[key]);
    switch (key) {
    case 9: return qv::CommonCaption(qv::CommonKey::Clear);
    case 10: return QStringLiteral("0");
    case 11: return qv::CommonCaption(qv::CommonKey::Ok);
    case 13: return bas_common::GetLangText(3083);
    default: return QString();
    }
}

void OrderItemsLogic::CodeKey(int key)
{
    if ((key >= 0 && key <= 8) || key == 10) {
        if (codeDisplay_.size() < 10) codeDisplay_ += CodeKeyCaption(key);
    } else if (key == 9) {
        codeDisplay_.clear();
    } else if (key == 11) {
        if (codeDisplay_.isEmpty()) {
            ui().ShowMsg(bas_common::GetLangText(3136), vbInformation, QString(), 0);
            return;
        }
        const QString code = codeDisplay_;
        codeDisplay_.clear();
        PutItemByCode(code);
    } else if (key == 13) {
        if (!codeDisplay_.isEmpty()) codeDisplay_.chop(1);
    }
}

bool OrderItemsLogic::PutItemByCode(const QString& code)
{
    const QString proc = QStringLiteral("PutItemByCode");
    if (!EntryEnabled()) return false;
    // Only a code of digits is looked up, and as a bound number. A withdrawn item keeps its
    // code, but is no more sold by code than by its button, which the pages no longer show.
    bool digits = !code.isEmpty() && code.size() <= 10;
    for (const QChar c : code) digits = digits && c >= u'0' && c <= u'9';
    Recordset rs;
    if (digits)
        rs = bas_common::OpenRecordset(QStringLiteral("SELECT id,DescriptionLang1,ItemType,IsAskQuantity,ShowPriceMode,UnitName"
                                                      " FROM P_FoodItem WHERE FoodCode=? AND rec_status='A' ORDER BY id LIMIT 1"),
                                       {static_cast<long long>(code.toLongLong())}, kModule, proc);
    if (!rs.IsOpen() || rs.eof()) {
        ui().ShowMsg(bas_common::GetLangText(3135), vbExclamation, QString(), 0);
        return false;
    }
    const long itemId = static_cast<long>(rs["id"].toInt());
    rules::CheckDtlRecord line;
    line.CheckId = checkId_;
    line.ItemId = itemId;
    line.ItemName = rs["DescriptionLang1"].toString();
    line.ItemType = rs["ItemType"].toString();
    line.Price = rules::GetDefaultFoodPrice(itemId, serviceItemId_);
    line.Quantity = 1;
    line.ItemLevel = 0;
    line.EmployeeId = g().gLoginEmployeeId;
    double q = 1;
    if (rs["IsAskQuantity"].toBool()) {
        q = rules::AskQuantity(rs["UnitName"].toString());
        if (q == -1) return false;
        line.Quantity = q;
    }
    if (!rules::FoodAvailable(itemId, q)) return false;
    if (rs["ShowPriceMode"].toString().compare(QLatin1String("M"), Qt::CaseInsensitive) == 0) {
        const Currency price = AskItemPrice(false);
        if (price == Currency::fromUnits(-1)) return false;
        line.Price = price;
    }
    // A set meal ordered by code is the set line of its own contents.
    const bool isSet = Is(line.ItemType, "C");
    const bool ok = WriteOnOpenCheck(proc, [&] {
        const long x = rules::NewCheckDtl(line);
        if (x < 1) return false;
        if (!AddSubItem(itemId, x, 0, isSet, isSet ? x : 0)) return false;
        return RecalcCheckTotals(serviceItemId_, checkId_);
    });
    if (!ok) return false;
    AfterWrite(selectLineId_);
    return true;
}

} // namespace qv::orders
