/*
 * Builds arrow buttons around a large time field and places them in the caller's grid. It keeps no
 * time of its own: the callback does the arithmetic, and the caller writes the new text into the
 * returned field. The widgets belong to parent, so the returned pointers are good only while
 * parent lives.
 */
#include "hoststand/ui/TimeStepper.h"

#include "core/ui/TouchUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace hoststand_ui {

TimeStepper AddTimeStepper(QWidget* parent, QGridLayout* grid, int row, const std::function<void(int, int)>& step)
{
    TimeStepper t;
    t.label = new QLabel(parent);
    t.label->setObjectName(QStringLiteral("lbpUtilTime"));
    t.label->setFont(qvui::TouchFont(13));
    t.time = new QLineEdit(parent);
    t.time->setObjectName(QStringLiteral("txtUntilTime"));
    t.time->setReadOnly(true);
    // A read-only field can still take the focus, so that is switched off separately.
    t.time->setFocusPolicy(Qt::NoFocus);
    t.time->setAlignment(Qt::AlignCenter);
    t.time->setFont(qvui::TouchFont(22));
    t.time->setMinimumHeight(qvui::kMinTouch + 10);
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the up arrow and adds, index 1 the down arrow and subtracts; object names and
        // the returned arrays use the same index.
        const int sign = i == 0 ? 1 : -1;
        const QIcon arrow = parent->style()->standardIcon(i == 0 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown);
        auto* hour = qvui::TouchButton(QStringLiteral("cmdHour_%1").arg(i), QString(), parent);
        auto* minute = qvui::TouchButton(QStringLiteral("cmdMinute_%1").arg(i), QString(), parent);
        hour->setIcon(arrow);
        minute->setIcon(arrow);
        // Each lambda holds its own copy of step, so the caller may pass a temporary. Whatever
        // step itself refers to must last as long as the buttons can be pressed.
        QObject::connect(hour, &QPushButton::clicked, parent, [step, sign] { step(sign, 0); });
        QObject::connect(minute, &QPushButton::clicked, parent, [step, sign] { step(0, sign); });
        t.hour[static_cast<size_t>(i)] = hour;
        t.minute[static_cast<size_t>(i)] = minute;
    }
    grid->addWidget(t.label, row, 0, 1, 3);
    grid->addWidget(t.hour[0], row + 1, 0);
    grid->addWidget(t.time, row + 1, 1, 2, 1);
    grid->addWidget(t.minute[0], row + 1, 2);
    grid->addWidget(t.hour[1], row + 2, 0);
    grid->addWidget(t.minute[1], row + 2, 2);
    return t;
}

} // namespace hoststand_ui
