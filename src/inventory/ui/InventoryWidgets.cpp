/*
 * Builds the labels, fields and choice lists of the inventory screens and moves database keys in
 * and out of those lists. FillChoices stores a key with each entry, SelectChoice finds an entry by
 * that key, and ChoiceId reads it back for a save. Fill before selecting, because filling clears
 * the list.
 */
#include "inventory/ui/InventoryWidgets.h"

#include "core/AmountText.h"
#include "core/AppState.h"
#include "core/VbFunctions.h"
#include "core/ui/ListPickers.h"
#include "core/ui/TouchUi.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace inventory_ui {

QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit* NewEdit(const QString& name, int maxLength, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    return e;
}

QComboBox* NewCombo(const QString& name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    c->setEditable(false);
    return c;
}

void FillChoices(QComboBox* box, const std::vector<inventory::Choice>& choices, const QString& leading)
{
    box->clear();
    // The test is for a null text, not an empty one: an empty but non-null text still adds an
    // entry with key 0.
    if (!leading.isNull()) box->addItem(leading, QVariant::fromValue<qlonglong>(0));
    for (const auto& c : choices) box->addItem(c.name, QVariant::fromValue<qlonglong>(c.id));
}

void SelectChoice(QComboBox* box, inventory::ListKind kind, long id)
{
    // With id 0 this finds the leading entry if the list has one, otherwise -1.
    int at = box->findData(QVariant::fromValue<qlonglong>(id));
    if (at < 0 && id > 0) {
        box->addItem(inventory::ChoiceName(kind, id), QVariant::fromValue<qlonglong>(id));
        at = box->count() - 1;
    }
    // No key and no empty entry: nothing selected, so a save asks for one instead of writing
    // the entry the previous record left selected.
    box->setCurrentIndex(at);
}

// No selection and the leading entry both give 0, so callers can't tell them apart.
long ChoiceId(const QComboBox* box) { return box->currentIndex() < 0 ? 0 : static_cast<long>(box->currentData().toLongLong()); }

QString Amount(double value) { return qv::FormatAmount(value); }

long PickStockItem(const QString& sql, const qv::Params& params, QWidget* parent)
{
    frmListOfValue2 pick(parent);
    pick.SetColHeader(qvui::Text(4487));
    pick.SetQueryString(sql);
    pick.SetQueryParams(params);
    pick.exec();
    return pick.CancelForm() ? 0 : pick.IdSelected();
}

} // namespace inventory_ui
