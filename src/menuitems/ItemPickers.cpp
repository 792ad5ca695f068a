/*
 * Fills the sub-item picker and the meal-period price grid of an item, and writes back one price
 * at a time. Picker rows are read from P_FoodItem and turned into fixed-width text. Grid rows
 * carry the price as read plus a flag telling a stored price from the default. Handing such a row
 * back to StorePrice lets it notice that the price was changed or added in the meantime; without
 * the row it overwrites whatever is there.
 */
#include "menuitems/ItemPickers.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/CommonRoutines.h"
#include "rules/TableColors.h"

namespace menuitems {

using qv::Value;

namespace {
Value Key(long v) { return Value(static_cast<long long>(v)); }
constexpr long kTextNoItem = 41002;
constexpr long kTextGone = 39001;
constexpr long kTextChanged = 41500;
constexpr int vbExclamation = 48;

// Text longer than the field is kept whole, so it pushes the following fields to the right instead
// of losing characters.
QString Pad(const QString& s, int width) { return s.size() >= width ? s : s.leftJustified(width); }

QString LevelText(const Value& v)
{
    // A null level shows as blank, not as 0. A level of 2.0 shows as "2", one of 1.5 as "1.5".
    if (v.isNothing()) return QString();
    return QString::number(v.toDouble());
}

std::vector<PickEntry> Entries(const QString& sql, const qv::Params& params)
{
    std::vector<PickEntry> out;
    qv::Recordset rs = bas_common::OpenRecordset(sql, params, QStringLiteral("frmSelSubItem"), QStringLiteral("LoadListBoxes"));
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QString type = rs["ItemType"].toString();
        out.push_back({static_cast<long>(rs["id"].toInt()),
                       PickEntryText(rs["FoodCode"].toString(), LevelText(rs["ItemLevel"]), qv::rules::GetItemTypeName(type),
                                     rs["DescriptionLang1"].toString())});
    }
    return out;
}
} // namespace

QString PickEntryText(const QString& code, const QString& level, const QString& typeCaption, const QString& name)
{
    // Fields of 6, 4, 10 and 50 with three spaces between them make 73 characters; the name starts
    // after the first 23.
    return Pad(code, 6) + QLatin1Char(' ') + Pad(level, 4) + QLatin1Char(' ') + Pad(typeCaption, 10) + QLatin1Char(' ') +
           Pad(name, 50);
}

PickLists SubItemOffers(long itemId, double level)
{
    const QString base =
        QStringLiteral("SELECT id, FoodCode, ItemLevel, ItemType, DescriptionLang1 FROM P_FoodItem WHERE rec_status='A' ");
    const QString order = QStringLiteral(" ORDER BY ItemType, DescriptionLang1");
    PickLists lists;
    // The level bound is strict: for level 2 an item of level 2 is left out and one of level 3 is
    // offered. The item's key is bound twice, once to keep the item out of its own list and once
    // for the sub-items already stored.
    lists.available = Entries(base +
                                  QStringLiteral(" AND ItemLevel > ? AND id <> ? AND id NOT IN "
                                                 "(SELECT SubItemId FROM P_ItemSubItem WHERE ItemId=?)") +
                                  order,
                              {level, Key(itemId), Key(itemId)});
    // The stored sub-items the level may hold: after a change of the item's type the screen has
    // dropped the others, and an OK here would otherwise bring them back.
    if (itemId > 0)
        lists.selected = Entries(
            base + QStringLiteral(" AND ItemLevel > ? AND id IN (SELECT SubItemId FROM P_ItemSubItem WHERE ItemId=?)") + order,
            {level, Key(itemId)});
    return lists;
}

bool MixesNinetyNine(const QStringList& texts)
{
    int n = 0;
    for (const QString& t : texts)
        if (t.contains(QLatin1String("99"))) ++n;
    // One "99" among three texts is a mix (1 > 0 and 1 < 3); none or three of three is not. The
    // digits count anywhere in the text, so "1990" matches too.
    return n > 0 && n < texts.size();
}

