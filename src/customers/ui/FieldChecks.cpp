#include "customers/ui/FieldChecks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace customers_ui {

FieldChecks::FieldChecks(QWidget* screen, std::function<bool(QWidget*)> isWayOut)
    : QObject(screen), screen_(screen), isWayOut_(std::move(isWayOut))
{
}

void FieldChecks::Add(QWidget* field, std::function<bool()> check)
{
    checks_[field] = std::move(check);
    field->installEventFilter(this);
}

bool FieldChecks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusOut || checking_ || !screen_->isVisible()) return false;
    const auto it = checks_.find(watched);
    if (it == checks_.end()) return false;
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
    // The widget taking the focus is already the application's (and the window's) focus widget.
    for (QWidget* to : {QApplication::focusWidget(), screen_->focusWidget()})
        if (to && to != watched && isWayOut_(to)) return false;
    checking_ = true;
    if (it->second()) {
        checking_ = false;
        return false;
    }
    // Back to the field once the focus change under way is done; no field it passes through
    // on the way is checked meanwhile.
    QPointer<QWidget> field = qobject_cast<QWidget*>(watched);
    QTimer::singleShot(0, this, [this, field] {
        if (field && field->isEnabled()) {
            field->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(field.data())) edit->selectAll();
        }
        checking_ = false;
    });
    return false;
}

} // namespace customers_ui
