// The category pages and the item buttons of the shown menu level: one query per page, the
// meal-period prices joined in.
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "orders/OrderItemsLogic.h"

namespace qv::orders {

namespace {

const QString kModule = QStringLiteral("frmOrderItems");

QString Text(const Value& v) { return v.isNothing() ? QString() : v.toString(); }
bool Blank(const Value& v) { return bas_common::NVL(v, Value::null()).isNull(); }

// A stored colour (a number, as text or integer); kSystemFace when there is none.
long ColourOf(const Value& v)
{
    if (Blank(v)) return kSystemFace;
    bool ok = false;
    const long c = v.toString().trimmed().toLong(&ok);
    return ok ? c : kSystemFace;
}

} // namespace

QString OrderItemsLogic::CatArrowIcon() const
{
    return catPage_ == 1 ? QStringLiteral("RIGHTARROW") : QStringLiteral("LEFTARROW");
}

void OrderItemsLogic::RefreshItemCat()
{
    ButtonInfo empty;
    empty.Tag = QStringLiteral("0");
    for (auto& b : catButtons_) b = empty;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT Id,ButtonText,ButtonText2,ButtonNo FROM P_ItemCatMenu WHERE PageNo=? AND MenuId=? ORDER BY Id"),
        {catPage_, menuId_}, kModule, QStringLiteral("RefreshItemCat"));
    for (const auto& row : rs.Rows()) {
        const int b = static_cast<int>(row[3].toInt());
        if (b < 0 || b >= static_cast<int>(catButtons_.size())) continue;
        ButtonInfo& c = catButtons_[static_cast<size_t>(b)];
        c.Text1 = Text(row[1]);
        c.Text2 = Text(row[2]);
        c.Caption = (itemNameLang_ == 0 || c.Text2.trimmed().isEmpty()) ? c.Text1 : c.Text2;
        c.Tag = QString::number(row[0].toInt());
    }
    ++catVersion_;
}

void OrderItemsLogic::ClearButton(int index)
{
    ButtonInfo& b = itemButtons_[static_cast<size_t>(index)];
    b.BackColour = b.Role == kRoleStrip ? kColourLightBlue : kSystemFace;
    b.Caption.clear();
    b.Tag.clear();
    b.Pending = false;
    if (b.ItemId == 0) {
        b.Text1.clear();
        b.Text2.clear();
        b.ItemType.clear();
        b.ItemMenuId = 0;
        b.CategoryId = 0;
    }
}

void OrderItemsLogic::ClearAllButtons()
{
    for (int i = 0; i < static_cast<int>(itemButtons_.size()); ++i) {
        ButtonInfo& b = itemButtons_[static_cast<size_t>(i)];
        const int role = b.Role == kRoleStrip ? kRoleStrip : kRoleNone;
        b = ButtonInfo();
        b.Role = role;
        ClearButton(i);
    }
}

