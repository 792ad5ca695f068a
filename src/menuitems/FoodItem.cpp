/*
 * Loads, checks, saves and deletes food items together with their sub-items and menu buttons.
 * LoadFoodItem fills a record and also keeps the raw row; SaveFoodItem can be given that row and
 * the sub-items read with it, to notice a change made elsewhere in between. A save applies the
 * type's rule, tests the required fields, then writes item, sub-items and the buttons' price mode
 * in one transaction. A delete tests for open checks, asks, and removes the dependent rows in one
 * transaction too. A code clash, a change or an open check found inside a transaction is noted
 * there and told after it.
 */
#include "menuitems/FoodItem.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/LeadingNumber.h"
#include "core/MaintenanceLogic.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/CommonRoutines.h"

#include <QSet>
#include <algorithm>

namespace menuitems {

using qv::Params;
using qv::Value;

namespace {
const QString kModule = QStringLiteral("frmMntFoodItem");
constexpr long kTextCodeInUse = 3334;
constexpr long kTextWrongType = 41001;
constexpr long kTextGone = 39001;
constexpr long kTextChanged = 41500;
constexpr long kTextNoRecord = 39002;
constexpr long kTextConfirm = 302;
constexpr long kTextDeleteFailed = 3261;
constexpr long kTextOnOpenCheck = 41006;
constexpr int vbExclamation = 48;

// The position in each list is the index a record carries: type index 2 is "F", mode index 1 is
// "M". Reordering would change what an index means, and the lookups below use the bounds 6 and 3
// written out, so a new entry needs them raised.
const char* const kTypes[] = {"C", "G", "F", "B", "P", "M"};
const char* const kModes[] = {"A", "M", "Q"};

// A key of 0 or less means "none chosen" in a record and is stored as null, so no row points to a
// key 0.
Value KeyOrNull(long v) { return v > 0 ? Value(static_cast<long long>(v)) : Value::null(); }
Value NumberOrNull(double v) { return v != 0 ? Value(v) : Value::null(); }
Value Key(long v) { return Value(static_cast<long long>(v)); }

void Say(long text) { qv::ui().ShowMsg(bas_common::GetLangText(text), vbExclamation, QString(), 0); }

// One list of columns serves both the insert and the update; its names also tell
// UnchangedCondition which columns the save writes. The key is not in it: a new item adds "id"
// itself, an update names it in its condition.
modDBRtn::Columns ItemColumns(const FoodItemRecord& r)
{
    modDBRtn::Columns c;
    c.add("FoodCode", KeyOrNull(r.FoodCode));
    c.add("descriptionLang1", r.DescriptionLang1);
    c.add("descriptionLang2", r.DescriptionLang2);
    c.add("KitchenDescription", r.KitchenDescription);
    c.add("KitchenDescription2", r.KitchenDescription2);
    c.add("itemlevel", r.ItemLevel);
    c.add("defaultprice", Value(r.DefaultPrice));
    c.add("ItemType", ItemTypeCode(r.ItemTypeIndex));
    c.add("IsAskQuantity", Value(r.IsAskQuantity));
    c.add("ShowPriceMode", PriceModeCode(r.ShowPriceModeIndex));
    c.add("color", r.Color);
    // No screen sets a button text colour: a save always clears it.
    c.add("ButtonTextColor", QString());
    c.add("cooktime", NumberOrNull(r.CookTime));
    c.add("CategoryId", KeyOrNull(r.CategoryId));
    c.add("PrinterId", KeyOrNull(r.PrinterId));
    c.add("KitchenId", KeyOrNull(r.KitchenId));
    c.add("notes", r.Notes);
    c.add("UnitName", r.UnitName);
    c.add("ModifierGroupId", KeyOrNull(r.ModifierGroupId));
    c.add("rec_status", RecStatusCode(r.RecStatusIndex));
    return c;
}

// Serves the rows of both LoadSubItems and MergeSubItems, so both queries must return these five
// column names. A quantity of null counts as 1.
SubItemLine LineOf(const qv::Recordset& rs)
{
    SubItemLine l;
    l.id = static_cast<long>(rs["id"].toInt());
    l.level = rs["itemlevel"].toDouble();
    l.type = rs["ItemType"].toString();
    l.name = rs["descriptionLang1"].toString();
    const Value q = rs["SubItemQuantity"];
    l.quantity = q.isNothing() ? 1 : q.toDouble();
    return l;
}

// The item's sub-item rows brought to the list: rows of sub-items that stay keep their keys
// (their quantities updated), the others deleted, the new ones inserted in list order.
bool WriteSubItems(long itemId, const std::vector<SubItemLine>& lines)
{
    // For example, with rows for sub-items 5, 5 and 8 on file and a list of 5 and 9, the first row
    // of 5 stays, the second 5 and the 8 are deleted, and 9 is inserted.
    const qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, SubItemId, SubItemQuantity FROM P_ItemSubItem WHERE ItemId=? ORDER BY id"), {Key(itemId)},
        kModule, QStringLiteral("SaveDB"));
    if (!rs.IsOpen()) return false;
    QSet<long> kept;
    for (const auto& row : rs.Rows()) {
        const long rowId = static_cast<long>(row[0].toInt());
        const long sub = static_cast<long>(row[1].toInt());
        auto it = std::find_if(lines.begin(), lines.end(), [sub](const SubItemLine& l) { return l.id == sub; });
        // A row goes when its sub-item has left the list, or when an earlier row already stands
        // for the same sub-item.
        if (it == lines.end() || kept.contains(sub)) {
            if (modDBRtn::DeleteRecord(QStringLiteral("P_ItemSubItem"), QStringLiteral("id=?"), {Key(rowId)}) != 0) return false;
            continue;
        }
        kept.insert(sub);
        // A row whose quantity is the same is not written at all.
        if (row[2].toDouble() != it->quantity) {
            const auto r = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_ItemSubItem SET SubItemQuantity=?,&s1 WHERE id=?"),
                                                {it->quantity, Key(rowId)}, kModule, QStringLiteral("SaveDB"));
            if (!r.ok()) return false;
        }
    }
    for (const SubItemLine& l : lines) {
        if (kept.contains(l.id)) continue;
        // Marked before the insert, so a sub-item listed twice is inserted once.
        kept.insert(l.id);
        // A sub-item deleted at another workstation since the list was shown would be a row no
        // order, menu or report ever reads: the item keeps the sub-items still on file.
        if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_FoodItem WHERE id=?"), {Key(l.id)}, kModule,
                                  QStringLiteral("SaveDB")))
            continue;
        // A key of 0 or less means none could be had; returning false makes the whole save fail
        // rather than leave the item with part of its list.
        const long key = modDBRtn::GetPk(QStringLiteral("P_ItemSubItem"));
        if (key <= 0) return false;
        const auto r = modDBRtn::SaveRecord(
            QStringLiteral("INSERT INTO P_ItemSubItem (id,ItemId,SubItemId,SubItemQuantity,&s1) VALUES (?,?,?,?,&s2)"),
            {Key(key), Key(itemId), Key(l.id), l.quantity}, kModule, QStringLiteral("SaveDB"));
        if (!r.ok()) return false;
    }
    return true;
}

