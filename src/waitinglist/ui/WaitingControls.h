#pragma once
// Named labels and text boxes at touch size, and the customer-type row, as the ticket dialog
// and the walk-in screen build them; each screen gives its own type size and height.
#include "core/UserInteraction.h"
#include "core/ui/TouchUi.h"
#include "waitinglist/WaitingRequestLogic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <array>
#include <functional>

namespace waitinglist_ui {

inline QLabel* NamedLabel(const QString& name, QWidget* parent, double points = 12)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(qvui::TouchFont(points));
    return l;
}

inline QLineEdit* NamedEdit(const QString& name, int maxLength, QWidget* parent, double points, int height)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setFont(qvui::TouchFont(points));
    e->setMinimumHeight(height);
    return e;
}

// A contact number box: it takes only what a phone number holds.
inline void AcceptPhoneNumberOnly(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(qv::waitinglist::PhoneNumberPattern(), e));
}

// The pad for a contact number: whole digits, a leading zero kept, no decimal point.
inline qv::IUserInteraction::NumPadRequest PhonePad()
{
    qv::IUserInteraction::NumPadRequest pad;
    pad.allowDecimal = false;
    pad.allowZero = true;
    pad.maxLength = 25;
    return pad;
}

// The non-member and member options and the customer search button ("?") in one row; a click
// on option i (not a selection made by the program) calls clicked(i).
inline QHBoxLayout* CustomerTypeRow(QWidget* parent, std::array<QRadioButton*, 2>& options, QPushButton*& find,
                                    const std::function<void(int)>& clicked)
{
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(parent);
        o->setObjectName(QStringLiteral("optCustomerType_%1").arg(i));
        o->setFont(qvui::TouchFont(12));
        o->setMinimumHeight(qvui::kMinTouch);
        row->addWidget(o);
        options[static_cast<std::size_t>(i)] = o;
        QObject::connect(o, &QRadioButton::clicked, parent, [clicked, i] { clicked(i); });
    }
    row->addStretch(1);
    find = qvui::TouchButton(QStringLiteral("cmdFindCustomer"), QStringLiteral("?"), parent, qvui::kMinTouch);
    row->addWidget(find);
    return row;
}

} // namespace waitinglist_ui
