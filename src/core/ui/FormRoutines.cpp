#include "core/ui/FormRoutines.h"

#include "core/AppState.h"
#include "core/GeneralRoutines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace FormRoutines {

namespace {

// The layout, at or below `top`, that holds the widget as one of its own items.
QLayout* HoldingLayout(QLayout* top, QWidget* w)
{
    if (!top) return nullptr;
    if (top->indexOf(w) >= 0) return top;
    for (int i = 0; i < top->count(); ++i)
        if (QLayout* inner = top->itemAt(i)->layout())
            if (QLayout* found = HoldingLayout(inner, w)) return found;
    return nullptr;
}

QLayout* LayoutOf(QWidget* w)
{
    QWidget* parent = w->parentWidget();
    return parent ? HoldingLayout(parent->layout(), w) : nullptr;
}

// A layout would move the controls straight back, so where one places them the controls
// trade their cells; otherwise their positions.
void SwapPlaces(QWidget* a, QWidget* b)
{
    QLayout* la = LayoutOf(a);
    QLayout* lb = LayoutOf(b);
    if (la && lb) {
        auto placeholder = std::make_unique<QWidget>();
        delete la->replaceWidget(a, placeholder.get(), Qt::FindDirectChildrenOnly);
        delete lb->replaceWidget(b, a, Qt::FindDirectChildrenOnly);
        delete la->replaceWidget(placeholder.get(), b, Qt::FindDirectChildrenOnly);
        // Replacing an item does not make every layout lay itself out again.
        la->invalidate();
        lb->invalidate();
        return;
    }
    const QPoint pa = a->pos();
    a->move(b->pos());
    b->move(pa);
}

bool HasAncestorIn(const QWidget* w, const QWidget* window, const std::vector<QWidget*>& list)
{
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (std::find(list.begin(), list.end(), p) != list.end()) return true;
    return false;
}

// Qt keeps the tab order as a chain rather than as numbers: collect the window's tab stops in
// chain order (a compound control counts once, its inner widgets travel with it), exchange
// the two and link the stops again in the new order.
void SwapTabOrder(QWidget* a, QWidget* b)
{
    QWidget* window = a->window();
    if (window != b->window() || a == window || b == window) return;
    std::vector<QWidget*> stops;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() != window) continue;
        const bool stop = w == a || w == b || (w->focusPolicy() & Qt::TabFocus);
        if (stop && !HasAncestorIn(w, window, stops)) stops.push_back(w);
    }
    const auto ia = std::find(stops.begin(), stops.end(), a);
    const auto ib = std::find(stops.begin(), stops.end(), b);
    if (ia == stops.end() || ib == stops.end()) return;
    std::iter_swap(ia, ib);
    for (size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

template <class List>
bool FillList(List* list, std::vector<QString>& names)
{
    names.clear();
    if (!list) return false;
    list->clear();
    QStringList items;
    const bool ok = bas_common::FillPrinterList(items, names);
    list->addItems(items);
    return ok;
}

// Selects after the focus event: a click that gave the focus would otherwise place the cursor
// over the selection.
class SelectAllFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* field = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, field, [field] { field->selectAll(); });
        return false;
    }
};

} // namespace

bool IsFormLoaded(const QString& formName)
{
    const QString wanted = formName.trimmed().toUpper();
    if (wanted.isEmpty()) return false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QString className = QString::fromLatin1(w->metaObject()->className());
        className = className.mid(className.lastIndexOf(u':') + 1);
        if (w->objectName().toUpper() == wanted || className.toUpper() == wanted) return true;
    }
    return false;
}

void MaximizeForm(QWidget* form)
{
    if (!form || !qv::g().gMaximizeWindows) return;
    form->setWindowState((form->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

bool FillPrinterList(QComboBox* list, std::vector<QString>& names) { return FillList(list, names); }

bool FillPrinterList(QListWidget* list, std::vector<QString>& names) { return FillList(list, names); }

void SwapControls(QWidget* a, QWidget* b)
{
    if (!a || !b || a == b) return;
    SwapPlaces(a, b);
    SwapTabOrder(a, b);
}

void SwapFieldPairs(QWidget* labelA, QWidget* fieldA, QWidget* labelB, QWidget* fieldB)
{
    if (labelA && labelB && labelA != labelB) SwapPlaces(labelA, labelB);
    SwapControls(fieldA, fieldB);
}

void SetUdfControl(QWidget* label, QWidget* field, const QString& caption)
{
    const bool shown = !caption.isEmpty();
    if (label) {
        if (shown) {
            if (auto* l = qobject_cast<QLabel*>(label))
                l->setText(caption);
            else if (auto* button = qobject_cast<QAbstractButton*>(label))
                button->setText(caption);
            else
                label->setProperty("text", caption);
        }
        label->setVisible(shown);
    }
    if (field) field->setVisible(shown);
}

void SelectAllOnFocus(QLineEdit* field)
{
    if (field) field->installEventFilter(new SelectAllFilter(field));
}

} // namespace FormRoutines
