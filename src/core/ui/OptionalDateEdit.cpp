/*
 * Puts a tick box and a date picker in one row and keeps the two in step. The tick decides whether
 * the picker is enabled and whether Date() gives a date, but only while optional_ is set;
 * otherwise it is ignored. Signals of both children end in changed(), so an owner needs one
 * connection.
 */
#include "core/ui/OptionalDateEdit.h"

#include "core/ui/DateEditFormat.h"
#include "core/ui/TouchStyle.h"
#include "core/ui/TouchUi.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

namespace qvui {

OptionalDateEdit::OptionalDateEdit(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    tick_ = new QCheckBox(this);
    tick_->setObjectName(objectName + QStringLiteral("_tick"));
    tick_->setMinimumSize(qvui::kTouchRow, qvui::kTouchRow);
    tick_->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; }"));
    picker_ = new QDateEdit(QDate::currentDate(), this);
    picker_->setObjectName(objectName + QStringLiteral("_date"));
    picker_->setCalendarPopup(true);
    picker_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    row->addWidget(tick_);
    row->addWidget(picker_, 1);
    tick_->setVisible(false);
    connect(tick_, &QCheckBox::toggled, this, [this](bool on) {
        picker_->setEnabled(!optional_ || on);
        Q_EMIT changed();
    });
    connect(picker_, &QDateEdit::dateChanged, this, [this] {
        // Choosing a date ticks the box, as a picker with a tick box does.
        if (optional_ && !tick_->isChecked()) tick_->setChecked(true);
        // A date change that ticks the box emits changed() twice, once through toggled and once
        // here.
        Q_EMIT changed();
    });
}

// Sets the enabled state itself, because the toggled handler runs only when the tick changes. A
// hidden tick keeps its state and counts again once the date is optional.
void OptionalDateEdit::SetOptional(bool optional)
{
    optional_ = optional;
    tick_->setVisible(optional);
    picker_->setEnabled(!optional || tick_->isChecked());
}

std::optional<QDate> OptionalDateEdit::Date() const
{
    if (optional_ && !tick_->isChecked()) return std::nullopt;
    return picker_->date();
}

// With the picker's signals blocked, a date set here neither ticks the box nor emits changed().
void OptionalDateEdit::SetDate(const QDate& date)
{
    const QSignalBlocker block(picker_);
    picker_->setDate(date);
}

void OptionalDateEdit::SetTicked(bool ticked) { tick_->setChecked(ticked); }

bool OptionalDateEdit::Ticked() const { return !optional_ || tick_->isChecked(); }

void OptionalDateEdit::SetDisplayFormat(const QString& setting)
{
    if (!setting.isEmpty()) picker_->setDisplayFormat(qvui::DateEditFormat(setting));
}

} // namespace qvui
