/*
 * Backs two dialogs: a picker of active food items that can go on a menu, and the price of one
 * menu button. The picker turns its request into a single query, leaving out items already placed
 * and types that do not fit under the parent button. For the price, AssignField reads the button
 * and keeps the amounts as read; SaveDB uses them to notice a change made elsewhere, and reads the
 * button again after a successful or refused save.
 */
#include "orders/SelectListFoodItemsLogic.h"

#include "core/AmountText.h"
#include "core/AppState.h"
#include "core/Currency.h"
#include "core/LangText.h"
#include "core/LeadingNumber.h"
#include "core/MaintenanceLogic.h"
#include "core/Registry.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "orders/OrderGrid.h"
#include "rules/OrderMenus.h"
#include "rules/TableColors.h"

#include <algorithm>

namespace qv::orders {

namespace {
const QString kPicker = QStringLiteral("frmSelectListFoodItems");
const QString kPrice = QStringLiteral("frmDefineMenuPrice");
QString Text(const Value& v) { return v.isNothing() ? QString() : v.toString(); }
double Number(const QString& text) { return LeadingNumber(text).toDouble(); }
} // namespace

std::vector<std::pair<long, QString>> SelectListFoodItemsLogic::Categories()
{
    // Id 0 heads the list and means no filter, because Items narrows by category only from 1
    // upwards.
    std::vector<std::pair<long, QString>> list{
        {0, QStringLiteral("-- ") + bas_common::GetLangText(3458) + QStringLiteral(" --")}};
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT Id,CategoryName FROM P_FoodCategory WHERE rec_status='A' ORDER BY CategoryName"), {}, kPicker,
        QStringLiteral("InitForm-kitchen"));
    for (const auto& row : rs.Rows()) list.emplace_back(static_cast<long>(row[0].toInt()), Text(row[1]));
    return list;
}

std::vector<PickItemRow> SelectListFoodItemsLogic::Items(long categoryId, bool excludeSelected) const
{
    QString sql =
        QStringLiteral("SELECT Id,FoodCode,CategoryName,itemlevel,ItemType,descriptionLang1,defaultprice,KitchenName,color"
                       " FROM qryItemDtls WHERE rec_status='A'");
    Params p;
    // Blank parts, words and ids below 1 are dropped, so "12, ,x,7" leaves 12 and 7. If nothing is
    // left, the level decides instead of the parents.
    std::vector<long> parents;
    for (const QString& part : r_.ParentIdList.split(u',', Qt::SkipEmptyParts))
        if (part.trimmed().toLong() >= 1) parents.push_back(part.trimmed().toLong());
    if (excludeSelected) {
        // Every item already anywhere on this menu.
        sql += QStringLiteral(" AND Id NOT IN (SELECT COALESCE(ItemId,0) FROM P_ItemMenu WHERE MenuId=?)");
        // COALESCE matters here: one NULL ItemId in the list would make NOT IN true for no row,
        // and the picker would come up empty.
        p.emplace_back(r_.MenuId);
    } else if (!parents.empty()) {
        // The items already under these parent buttons, and the parent buttons' own items.
        QString marks;
        // One placeholder per parent. The text goes in at both places of %1, so the ids are bound
        // twice after the menu id: two parents need five values in this branch.
        for (size_t i = 0; i < parents.size(); ++i) marks += i ? QStringLiteral(",?") : QStringLiteral("?");
        sql += QStringLiteral(" AND Id NOT IN (SELECT COALESCE(ItemId,0) FROM P_ItemMenu WHERE MenuId=? AND (ParentId IN (%1)"
                              " OR Id IN (%1)))")
                   .arg(marks);
        p.emplace_back(r_.MenuId);
        for (long id : parents) p.emplace_back(id);
        for (long id : parents) p.emplace_back(id);
    } else {
        // At the top level, the items already on this level's buttons.
        sql += QStringLiteral(" AND Id NOT IN (SELECT COALESCE(ItemId,0) FROM P_ItemMenu WHERE MenuId=? AND MenuLevel=?)");
        p.emplace_back(r_.MenuId);
        p.emplace_back(r_.MenuLevel);
    }
    const QString parent = r_.ParentItemType.toUpper();
    // Under a food or drink parent the category is ignored, since only items of type P are offered
    // there.
    const bool foodParent = parent == QLatin1String("F") || parent == QLatin1String("B");
    if (categoryId >= 1 && !foodParent) {
        sql += QStringLiteral(" AND CategoryId=?");
        p.emplace_back(categoryId);
    }
    if (parent == QLatin1String("G"))
        sql += QStringLiteral(" AND ItemType<>'P'");
    else if (parent == QLatin1String("C"))
        sql += QStringLiteral(" AND ItemType IN ('F','B','G')");
    else if (foodParent)
        sql += QStringLiteral(" AND ItemType='P'");
    // This adds to the parent's rule, so a food or drink parent at level 1 would list nothing. A
    // parent type not named above sets no limit of its own.
    if (r_.MenuLevel == 1) sql += QStringLiteral(" AND ItemType<>'P'");
    sql += QStringLiteral(" ORDER BY CategoryName,itemlevel,ItemType,descriptionLang1");
    std::vector<PickItemRow> rows;
    Recordset rs = bas_common::OpenRecordset(sql, p, kPicker, QStringLiteral("formload"));
    for (const auto& row : rs.Rows()) {
        PickItemRow r;
        r.Id = static_cast<long>(row[0].toInt());
        r.Code = Text(row[1]);
        r.CategoryName = Text(row[2]);
        // A missing level stays blank, so it can be told from a stored 0.
        r.ItemLevel = row[3].isNothing() ? QString() : PlainNumber(row[3].toDouble());
        r.TypeName = rules::GetItemTypeName(Text(row[4]));
        r.Description = Text(row[5]);
        r.Price = qv::FormatAmount(row[6].toCurrency());
        r.KitchenName = Text(row[7]);
        bool ok = false;
        const long c = Text(row[8]).trimmed().toLong(&ok);
        // Text that is empty or not a whole number gives -1, the same value as kSystemFace.
        r.Colour = ok ? c : -1;
        rows.push_back(r);
    }
    return rows;
}

