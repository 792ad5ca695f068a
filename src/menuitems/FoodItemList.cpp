/*
 * Turns one query's result into display-ready list rows, and keeps the list's filter choice and
 * the new-item defaults as registry settings. Each record is read by column position, its codes
 * are replaced by captions, and fields that don't apply to the item type are left blank. The
 * settings functions work in load and save pairs that share section and key names, so a name
 * changed on one side must change on the other.
 */
#include "menuitems/FoodItemList.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/bas_common.h"
#include "rules/TableColors.h"

namespace menuitems {

namespace {
const QString kListSection = QStringLiteral("frmListFoodItems");
const QString kItemSection = QStringLiteral("frmMntFoodItem");
} // namespace

std::vector<FoodListRow> ReadFoodItemList(bool activeOnly)
{
    std::vector<FoodListRow> rows;
    // The loop below reads these columns by position, r[0] to r[14], so adding or moving one means
    // renumbering there. The left join keeps items that have no modifier group.
    QString sql = QStringLiteral(
        "SELECT q.Id, q.CategoryName, q.DefaultServeSequence, q.FoodCode, q.descriptionLang1, q.itemlevel, q.ItemType, "
        "q.defaultprice, q.color, q.KitchenName, q.PrinterName, q.ShowPriceMode, g.ModifierGroupName, q.cooktime, q.rec_status "
        "FROM qryItemDtls q LEFT JOIN P_ModifierGroup g ON q.ModifierGroupId=g.Id WHERE q.ItemType IN ('B','F','C','G')");
    if (activeOnly) sql += QStringLiteral(" AND q.rec_status='A'");
    // Id comes last so that items with the same category and food code keep a fixed order between
    // reads.
    sql += QStringLiteral(" ORDER BY q.DefaultServeSequence, q.CategoryName, q.FoodCode, q.Id");
    const qv::Recordset rs = bas_common::OpenRecordset(sql, {}, QStringLiteral("frmListFoodItems"), QStringLiteral("setGrid"));
    rows.reserve(static_cast<size_t>(rs.RecordCount()));
    for (const auto& r : rs.Rows()) {
        FoodListRow row;
        row.id = static_cast<long>(r[0].toInt());
        // A category "Soups" with sequence 3 shows as "Soups(3)"; without a category the cell
        // stays empty rather than "()".
        if (!r[1].isNothing()) row.category = r[1].toString() + QStringLiteral("(") + r[2].toString() + QStringLiteral(")");
        row.code = r[3].toString();
        row.name = r[4].toString();
        row.level = r[5].isNothing() ? QString() : QString::number(r[5].toDouble());
        // Upper case lets a stored "f" pass the type tests below.
        const QString type = r[6].toString().toUpper();
        row.type = qv::rules::GetItemTypeName(type);
        row.price = r[7].toCurrency();
        row.color = r[8].toString();
        const bool kitchenType = type == QLatin1String("F") || type == QLatin1String("B");
        // Set meals and groups show no kitchen or printer, even if their row holds one.
        if (kitchenType) {
            row.kitchen = r[9].toString();
            row.printer = r[10].toString();
        }
        row.priceMode = qv::rules::GetMenuStatusName(r[11].toString().toUpper());
        row.group = r[12].toString();
        // A null time stays blank, but a stored 0 shows as "0min".
        if (type != QLatin1String("G") && !r[13].isNothing())
            row.cookTime = QString::number(r[13].toDouble()) + QStringLiteral("min");
        // Any status other than A, an empty one included, gets text 319.
        row.status = bas_common::GetLangText(r[14].toString().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? 236 : 319);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool ActiveOnlySetting()
{
    // The match is exact: a missing value, "true" or "1" all read as off.
    return qv::registry::GetSetting(qv::g().gExeName, kListSection, QStringLiteral("ActiveOnly"), QStringLiteral("False")) ==
           QLatin1String("True");
}

void SaveActiveOnlySetting(bool on)
{
    qv::registry::SaveSetting(qv::g().gExeName, kListSection, QStringLiteral("ActiveOnly"),
                              on ? QStringLiteral("True") : QStringLiteral("False"));
}

ItemDefaults ReadItemDefaults()
{
    const QString app = qv::g().gExeName;
    ItemDefaults d;
    // These are list positions, not keys, so the same number picks another entry once a list's
    // order changes.
    d.category = static_cast<int>(qv::registry::GetNumber(app, kItemSection, QStringLiteral("FoodCategory"), 0));
    d.type = static_cast<int>(qv::registry::GetNumber(app, kItemSection, QStringLiteral("ItemType"), 0));
    d.kitchen = static_cast<int>(qv::registry::GetNumber(app, kItemSection, QStringLiteral("Kitchen"), 0));
    d.printer = static_cast<int>(qv::registry::GetNumber(app, kItemSection, QStringLiteral("Printer"), 0));
    d.price = qv::registry::GetSetting(app, kItemSection, QStringLiteral("DefaultPrice"), QStringLiteral("0"));
    return d;
}

void SaveItemDefaults(const ItemDefaults& d)
{
    const QString app = qv::g().gExeName;
    qv::registry::SaveSetting(app, kItemSection, QStringLiteral("FoodCategory"), QString::number(d.category));
    qv::registry::SaveSetting(app, kItemSection, QStringLiteral("ItemType"), QString::number(d.type));
    qv::registry::SaveSetting(app, kItemSection, QStringLiteral("Kitchen"), QString::number(d.kitchen));
    qv::registry::SaveSetting(app, kItemSection, QStringLiteral("Printer"), QString::number(d.printer));
    qv::registry::SaveSetting(app, kItemSection, QStringLiteral("DefaultPrice"), d.price);
}

} // namespace menuitems