// The sub-items on file are those the screen read: another workstation may have changed them
// while the item row itself stayed as read. Rows of items deleted since go with the item and
// count as no change.
bool SubItemsAsRead(long itemId, const std::vector<SubItemLine>& read)
{
    // LoadSubItems joins P_FoodItem, so this list has no rows of deleted items. The list read
    // earlier gets the same filter below: if it held 5 and 8 and item 8 is gone since, both sides
    // come down to 5 and count as equal.
    const std::vector<SubItemLine> now = LoadSubItems(itemId);
    std::vector<SubItemLine> still;
    for (const SubItemLine& l : read)
        if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_FoodItem WHERE id=?"), {Key(l.id)}, kModule,
                                 QStringLiteral("SaveDB")))
            still.push_back(l);
    // Length, order, keys and quantities must all agree; the order is that of the P_ItemSubItem
    // keys.
    return std::equal(now.begin(), now.end(), still.begin(), still.end(),
                      [](const SubItemLine& a, const SubItemLine& b) { return a.id == b.id && a.quantity == b.quantity; });
}

// Kitchen tickets, the kitchen's lists and the item screen reach a check line's kitchen, printer
// and item through the item's row: a line of a deleted item would never reach the kitchen.
bool OnOpenCheck(long itemId)
{
    // Only checks with status 'O' hold an item back; lines on checks with another status do not
    // prevent its deletion.
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CheckDtls d JOIN P_Check c ON c.id=d.CheckId "
                                               "WHERE d.ItemId=? AND c.CheckStatus='O'"),
                                {Key(itemId)}, kModule, QStringLiteral("DeleteSelectedItem"));
}