QString SelectListFoodItemsLogic::SelectedId(const std::vector<long>& ids)
{
    // Ids below 1 are skipped, and order and duplicates are kept: 5, 0, 9 gives "5,9". With
    // nothing chosen the result is empty.
    QStringList texts;
    for (long id : ids)
        if (id > 0) texts << QString::number(id);
    return texts.join(u',');
}

bool SelectListFoodItemsLogic::ExcludeSelectedSetting()
{
    return registry::GetSetting(g().gExeName, kPicker, QStringLiteral("EXCLUDE_SELECT"), QStringLiteral("0")) ==
           QLatin1String("1");
}

void SelectListFoodItemsLogic::SaveExcludeSelected(bool on)
{
    registry::SaveSetting(g().gExeName, kPicker, QStringLiteral("EXCLUDE_SELECT"),
                          on ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- menu-entry price ----

void DefineMenuPriceLogic::AssignField()
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT f.id,f.descriptionLang1,m.Price,m.Adjustment,m.ShowPriceMode,m.PriceMethod FROM P_ItemMenu m"
                       " JOIN P_FoodItem f ON m.ItemId=f.id WHERE m.id=?"),
        {r_.ItemMenuId}, kPrice, QStringLiteral("AssignField"));
    // When the button is gone or the read fails, the fields keep their earlier values.
    if (!rs.IsOpen() || rs.eof()) return;
    foodItemId_ = static_cast<long>(rs[0].toInt());
    itemName_ = Text(rs[1]);
    price_ = rs[2].toDouble();
    adjustment_ = rs[3].toDouble();
    const QString mode = Text(rs[4]);
    showPriceMode_ = mode.isEmpty() ? QStringLiteral("A") : mode;
    // Only a stored 0 means an own amount; NULL counts as not own. SaveDB writes the same coding.
    ownAmount_ = !rs[5].isNothing() && rs[5].toInt() == 0;
    // Kept as read, without rounding, in the column order SaveDB compares: price, adjustment,
    // method.
    stored_ = {rs[2], rs[3], rs[5]};
}

QString DefineMenuPriceLogic::DefaultPriceText() const
{
    return qv::FormatAmount(rules::GetDefaultFoodPrice(foodItemId_, r_.ServiceItemId));
}

