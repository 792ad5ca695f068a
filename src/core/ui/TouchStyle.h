#pragma once
// The program's widget style: the platform's own look, with every control a finger works sized
// for touch. Check and radio marks are large enough to hit, and check boxes, radio buttons,
// entry fields, spin boxes, combo boxes and list, tree and table rows are at least a touch row
// high, wherever a form leaves their size to the style. Scroll bars are a touch row wide, and
// the up and down arrows of a spin box stand side by side, each a touch row square.
#include <QProxyStyle>

namespace qvui {

// The least height of a row, a field or a check box a finger touches.
constexpr int kTouchRow = 40;
// The side of a check box's or a radio button's mark.
constexpr int kTouchMark = 28;

class TouchStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Built on the named base style; an empty name takes Fusion, which draws its marks at any size.
    explicit TouchStyle(const QString& baseStyle = QString());
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
};

// Makes the touch style the application's style.
void UseTouchStyle();

} // namespace qvui
