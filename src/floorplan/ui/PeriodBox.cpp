/*
 * Draws a combo box whose current text is shortened to the width of its edit field at each paint,
 * while the box itself keeps the whole name.
 */
#include "floorplan/ui/PeriodBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace floorplan_ui {

PeriodBox::PeriodBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString& text) { setToolTip(text); });
}

QRect PeriodBox::TextField() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the text a pixel in from each side of the field.
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).adjusted(1, 0, -1, 0);
}

QString PeriodBox::ShownText() const { return fontMetrics().elidedText(currentText(), Qt::ElideRight, TextField().width()); }

void PeriodBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The local style option alone is changed, so currentText() stays whole and a wider box shows
    // more of it at the next paint.
    option.currentText = ShownText();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace floorplan_ui