QString DefineMenuPriceLogic::PriceModeText() const
{
    return bas_common::GetLangText(showPriceMode_.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? 3287 : 3288);
}

QString DefineMenuPriceLogic::PriceText() const { return PlainNumber(price_); }
QString DefineMenuPriceLogic::AdjustmentText() const { return PlainNumber(adjustment_); }

QString DefineMenuPriceLogic::Normalise(const QString& text)
{
    // One decimal, a half going to the even digit, decided on the digits as typed: through a
    // double 1.15 lies a hair below the half and went down to 1.1.
    const QString number = LeadingNumber(text);
    const qsizetype point = number.indexOf(u'.');
    if (point < 0) return PlainNumber(Number(number));
    // The kept part ends after the first decimal and the rest decides the rounding. 1.15 splits
    // into 1.1 and 5, and the odd digit lifts it to 1.2; 1.25 stays at 1.2; 1.251 lies beyond the
    // half and becomes 1.3.
    const QString kept = number.left(point + 2);
    const QString rest = number.mid(point + 2);
    bool up = false;
    if (!rest.isEmpty() && rest[0] > u'5') {
        up = true;
    } else if (!rest.isEmpty() && rest[0] == u'5') {
        const bool beyondHalf = std::any_of(rest.begin() + 1, rest.end(), [](QChar c) { return c != u'0'; });
        const QChar last = kept.back();
        up = beyondHalf || (last.isDigit() && last.digitValue() % 2 == 1);
    }
    const Currency base = Currency::parse(kept).value_or(Currency());
    const Currency tenth = Currency::fromRaw(Currency::kScale / 10);
    // The sign comes from the text because the kept part can be zero: -0.07 keeps "-0.0", which
    // has lost its sign as an amount, yet must become -0.1.
    const bool negative = number.startsWith(u'-');
    return PlainNumber((up ? (negative ? base - tenth : base + tenth) : base).toDouble());
}

bool DefineMenuPriceLogic::SaveDB(bool ownAmount, const QString& priceText, const QString& adjustmentText)
{
    changedElsewhere_ = false;
    Value price(Currency::fromDouble(Number(priceText)));
    Value adjustment(Currency::fromDouble(Number(adjustmentText)));
    // The box the button does not show keeps the amount as stored: a set meal's special price
    // of 12.35 must not come back rounded to 12.4 because the manager changed its adjustment.
    if (!stored_.empty()) (ShowAdjustment() ? price : adjustment) = stored_[ShowAdjustment() ? 0 : 1];
    // The order follows the placeholders of the UPDATE: the three new values, then the id.
    Params p{price, adjustment, ownAmount ? 0 : 1, r_.ItemMenuId};
    // Another workstation may have priced the button since this dialog read it: its price must
    // not be overwritten unseen.
    const QStringList columns{QStringLiteral("Price"), QStringLiteral("Adjustment"), QStringLiteral("PriceMethod")};
    const QString unchanged = qv::UnchangedCondition(columns, stored_, columns, p);
    const auto r = modDBRtn::SaveRecord(
        QStringLiteral("UPDATE P_ItemMenu SET Price=?,Adjustment=?,PriceMethod=?,&s1 WHERE id=?") + unchanged, p, kPrice,
        QStringLiteral("SaveDB"));
    // A write that succeeded but touched no row means the button either no longer holds the
    // amounts read or no longer exists; the lookup tells the two apart.
    if (r.ok() && r.rows == 0) {
        if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_ItemMenu WHERE id=?"), {r_.ItemMenuId}, kPrice,
                                 QStringLiteral("SaveDB"))) {
            changedElsewhere_ = true;
            ui().ShowMsg(bas_common::GetLangText(41500), vbExclamation, QString(), 0);
            // Reading again brings in the other workstation's amounts, so the next save is
            // compared with those and can go through.
            AssignField();
            return false;
        }
        // Deleted at another workstation meanwhile: nothing was written.
        ui().ShowMsg(bas_common::GetLangText(39001), vbExclamation, QString(), 0);
        return false;
    }
    // The row now holds new amounts. Without this read, a second save from the same dialog would
    // be compared with the old ones and refused as changed elsewhere.
    if (r.ok() && !stored_.empty()) AssignField();
    return r.ok();
}

} // namespace qv::orders