bool Required(const QString& label, bool filled)
{
    // CheckRequired tests a text, so a chosen key is passed as any non-empty text and a missing
    // one as an empty text.
    return bas_common::CheckRequired(label, filled ? QStringLiteral("x") : QString());
}
} // namespace

QString UnchangedCondition(const StoredRow& stored, const QStringList& written, Params& params)
{
    return qv::UnchangedCondition(stored.columns, stored.values, written, params);
}

// An index outside the list gives an empty code. An item of unknown type has index -1, so its code
// is empty, RuleOfType finds no rule and SaveFoodItem ends with WrongType.
QString ItemTypeCode(int index) { return index >= 0 && index < 6 ? QString::fromLatin1(kTypes[index]) : QString(); }

int ItemTypeIndex(const QString& code)
{
    for (int i = 0; i < 6; ++i)
        if (code.compare(QLatin1String(kTypes[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Unlike the item type, an index outside the list falls back to a valid code, "A"; PriceModeIndex
// does the same with an unknown code by returning 0.
QString PriceModeCode(int index) { return index >= 0 && index < 3 ? QString::fromLatin1(kModes[index]) : QStringLiteral("A"); }

int PriceModeIndex(const QString& code)
{
    for (int i = 0; i < 3; ++i)
        if (code.compare(QLatin1String(kModes[i]), Qt::CaseInsensitive) == 0) return i;
    return 0;
}

// Index 0 is the one active state; every other index is stored as "I".
QString RecStatusCode(int index) { return index == 0 ? QStringLiteral("A") : QStringLiteral("I"); }

const std::vector<TypeRule>& EditableTypes()
{
    // Only these types can be saved: "G", "P" and "M" are known codes but have no rule here. The
    // list is static, so the pointers RuleOfType hands out stay valid for the whole run.
    static const std::vector<TypeRule> rules = {
        {"C", 2, false, false},
        {"F", 3, true, true},
        {"B", 3, true, true},
    };
    return rules;
}

const TypeRule* RuleOfType(const QString& code)
{
    for (const TypeRule& r : EditableTypes())
        if (code.compare(QLatin1String(r.code), Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

// Only mode "M" closes the price; an empty or unknown mode leaves it open, in line with the
// fallback to "A".
bool PriceOpenInMode(const QString& priceModeCode) { return priceModeCode.compare(QLatin1String("M"), Qt::CaseInsensitive) != 0; }

FoodItemRecord ApplyTypeRule(FoodItemRecord r)
{
    // The type decides the level, whatever the record held: "C" gives level 2 and clears kitchen
    // and printer, which are then stored as null; "F" and "B" give level 3 and keep both. A type
    // without a rule leaves the record as it is.
    const TypeRule* rule = RuleOfType(ItemTypeCode(r.ItemTypeIndex));
    if (!rule) return r;
    r.ItemLevel = rule->level;
    if (!rule->kitchenAndPrinter) {
        r.KitchenId = 0;
        r.PrinterId = 0;
    }
    return r;
}

long GenFoodCode()
{
    // MAX over a table without codes is null, which gives 1; with 120 as the highest code the next
    // is 121. The number is not reserved, so SaveFoodItem calls this inside its transaction.
    const Value v = bas_common::GetSingleValue(QStringLiteral("SELECT MAX(FoodCode) FROM P_FoodItem"), {}, kModule,
                                               QStringLiteral("GenFoodCode"));
    return v.isNothing() ? 1 : static_cast<long>(v.toInt()) + 1;
}

bool FoodCodeInUse(long code, long ownKey)
{
    // The item's own row is left out, so saving it with its code unchanged is no clash. A new item
    // has no key yet, and its 0 matches no row.
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_FoodItem WHERE FoodCode=? AND id<>?"), {Key(code), Key(ownKey)},
                                kModule, QStringLiteral("txtCodeLostFocus"));
}

long CodeOfText(const QString& text)
{
    // Takes the leading digits only: "12a" gives 12, while "a12" and an empty box give 0, which
    // SaveFoodItem treats as a request for a new code.
    const QString t = text.trimmed();
    int n = 0;
    // The box takes ten characters: a code of ten digits is kept whole (it needs more than 32 bits).
    while (n < t.size() && n < 10 && t[n].isDigit()) ++n;
    return n == 0 ? 0 : t.left(n).toLong();
}

// Text that does not parse as an amount becomes a price of zero.
qv::Currency PriceOfText(const QString& text) { return qv::Currency::parse(qv::LeadingNumber(text)).value_or(qv::Currency()); }

std::vector<SubItemLine> LoadSubItems(long itemId)
{
    std::vector<SubItemLine> lines;
    // A new item has no key and so no rows to read.
    if (itemId <= 0) return lines;
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT a.id, a.itemlevel, a.ItemType, a.descriptionLang1, b.SubItemQuantity "
                       "FROM P_FoodItem a JOIN P_ItemSubItem b ON a.id=b.SubItemId WHERE b.ItemId=? ORDER BY b.id"),
        {Key(itemId)}, kModule, QStringLiteral("SetSubItemList"));
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) lines.push_back(LineOf(rs));
    return lines;
}

std::vector<SubItemLine> MergeSubItems(const std::vector<SubItemLine>& current, const std::vector<long>& keys)
{
    std::vector<SubItemLine> lines;
    // Without keys the query would end in "IN ()", which is not valid SQL in general, so an empty
    // choice ends here with an empty list.
    if (keys.empty()) return lines;
    QStringList marks;
    Params params;
    for (long k : keys) {
        marks << QStringLiteral("?");
        params.push_back(Key(k));
    }
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, itemlevel, ItemType, descriptionLang1, 1 AS SubItemQuantity FROM P_FoodItem WHERE id IN (") +
            marks.join(QLatin1Char(',')) + QStringLiteral(")"),
        params, kModule, QStringLiteral("ResetSubItem"));
    // In the order of the keys chosen, each once.
    for (long k : keys) {
        // With keys 7, 3, 7 the result is 7, 3. The query has no order of its own, so its rows are
        // searched anew for each key; a key no longer on file finds none and drops out.
        if (std::any_of(lines.begin(), lines.end(), [k](const SubItemLine& l) { return l.id == k; })) continue;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            if (rs["id"].toInt() != k) continue;
            SubItemLine l = LineOf(rs);
            // A sub-item already in the list keeps the quantity set there; a new one starts with
            // the 1 from the query.
            for (const SubItemLine& old : current)
                if (old.id == k) l.quantity = old.quantity;
            lines.push_back(l);
            break;
        }
    }
    return lines;
}

void StepQuantity(SubItemLine& line, int step)
{
    // Only the sign of the step counts: each call moves by one. Going down from 3 gives 2, then 1,
    // and stays at 1.
    if (step > 0)
        line.quantity += 1;
    else if (line.quantity > 1)
        line.quantity -= 1;
}

std::vector<SubItemLine> SubItemsHeldAt(const std::vector<SubItemLine>& lines, double itemLevel)
{
    std::vector<SubItemLine> held;
    // Strictly greater: at item level 2 a sub-item of level 3 stays, one of level 2 does not.
    for (const SubItemLine& l : lines)
        if (l.level > itemLevel) held.push_back(l);
    return held;
}

std::optional<LoadedItem> LoadFoodItem(long id)
{
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM P_FoodItem WHERE id=?"), {Key(id)}, kModule,
                                                 QStringLiteral("LoadItem"));
    // A failed query and a missing row look the same to the caller: no item.
    if (!rs.IsOpen() || rs.eof()) return std::nullopt;
    LoadedItem it;
    FoodItemRecord& r = it.record;
    r.Id = id;
    r.FoodCode = static_cast<long>(rs["FoodCode"].toInt());
    r.DescriptionLang1 = rs["descriptionLang1"].toString();
    r.DescriptionLang2 = rs["descriptionLang2"].toString();
    r.KitchenDescription = rs["KitchenDescription"].toString();
    r.KitchenDescription2 = rs["KitchenDescription2"].toString();
    r.ItemLevel = rs["itemlevel"].toDouble();
    r.DefaultPrice = rs["defaultprice"].toCurrency();
    // The code is kept beside the index because an unknown one has only index -1, from which it
    // could not be told again.
    it.typeCode = rs["ItemType"].toString().toUpper();
    r.ItemTypeIndex = ItemTypeIndex(it.typeCode);
    r.Color = rs["color"].toString();
    r.ButtonTextColor = rs["ButtonTextColor"].toString();
    r.CookTime = rs["cooktime"].toDouble();
    r.CategoryId = static_cast<long>(rs["CategoryId"].toInt());
    r.PrinterId = static_cast<long>(rs["PrinterId"].toInt());
    r.KitchenId = static_cast<long>(rs["KitchenId"].toInt());
    r.Notes = rs["notes"].toString();
    r.UnitName = rs["UnitName"].toString();
    r.ModifierGroupId = static_cast<long>(rs["ModifierGroupId"].toInt());
    it.priceMode = rs["ShowPriceMode"].toString();
    // An unknown mode shows as index 0, while the text as read stays in priceMode for comparison.
    r.ShowPriceModeIndex = PriceModeIndex(it.priceMode);
    r.IsAskQuantity = rs["IsAskQuantity"].toBool();
    r.RecStatusIndex = rs["rec_status"].toString().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? 0 : 1;
    it.categoryListed = bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_FoodCategory WHERE id=? AND rec_status='A'"),
                                             {Key(r.CategoryId)}, kModule, QStringLiteral("LoadItem"));
    it.subItems = LoadSubItems(id);
    // SELECT * brings the whole row; names and values are kept in the same order, so SaveFoodItem
    // can test the row against them later.
    it.stored.columns = rs.FieldNames();
    it.stored.values = rs.Rows().front();
    return it;
}

SaveResult SaveFoodItem(FoodItemRecord r, const std::vector<SubItemLine>& subItems, const QString& loadedPriceMode,
                        const RequiredLabels& labels, const StoredRow* stored, const std::vector<SubItemLine>* storedSubItems)
{
    SaveResult res;
    res.id = r.Id;
    // The type and the user's right are tested before any field, so no field is asked for when the
    // save cannot go on.
    const TypeRule* rule = RuleOfType(ItemTypeCode(r.ItemTypeIndex));
    if (!rule) {
        Say(kTextWrongType);
        res.outcome = SaveOutcome::WrongType;
        return res;
    }
    if (!CommonRoutines::ModifyAuthOk(QStringLiteral("MNTFOODITM"), true)) {
        res.outcome = SaveOutcome::NoRight;
        return res;
    }
    // Must come before the required tests and the column list, so that both see the level, kitchen
    // and printer the type allows.
    r = ApplyTypeRule(r);
    if (r.KitchenDescription.trimmed().isEmpty()) r.KitchenDescription = r.DescriptionLang1;
    if (r.KitchenDescription2.trimmed().isEmpty()) r.KitchenDescription2 = r.DescriptionLang1;
    // The first field that fails ends the save, and its name goes back in the result so the caller
    // can tell which one it was.
    const auto refuse = [&](Field f) {
        res.outcome = SaveOutcome::Required;
        res.field = f;
        return res;
    };
    if (!bas_common::CheckRequired(labels.name, r.DescriptionLang1)) return refuse(Field::Name);
    if (!Required(labels.category, r.CategoryId > 0)) return refuse(Field::Category);
    if (rule->kitchenAndPrinter) {
        if (!Required(labels.kitchen, r.KitchenId > 0)) return refuse(Field::Kitchen);
        if (!Required(labels.printer, r.PrinterId > 0)) return refuse(Field::Printer);
    }
    const bool isNew = r.Id <= 0;
    // Said before the transaction, so no message waits with the write lock held; tested again
    // inside, where another workstation can no longer take the code in between.
    if (r.FoodCode > 0 && FoodCodeInUse(r.FoodCode, r.Id)) {
        Say(kTextCodeInUse);
        res.outcome = SaveOutcome::CodeInUse;
        res.field = Field::Code;
        return res;
    }
    // The transaction's function can only return true or false, so the reason for stopping is
    // noted here and turned into a message and an outcome after it ends.
    enum class Stop { None, CodeInUse, Gone, Changed } stop = Stop::None;
    long key = r.Id;
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("SaveDB"), [&] {
        if (r.FoodCode > 0 && FoodCodeInUse(r.FoodCode, r.Id)) {
            stop = Stop::CodeInUse;
            return false;
        }
        // Drawn inside the transaction, after the test of a code typed in, so choosing the number
        // and writing it belong together.
        if (r.FoodCode <= 0) r.FoodCode = GenFoodCode();
        modDBRtn::Columns c = ItemColumns(r);
        if (isNew) {
            key = modDBRtn::GetPk(QStringLiteral("P_FoodItem"));
            if (key <= 0) return false;
            c.add("id", Key(key));
            if (!modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_FoodItem")), c.values, kModule, QStringLiteral("SaveDB"))
                     .ok())
                return false;
        } else {
            // The values must follow the order of the question marks: first the SET columns, then
            // the key, then whatever UnchangedCondition adds for its own text.
            Params p = c.values;
            p.push_back(Key(key));
            // Another workstation may have saved the item since this screen read it: its change
            // must not be overwritten unseen.
            const QString unchanged = stored ? UnchangedCondition(*stored, c.names, p) : QString();
            const auto u = modDBRtn::SaveRecord(c.updateSql(QStringLiteral("P_FoodItem"), QStringLiteral("id=?") + unchanged), p,
                                                kModule, QStringLiteral("SaveDB"));
            if (!u.ok()) return false;
            // No row matched although the statement itself succeeded: either the row is gone, or
            // it exists but no longer fits the condition. The lookup by key alone tells the two
            // apart.
            if (u.rows == 0) {
                stop = bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_FoodItem WHERE id=?"), {Key(key)}, kModule,
                                            QStringLiteral("SaveDB"))
                           ? Stop::Changed
                           : Stop::Gone;
                return false;
            }
            // Must run before WriteSubItems, which would otherwise replace the very rows to be
            // compared.
            if (storedSubItems && !SubItemsAsRead(key, *storedSubItems)) {
                stop = Stop::Changed;
                return false;
            }
        }
        if (!WriteSubItems(key, subItems)) return false;
        const QString mode = PriceModeCode(r.ShowPriceModeIndex);
        // The buttons take the item's mode only when the item is new or its mode has changed, so
        // saving another field leaves their modes alone. Case is ignored: "m" loaded and "M" saved
        // is no change.
        if (isNew || mode.compare(loadedPriceMode, Qt::CaseInsensitive) != 0) {
            if (!modDBRtn::SaveRecord(QStringLiteral("UPDATE P_ItemMenu SET ShowPriceMode=?,&s1 WHERE ItemId=?"),
                                      {mode, Key(key)}, kModule, QStringLiteral("SaveDB"))
                     .ok())
                return false;
        }
        return true;
    });
    if (!ok) {
        if (stop == Stop::CodeInUse) {
            Say(kTextCodeInUse);
            res.outcome = SaveOutcome::CodeInUse;
            res.field = Field::Code;
        } else if (stop == Stop::Gone) {
            Say(kTextGone);
            res.outcome = SaveOutcome::Gone;
        } else if (stop == Stop::Changed) {
            Say(kTextChanged);
            res.outcome = SaveOutcome::Changed;
        } else {
            // No reason was noted, so a database step failed; no message is shown here for it.
            res.outcome = SaveOutcome::Failed;
        }
        return res;
    }
    res.outcome = SaveOutcome::Saved;
    res.id = key;
    // Returned because the code may have been generated during the save.
    res.foodCode = r.FoodCode;
    return res;
}

