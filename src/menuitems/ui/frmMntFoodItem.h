#pragma once
// A food item's screen: new (ActionMode 0) or stored (1 with Id) set meal, food or beverage,
// with its sub-items, its prices per meal period and its default modifier group. What the type
// and the price mode open, and everything the save decides, lives in menuitems/FoodItem.h.
#include "core/ui/TouchUi.h"
#include "menuitems/FoodItem.h"

#include <QColor>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class frmSelSubItem;

class frmMntFoodItem : public qvui::TouchDialog {
    Q_OBJECT
public:
    frmMntFoodItem(long actionMode, long id, QWidget* parent = nullptr);
    ~frmMntFoodItem() override;
    // False when the item cannot be kept here (a group, a modifier): said, nothing opened.
    bool Openable() const { return openable_; }
    long Id() const { return id_; }
    // The colour dialog; false when it was cancelled. Tests replace it.
    std::function<bool(QColor& colour)> pickColour;
    // The sub-item picker and the price dialog, shown modally; tests drive them.
    frmSelSubItem* SubItemPicker();

protected:
    void Load() override;

private:
    void BuildFields();
    void BuildSubItems();
    void FillLists();
    void LoadNew();
    void LoadItem(const menuitems::LoadedItem& it);
    void TypeChosen();
    // A type of `level` drops the sub-items it cannot hold, when the user agrees; false when
    // the user keeps them (and so the type chosen before).
    bool KeepSubItemsAtLevel(double level);
    void PriceModeChosen();
    void CodeLeft();
    void NameLeft();
    void ChooseColour();
    void OpenPriceLevels();
    void AssignSubItems();
    void StepQuantity(int step);
    void FillSubItems();
    void Save();
    // Selects the stored key; a stored row no longer listed (inactive) is added marked.
    void SelectStored(QComboBox* list, long key, const QString& table, const QString& nameColumn);

    long actionMode_;
    long id_;
    bool openable_ = true;
    bool loading_ = false; // the stored item is being shown: its type is no change of type
    int shownType_ = -1;   // the type whose rules stand
    QString loadedPriceMode_;
    QString colour_; // stored colour text; empty none
    std::vector<menuitems::SubItemLine> subItems_;
    std::optional<menuitems::StoredRow> stored_; // the existing item's row as last read
    std::vector<menuitems::SubItemLine> storedSubItems_; // its sub-items as last read
    std::unique_ptr<frmSelSubItem> picker_;

    QLabel* lblId_ = nullptr;
    QLabel* lblLevel_ = nullptr;
    QLabel* lblColor_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* name1_ = nullptr;
    QLineEdit* name2_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* kitchenDesc1_ = nullptr;
    QLineEdit* kitchenDesc2_ = nullptr;
    QLineEdit* unit_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* priceMode_ = nullptr;
    QComboBox* status_ = nullptr;
    QComboBox* cookTime_ = nullptr;
    QComboBox* kitchen_ = nullptr;
    QComboBox* printer_ = nullptr;
    QComboBox* group_ = nullptr;
    QCheckBox* askQty_ = nullptr;
    QPushButton* cmdPriceLevel_ = nullptr;
    QTableWidget* subList_ = nullptr;
};

// Opens the item screen; returns when it is closed.
void ShowMntFoodItem(long actionMode, long id, QWidget* parent = nullptr);
