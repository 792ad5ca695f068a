#pragma once
// A food item (a P_FoodItem row) between the maintenance screen and the database: the record,
// the rules each item type puts on its fields, the food codes, the sub-item list and the one
// save that writes the item, its sub-items and its menu buttons' price mode together.
#include "core/Currency.h"
#include "menuitems/StoredRow.h"

#include <QString>
#include <optional>
#include <vector>

namespace menuitems {

// The code lists by index: types C set meal, G group, F food, B beverage, P modifier, M;
// price modes A, M, Q; status A, I.
QString ItemTypeCode(int index);
int ItemTypeIndex(const QString& code); // -1 for an unknown code
QString PriceModeCode(int index);
int PriceModeIndex(const QString& code); // 0 ("A") for an empty or unknown code
QString RecStatusCode(int index);

struct FoodItemRecord {
    long Id = 0;
    long CategoryId = 0; // 0 none
    long FoodCode = 0;   // 0 none
    QString DescriptionLang1;
    QString DescriptionLang2;
    QString KitchenDescription;
    QString KitchenDescription2;
    double ItemLevel = 0;
    qv::Currency DefaultPrice;
    int ItemTypeIndex = 2;
    QString Color; // BGR number as text; empty none
    QString ButtonTextColor;
    long PrinterId = 0;
    long KitchenId = 0;
    QString Notes;
    QString UnitName;
    double CookTime = 0; // 0 none
    int ShowPriceModeIndex = 0;
    bool IsAskQuantity = false;
    long ModifierGroupId = 0;
    int RecStatusIndex = 0;
};

// What an item type opens on the maintenance screen and what its save writes. Only the types
// the screen edits have a rule: a group (G), a modifier (P) or M has none.
struct TypeRule {
    const char* code;
    int level;                // the item's rank for sub-items
    bool kitchenAndPrinter;   // the kitchen and printer lists open, required and written
    bool modifierGroupChosen; // the group list open (a set meal keeps the group it shows)
};
const TypeRule* RuleOfType(const QString& code);
// The types the screen offers, in list order (C, F, B).
const std::vector<TypeRule>& EditableTypes();
// Price mode "M" shows the price as 0 and locks it; "A" opens it.
bool PriceOpenInMode(const QString& priceModeCode);
// The record as its type writes it: level, kitchen and printer only for F and B, code kept.
FoodItemRecord ApplyTypeRule(FoodItemRecord r);

// The next food code: the largest of every row plus 1 (1 when none has a code).
long GenFoodCode();
// True when a row other than `ownKey` holds the code.
bool FoodCodeInUse(long code, long ownKey);
// The code box's text as a number: its leading digits ("0012ab" 12); 0 when none.
long CodeOfText(const QString& text);
// A price box's text as an amount: the number it starts with ("12.50 each" 12.5); 0 when it
// starts with none or holds more than an amount can.
qv::Currency PriceOfText(const QString& text);

// One line of an item's sub-item list.
struct SubItemLine {
    long id = 0; // the sub-item's P_FoodItem key
    double level = 0;
    QString type; // the item type code
    QString name;
    double quantity = 1;
};
std::vector<SubItemLine> LoadSubItems(long itemId);
// The list rebuilt from the keys chosen in the picker: items that stay keep their quantities,
// new ones come with 1, items no longer chosen (or gone from the table) drop out.
std::vector<SubItemLine> MergeSubItems(const std::vector<SubItemLine>& current, const std::vector<long>& keys);
// +1, or -1 down to 1.
void StepQuantity(SubItemLine& line, int step);
// The sub-items an item of `itemLevel` can hold: those of a higher level, as the picker offers
// them. An item whose type moves it to another level drops the others.
std::vector<SubItemLine> SubItemsHeldAt(const std::vector<SubItemLine>& lines, double itemLevel);

// A stored item as the screen loads it.
struct LoadedItem {
    FoodItemRecord record;
    QString typeCode;
    QString priceMode;           // as stored, for the push to the menu buttons
    bool categoryListed = false; // the category is an active one (else shown marked)
    std::vector<SubItemLine> subItems;
    StoredRow stored;
};
std::optional<LoadedItem> LoadFoodItem(long id);

enum class SaveOutcome {
    Saved,
    NoRight,   // the modify right refused (said)
    Required,  // a required field is empty (said; `field` names it)
    CodeInUse, // the typed code is another item's (text 3334)
    WrongType, // a type the screen does not write
    Gone,      // the item was deleted at another workstation (said)
    Changed,   // the item was changed at another workstation since `stored` was read (said)
    Failed,    // refused or failed write (said): nothing written
};
enum class Field { None, Name, Category, Kitchen, Printer, Code };

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    Field field = Field::None;
    long id = 0;       // the item's key after a save
    long foodCode = 0; // the code stored
};

// Saves the item in one transaction: the code is tested again (and a missing one drawn) inside
// it, the item inserted or updated, its sub-item rows brought to `subItems` (rows of sub-items
// that stay keep their keys), and, when the price mode differs from `loadedPriceMode`, every
// menu button of the item takes it. Nothing is written when a step fails. `labels` name the
// required fields in their warnings. With `stored`, an existing item is written only while its
// row still holds what was read; with `storedSubItems`, only while its sub-items (of items
// still on file) are still those read, with the same quantities.
struct RequiredLabels {
    QString name, category, kitchen, printer;
};
SaveResult SaveFoodItem(FoodItemRecord record, const std::vector<SubItemLine>& subItems, const QString& loadedPriceMode,
                        const RequiredLabels& labels, const StoredRow* stored = nullptr,
                        const std::vector<SubItemLine>* storedSubItems = nullptr);

// The item's order-menu buttons with the buttons below them, inside the caller's transaction.
bool DeleteMenuButtons(long itemId);

enum class DeleteOutcome { Deleted, NoRecord, NoRight, Cancelled, Refused, Failed };
// The typed YES, then the item with its sub-item rows (either side), its prices, its
// modifier-group memberships and its order-menu buttons (with the buttons below them), in one
// transaction. Needs the modify right of MNTFOODITM; an item
// on a line of an open check is refused (said, Refused).
DeleteOutcome DeleteFoodItem(long id);

} // namespace menuitems
