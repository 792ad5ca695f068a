/*
 * Creates the named controls of the booking forms and carries keys in and out of their lists.
 * FillList stores each key as a qlonglong in the item's data, and ChosenKey and SelectKey use the
 * same type, so a key put in is found again.
 */
#include "reservations/ui/FormControls.h"

#include "core/ui/TouchUi.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace reservations_ui {

QLabel* NamedLabel(const char* name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* NamedEdit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    return e;
}

QComboBox* NamedCombo(const char* name, QWidget* parent, bool editable)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    // The width follows a minimum of six characters instead of the longest entry, so long names do
    // not widen the form.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(6);
    return c;
}

void FillList(QComboBox* box, const std::vector<qv::reservations::ListEntry>& entries, bool emptyFirst)
{
    box->clear();
    if (emptyFirst) box->addItem(QString(), QVariant::fromValue<qlonglong>(0));
    for (const auto& e : entries) box->addItem(e.text, QVariant::fromValue<qlonglong>(e.id));
}

long ChosenKey(const QComboBox* box)
{
    // The index is -1 with nothing chosen; the result is then the same 0 that the empty first
    // entry carries.
    if (box->currentIndex() < 0) return 0;
    return static_cast<long>(box->itemData(box->currentIndex()).toLongLong());
}

void SelectKey(QComboBox* box, long key)
{
    const int i = box->findData(QVariant::fromValue<qlonglong>(key));
    if (i >= 0) box->setCurrentIndex(i);
}

} // namespace reservations_ui