// Left behind, a button would still order the deleted item as a line with no kitchen or printer,
// and buttons below it would join a later button that takes a reused place.
bool DeleteMenuButtons(long itemId)
{
    const QString proc = QStringLiteral("DeleteMenuButtons");
    qv::Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_ItemMenu WHERE ItemId=?"), {Key(itemId)}, kModule, proc);
    if (!rs.IsOpen()) return false;
    // Starts with the item's own buttons and works down: each button taken adds those whose
    // ParentId names it, whichever item they belong to. With 5 and 6 under 4, the order is 4, 6,
    // 5.
    std::vector<long> pending;
    for (const auto& row : rs.Rows()) pending.push_back(static_cast<long>(row[0].toInt()));
    // A button can be reached twice, as the item's own and as a child of another, or through
    // parents that form a ring; without this set a ring could keep the loop running.
    QSet<long> done;
    while (!pending.empty()) {
        const long id = pending.back();
        pending.pop_back();
        if (done.contains(id)) continue;
        done.insert(id);
        qv::Recordset kids =
            bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_ItemMenu WHERE ParentId=?"), {Key(id)}, kModule, proc);
        if (!kids.IsOpen()) return false;
        for (const auto& row : kids.Rows()) pending.push_back(static_cast<long>(row[0].toInt()));
        if (modDBRtn::DeleteRecord(QStringLiteral("P_ItemMenu"), QStringLiteral("id=?"), {Key(id)}) != 0) return false;
    }
    return true;
}