void OrderItemsLogic::RefreshButtons()
{
    const int n = ItemButtonCount();
    if (static_cast<int>(itemButtons_.size()) != n) itemButtons_.assign(static_cast<size_t>(n), ButtonInfo());
    pageHasModifiers_ = false;
    const bool secondLang = itemNameLang_ != 0;
    const QString catTag = curCatButton_ >= 0 && curCatButton_ < static_cast<int>(catButtons_.size())
                               ? catButtons_[static_cast<size_t>(curCatButton_)].Tag
                               : QStringLiteral("0");
    // The meal period's price is joined in, so a page is one query whatever it holds.
    QString sql = QStringLiteral(
        "SELECT f.id AS ItemId,m.ButtonColor,m.id AS ItemMenuId,f.descriptionLang1,f.descriptionLang2,m.ButtonNo,m.ButtonText,"
        "m.ButtonText2,f.color,f.isAskQuantity,f.ItemType,f.CategoryId,m.Price,m.Adjustment,m.ShowPriceMode,m.PriceFormula,"
        "m.PriceMethod,m.IsSetMeal,f.UnitName,f.RestrictedQtyMax,f.RestrictedQtySold,f.isPending,"
        "COALESCE(pl.Price,f.defaultprice) AS PeriodPrice"
        " FROM P_ItemMenu m LEFT JOIN P_FoodItem f ON f.id=m.ItemId"
        " LEFT JOIN P_PriceLevel pl ON pl.FoodItemId=m.ItemId AND pl.service_item_id=?"
        " WHERE m.MenuId=? AND m.MenuLevel=? AND m.ItemCatId=?");
    // The designer shows a deactivated item's button too: its place is taken, and only there
    // can it be cleared.
    if (mode_ != kModeDesign) sql += QStringLiteral(" AND (f.rec_status='A' OR f.rec_status IS NULL)");
    Params p{serviceItemId_, menuId_, curMenuLevel_, catTag.toLong()};
    if (curMenuLevel_ > 1) {
        sql += QStringLiteral(" AND m.ParentId=?");
        p.emplace_back(levelButtons_[static_cast<size_t>(curMenuLevel_ - 1)].ItemMenuId);
    }
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("RefreshButtons"));
    ClearAllButtons();
    for (const auto& row : rs.Rows()) {
        const int i = static_cast<int>(row[5].toInt());
        if (i < 0 || i >= n) continue;
        ButtonInfo& b = itemButtons_[static_cast<size_t>(i)];
        const QString desc1 = Text(row[3]);
        const QString desc2 = Text(row[4]);
        if (Blank(row[6])) {
            b.Caption = secondLang && !desc2.isEmpty() ? desc2 : desc1;
            b.Text1 = desc1;
            b.Text2 = desc2;
        } else {
            const QString t1 = row[6].toString();
            const QString t2 = Text(row[7]);
            b.Caption = secondLang && !Blank(row[7]) ? t2 : t1;
            b.Text1 = b.Caption;
            b.Text2 = t2;
        }
        b.ItemMenuId = static_cast<long>(row[2].toInt());
        b.Role = kRoleItem;
        b.Enabled = true;
        b.BackColour = ColourOf(row[1]);
        if (b.BackColour == kSystemFace) b.BackColour = ColourOf(row[8]);
        if (b.BackColour == kSystemFace) b.BackColour = kColourLightGrey;
        b.ItemId = static_cast<long>(row[0].toInt());
        if (b.ItemId == 0) {
            b.ItemType = QStringLiteral("G");
            continue;
        }
        b.Pending = row[21].toBool();
        b.IsPending = b.Pending;
        b.ItemType = Text(row[10]);
        b.PriceFormula = Text(row[15]);
        b.PriceMethod = row[16].isNothing() ? 1 : static_cast<long>(row[16].toInt());
        b.IsAskQuantity = row[9].toBool();
        b.IsSetMeal = row[17].toBool();
        b.CategoryId = static_cast<long>(row[11].toInt());
        b.UnitName = Text(row[18]);
        b.RestrictedQtyMax = row[19].toDouble();
        b.RestrictedQtySold = row[20].toDouble();
        b.ShowPriceMode = Text(row[14]);
        // A modifier has no price mode of its own (its screen stores a price and nothing more),
        // and its button takes the item's: read as none, its price never reached a check.
        if (b.ShowPriceMode.isEmpty() && b.ItemType.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
            b.ShowPriceMode = QStringLiteral("A");
        b.Price = Currency();
        b.Adjustment = Currency();
        const bool member = b.ItemType.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0 ||
                            (b.IsSetMeal && b.ItemType.compare(QLatin1String("C"), Qt::CaseInsensitive) != 0);
        const QString mode = b.ShowPriceMode.toUpper();
        if (b.PriceMethod == 0) {
            b.Price = row[12].toCurrency();
            b.Adjustment = row[13].toCurrency();
        } else if (b.PriceMethod == 1 && mode == QLatin1String("A")) {
            if (member)
                b.Adjustment = row[13].toCurrency();
            else
                b.Price = row[22].toCurrency();
        }
        if (menuInfo_.IsShowPrice) {
            if (member && b.Adjustment != Currency())
                b.Caption += QStringLiteral("\r\n") + (b.Adjustment > Currency() ? u'+' : u'-') +
                             (b.Adjustment > Currency() ? b.Adjustment : -b.Adjustment).toString();
            else if (!member && b.Price != Currency())
                b.Caption += QStringLiteral("\r\n") + b.Price.toString();
        }
        if (b.RestrictedQtyMax > 0) b.Caption += u'(' + PlainNumber(b.RestrictedQtyMax - b.RestrictedQtySold) + u')';
        if (b.ItemType.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0) pageHasModifiers_ = true;
    }

    // The selection strip: the last row without its last button.
    const int stripFirst = n - itemCols_;
    for (int i = stripFirst; i <= n - 2; ++i) {
        ButtonInfo& b = itemButtons_[static_cast<size_t>(i)];
        if (!pageHasModifiers_) {
            if (b.Caption.isEmpty()) {
                b.Role = kRoleItem;
                b.Enabled = true;
                ClearButton(i);
            }
        } else {
            b.Role = kRoleStrip;
            b.Enabled = false;
            b.ItemId = 0;
            ClearButton(i);
        }
    }
    // The member waiting heads the strip in a cell no modifier's choice holds, and is known
    // there as the member: taken out or replaced after the page was drawn again, it was shown
    // twice, and a modifier's cell lost its caption.
    if (pageHasModifiers_ && inSetMeal_ && stripInUse_ && stripTitleButton_ >= 0 && stripTitleButton_ < n) {
        const ButtonInfo& title = itemButtons_[static_cast<size_t>(stripTitleButton_)];
        for (int j = 0; j < static_cast<int>(modifierPicks_.size()) && stripFirst + j <= n - 2; ++j) {
            if (modifierPicks_[static_cast<size_t>(j)].ItemId > 0) continue;
            ButtonInfo& cell = itemButtons_[static_cast<size_t>(stripFirst + j)];
            cell.Caption = title.Text1;
            cell.ItemId = title.ItemId;
            cell.ItemType = title.ItemType;
            break;
        }
    }
    // The page drawn again (in the other item language) still shows the modifiers that wait,
    // each in the cell of its place: with the strip emptied, a modifier pressed to take it out
    // was put in again, and the one taken out instead was another.
    if (pageHasModifiers_)
        for (int j = 0; j < static_cast<int>(modifierPicks_.size()) && stripFirst + j <= n - 2; ++j) {
            const long picked = modifierPicks_[static_cast<size_t>(j)].ItemId;
            if (picked <= 0) continue;
            for (int i = 0; i < stripFirst; ++i) {
                const ButtonInfo& shown = itemButtons_[static_cast<size_t>(i)];
                if (shown.ItemId != picked || shown.Caption.isEmpty()) continue;
                ButtonInfo& cell = itemButtons_[static_cast<size_t>(stripFirst + j)];
                cell.Caption = shown.Caption;
                cell.BackColour = kColourWhite;
                cell.ItemId = picked;
                cell.ItemType = shown.ItemType;
                break;
            }
        }

    ButtonInfo& last = itemButtons_[static_cast<size_t>(n - 1)];
    last.ItemId = 0;
    ClearButton(n - 1);
    if (mode_ == kModeDesign) {
        last.Caption = QStringLiteral("XXX");
        last.Enabled = false;
    } else if (curMenuLevel_ > 1) {
        last.BackColour = kColourRed;
        last.Tag = pageHasModifiers_ ? QStringLiteral("P") : (inSetMeal_ ? QStringLiteral("C") : QString());
        last.Caption = bas_common::GetLangText(3219);
        last.Role = kRoleDone;
        last.Enabled = true;
    } else {
        last.Role = kRoleNone;
        last.Enabled = true;
    }
    ++buttonsVersion_;
}

