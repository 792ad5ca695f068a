/*
 * Wraps a base style and enlarges the sizes it reports, leaving the drawing to that base. Most
 * controls only get a least height or width, so a base that is already larger keeps its own size.
 * Spin boxes need two methods that must agree: sizeFromContents reserves the width for two arrows
 * side by side, and subControlRect places them there.
 */
#include "core/ui/TouchStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace qvui {

TouchStyle::TouchStyle(const QString& baseStyle)
    : QProxyStyle(QStyleFactory::create(baseStyle.isEmpty() ? QStringLiteral("Fusion") : baseStyle))
{
}

// Marks get a fixed size, while the other metrics are only raised: a base scroll bar of 16 becomes
// 40, one of 50 stays 50.
int TouchStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return kTouchMark;
    case PM_HeaderDefaultSectionSizeVertical:
    case PM_ScrollBarExtent:
        return std::max(kTouchRow, QProxyStyle::pixelMetric(metric, option, widget));
    case PM_ScrollBarSliderMin:
        return std::max(kTouchRow, QProxyStyle::pixelMetric(metric, option, widget));
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize TouchStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const
{
    QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
    switch (type) {
    case CT_SpinBox: {
        // Room for the two arrows side by side instead of the platform's stacked pair.
        const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        if (spin && spin->buttonSymbols != QAbstractSpinBox::NoButtons) {
            // The qualified call measures the base's stacked arrows, not the pair placed below.
            // Their one column is swapped for two touch rows: a width of 100 with arrows of 16
            // becomes 100 - 16 + 80 = 164.
            const QRect up = QProxyStyle::subControlRect(CC_SpinBox, spin, SC_SpinBoxUp, widget);
            s.setWidth(s.width() - up.width() + 2 * kTouchRow);
        }
        s.setHeight(std::max(s.height(), kTouchRow));
        break;
    }
    case CT_CheckBox:
    case CT_RadioButton:
    case CT_LineEdit:
    case CT_ComboBox:
    case CT_ItemViewItem:
        s.setHeight(std::max(s.height(), kTouchRow));
        break;
    default:
        break;
    }
    return s;
}

QRect TouchStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                 const QWidget* widget) const
{
    const auto* spin = control == CC_SpinBox ? qstyleoption_cast<const QStyleOptionSpinBox*>(option) : nullptr;
    if (!spin || spin->buttonSymbols == QAbstractSpinBox::NoButtons)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    // Down on the left, up on the right, each as high as the box and at least a touch row wide;
    // the text keeps the rest.
    const QRect r = spin->rect;
    const int fw = spin->frame ? 2 : 0;
    // A narrow box shrinks its arrows to a third of the inner width, leaving the text about as
    // much: 90 wide with a frame gives 86 / 3 = 28. The inner max keeps the width from going
    // negative.
    const int key = std::min(kTouchRow, std::max(0, (r.width() - 2 * fw) / 3));
    // QRect::right() is the last pixel inside, hence the + 1. For a framed box 200 wide starting
    // at 0, up covers 158 to 197, down 118 to 157 and the text 4 to 117.
    const QRect up(r.right() - fw - key + 1, r.top() + fw, key, r.height() - 2 * fw);
    const QRect down(up.left() - key, up.top(), key, up.height());
    switch (sub) {
    // visualRect mirrors the places in right-to-left layouts, where up stands on the left.
    case SC_SpinBoxUp: return visualRect(spin->direction, r, up);
    case SC_SpinBoxDown: return visualRect(spin->direction, r, down);
    case SC_SpinBoxEditField:
        return visualRect(spin->direction, r, QRect(r.left() + fw + 2, r.top() + fw, down.left() - r.left() - fw - 2, r.height() - 2 * fw));
    case SC_SpinBoxFrame: return r;
    default: return QProxyStyle::subControlRect(control, option, sub, widget);
    }
}

// QApplication takes ownership of the style, so it is not deleted here.
void UseTouchStyle() { QApplication::setStyle(new TouchStyle); }

} // namespace qvui
