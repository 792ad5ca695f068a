#include "core/ui/TouchStyle.h"

#include <QApplication>
#include <QStyleFactory>

#include <algorithm>

namespace qvui {

TouchStyle::TouchStyle(const QString& baseStyle)
    : QProxyStyle(QStyleFactory::create(baseStyle.isEmpty() ? QStringLiteral("Fusion") : baseStyle))
{
}

int TouchStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return kTouchMark;
    case PM_HeaderDefaultSectionSizeVertical:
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
    case CT_CheckBox:
    case CT_RadioButton:
    case CT_LineEdit:
    case CT_SpinBox:
    case CT_ComboBox:
    case CT_ItemViewItem:
        s.setHeight(std::max(s.height(), kTouchRow));
        break;
    default:
        break;
    }
    return s;
}

void UseTouchStyle() { QApplication::setStyle(new TouchStyle); }

} // namespace qvui