bool OrderItemsLogic::AnyRestrictedButton() const
{
    for (const auto& b : itemButtons_)
        if (b.RestrictedQtyMax > 0) return true;
    return false;
}

QString OrderItemsLogic::MenuLine() const
{
    // The buttons pressed on the way down, group buttons included.
    QStringList parts;
    for (int k = 1; k < curMenuLevel_ && k <= kLevels; ++k) parts << levelButtons_[static_cast<size_t>(k)].Text1;
    return parts.join(QStringLiteral("->"));
}

void OrderItemsLogic::ClickCategory(int index)
{
    if (!loaded_ || index < 0 || index >= static_cast<int>(catButtons_.size())) return;
    curCatButton_ = index;
    ResetEntry();
    RefreshItemCat();
    RefreshButtons();
}

void OrderItemsLogic::ClickCategoryArrow()
{
    catPage_ = catPage_ == 1 ? 2 : 1;
    ResetEntry();
    RefreshItemCat();
    RefreshButtons();
}

void OrderItemsLogic::GoUpOneLevel()
{
    if (curMenuLevel_ > 1) --curMenuLevel_;
    // The choices of the level left and of the one now shown are dropped: the next item
    // pressed is ordered alone, not with the steak or the set whose page was left.
    for (int k = curMenuLevel_; k <= kLevels; ++k) levelPath_[static_cast<size_t>(k)] = PathEntry();
    DropSetLineLeftBehind();
    for (auto& pick : modifierPicks_) pick = ModifierPick();
    stripCount_ = 0;
    stripInUse_ = false;
    RefreshButtons();
    // Still inside a set meal only while this menu has no set meal on the level now shown.
    if (inSetMeal_ &&
        bas_common::RecFound(QStringLiteral("SELECT 1 FROM qryItemMenu WHERE ItemType='C' AND MenuLevel=? AND MenuId=?"),
                             {curMenuLevel_, menuId_}, kModule, QStringLiteral("cmdPageOne_Click")))
        inSetMeal_ = false;
}