std::vector<PriceRow> PriceRows(long foodItemId, qv::Currency defaultPrice)
{
    std::vector<PriceRow> rows;
    // The item is tested in the join and not in a WHERE, so a meal period without a price still
    // yields a row, with a null price.
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT m.service_item_id, m.MealPeriodDesc, p.Price FROM qryMealPeriod m "
                       "LEFT JOIN P_PriceLevel p ON p.service_item_id=m.service_item_id AND p.FoodItemId=? "
                       "ORDER BY m.category_name, m.service_desc, m.service_item"),
        {Key(foodItemId)}, QStringLiteral("frmDefinePriceLevel"), QStringLiteral("RefreshGrid"));
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        PriceRow r;
        r.periodId = static_cast<long>(rs[0].toInt());
        r.periodName = rs[1].toString();
        // Tested for null rather than for zero: a stored price of 0 stays 0 and is not replaced by
        // the default.
        r.stored = !rs[2].isNothing();
        r.price = r.stored ? rs[2].toCurrency() : defaultPrice;
        rows.push_back(r);
    }
    return rows;
}

PriceOutcome StorePrice(long foodItemId, long periodId, qv::Currency price, const PriceRow* shown)
{
    if (foodItemId <= 0) {
        qv::ui().ShowMsg(bas_common::GetLangText(kTextNoItem), vbExclamation, QString(), 0);
        return PriceOutcome::NoItem;
    }
    if (periodId <= 0) return PriceOutcome::NoPeriod;
    if (!CommonRoutines::ModifyAuthOk(QStringLiteral("MNTFOODITM"), true)) return PriceOutcome::NoRight;
    const QString module = QStringLiteral("frmDefinePriceLevel");
    const QString proc = QStringLiteral("cmdUpdateClick");
    // Set inside the transaction body and read after it, since the body itself can return no more
    // than true or false.
    bool gone = false;
    bool changed = false;
    const bool ok = bas_common::RunInTransaction(module, proc, [&] {
        const qv::Params row{Key(periodId), Key(foodItemId)};
        // Another workstation may have priced the item in this meal period since the list was
        // read: its price must not be overwritten unseen.
        const QString priceRow = QStringLiteral("SELECT 1 FROM P_PriceLevel WHERE service_item_id=? AND FoodItemId=?");
        if (shown && !shown->stored && bas_common::RecFound(priceRow, row, module, proc)) {
            changed = true;
            return false;
        }
        QString sql = QStringLiteral("UPDATE P_PriceLevel SET Price=?,&s1 WHERE service_item_id=? AND FoodItemId=?");
        qv::Params p{Value(price), Key(periodId), Key(foodItemId)};
        // If the list showed 12.50 and the row now holds 13.00, the difference of 0.50 fails the
        // condition, no row is updated, and the check below reports the change. The shown price is
        // pushed last because its question mark stands last.
        if (shown && shown->stored) {
            // Compared as money: a stored amount is read to four decimals.
            sql += QStringLiteral(" AND ABS(Price-?)<0.00005");
            p.push_back(Value(shown->price));
        }
        const auto u = modDBRtn::SaveRecord(sql, p, module, proc);
        if (!u.ok()) return false;
        if (u.rows > 0) return true;
        // No row was updated although one was shown. If the row still exists, its price differs
        // from the shown one; if it was deleted, the code goes on to insert it again.
        if (shown && shown->stored && bas_common::RecFound(priceRow, row, module, proc)) {
            changed = true;
            return false;
        }
        // The item or the meal period may have been deleted at another workstation while the
        // list was open: a price of either would be a row of nothing.
        gone = !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_FoodItem WHERE id=?"), {Key(foodItemId)}, module, proc) ||
               !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_MealPeriodItem WHERE Service_Item_Id=?"), {Key(periodId)},
                                     module, proc);
        if (gone) return false;
        const long key = modDBRtn::GetPk(QStringLiteral("P_PriceLevel"));
        if (key <= 0) return false;
        return modDBRtn::SaveRecord(
                   QStringLiteral("INSERT INTO P_PriceLevel (id,service_item_id,FoodItemId,Price,&s1) VALUES (?,?,?,?,&s2)"),
                   {Key(key), Key(periodId), Key(foodItemId), Value(price)}, module, proc)
            .ok();
    });
    // Told after the transaction has ended, so it is not held open while a message is on screen. A
    // deleted item or meal period has no outcome of its own and returns Failed.
    if (gone) qv::ui().ShowMsg(bas_common::GetLangText(kTextGone), vbExclamation, QString(), 0);
    if (changed) {
        qv::ui().ShowMsg(bas_common::GetLangText(kTextChanged), vbExclamation, QString(), 0);
        return PriceOutcome::Changed;
    }
    return ok ? PriceOutcome::Stored : PriceOutcome::Failed;
}

} // namespace menuitems