DeleteOutcome DeleteFoodItem(long id)
{
    if (id <= 0) {
        Say(kTextNoRecord);
        return DeleteOutcome::NoRecord;
    }
    if (!CommonRoutines::ModifyAuthOk(QStringLiteral("MNTFOODITM"), true)) return DeleteOutcome::NoRight;
    // Tested before the question, so the user is not asked to confirm a deletion that would be
    // refused.
    if (OnOpenCheck(id)) {
        Say(kTextOnOpenCheck);
        return DeleteOutcome::Refused;
    }
    if (!qv::ui().SafeConfirm(bas_common::GetLangText(kTextConfirm))) return DeleteOutcome::Cancelled;
    const Params key{Key(id)};
    float group = -1;
    bool force = false;
    if (!modDBRtn::DeleteOK(QStringLiteral("P_FoodItem"), QStringLiteral("id=?"), key, group, force))
        return DeleteOutcome::Refused;
    float rc = 0;
    bool onCheck = false;
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("DeleteSelectedItem"), [&] {
        // Again under the write lock: another workstation may have ordered it meanwhile.
        if (OnOpenCheck(id)) {
            onCheck = true;
            return false;
        }
        // Rows that refer to the item go first and its own row last. The sub-item table is cleared
        // on both sides, the item's own list and its place in other items' lists, which is why the
        // key is passed twice.
        const struct {
            const char* table;
            const char* where;
            Params params;
        } steps[] = {
            {"P_ItemSubItem", "ItemId=? OR SubItemId=?", {Key(id), Key(id)}},
            {"P_PriceLevel", "FoodItemId=?", key},
            {"P_Modifier", "ItemId=?", key},
            {"P_FoodItem", "id=?", key},
        };
        for (const auto& s : steps) {
            // The first step that fails stops the rest; its code is kept outside the function for
            // the outcome below.
            rc = modDBRtn::DeleteRecord(QString::fromLatin1(s.table), QString::fromLatin1(s.where), s.params);
            if (rc != 0) return false;
        }
        return DeleteMenuButtons(id);
    });
    if (ok) return DeleteOutcome::Deleted;
    if (onCheck) Say(kTextOnOpenCheck);
    // A return code of -1 counts as a refusal and adds no message here. Any other failure, one in
    // DeleteMenuButtons included, where the code is still 0, is told as a failed deletion.
    if (onCheck || rc == -1) return DeleteOutcome::Refused;
    Say(kTextDeleteFailed);
    return DeleteOutcome::Failed;
}

} // namespace menuitems