void OrderItemsLogic::ToggleItemLanguage()
{
    auto& s = g();
    if (itemNameLang_ == 1) {
        itemNameLang_ = 0;
        s.gItemDescLang1 = true;
    } else {
        itemNameLang_ = 1;
        s.gItemDescLang1 = false;
    }
    RefreshItemCat();
    RefreshButtons();
    RefreshOrderedItems(false);
}

bool OrderItemsLogic::DeleteButton(int index)
{
    if (index < 0 || index >= ItemButtonCount()) return false;
    const QString catTag = catButtons_[static_cast<size_t>(curCatButton_)].Tag;
    const QString proc = QStringLiteral("DeleteButton");
    QString where = QStringLiteral("MenuId=? AND ButtonNo=? AND ItemCatId=? AND MenuLevel=?");
    Params p{menuId_, index, catTag.toLong(), curMenuLevel_};
    if (curMenuLevel_ > 1) {
        where += QStringLiteral(" AND ParentId=?");
        p.emplace_back(levelButtons_[static_cast<size_t>(curMenuLevel_ - 1)].ItemMenuId);
    }
    // Only the button shown goes: another workstation may have put another one in its place
    // since the page was read, which the user never saw and did not mean to clear.
    const long shown = itemButtons_[static_cast<size_t>(index)].ItemMenuId;
    if (shown >= 1) {
        where += QStringLiteral(" AND id=?");
        p.emplace_back(shown);
    }
    // The button goes with the buttons below it: left behind they would join a later button
    // that takes a reused place.
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_ItemMenu WHERE ") + where, p, kModule, proc);
        if (!rs.IsOpen()) return false;
        std::vector<long> pending;
        for (const auto& row : rs.Rows()) pending.push_back(static_cast<long>(row[0].toInt()));
        while (!pending.empty()) {
            const long id = pending.back();
            pending.pop_back();
            Recordset kids =
                bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_ItemMenu WHERE ParentId=?"), {id}, kModule, proc);
            if (!kids.IsOpen()) return false;
            for (const auto& row : kids.Rows()) pending.push_back(static_cast<long>(row[0].toInt()));
            if (modDBRtn::DeleteRecord(QStringLiteral("P_ItemMenu"), QStringLiteral("id=?"), {id}) != 0) return false;
        }
        return true;
    });
    ClearButton(index);
    ++buttonsVersion_;
    return ok;
}

} // namespace qv::orders
