/*
 * Paints touch buttons from a caption, a colour number and a picture name, and draws the small
 * pictures in code. SetLook records the three values and asks for a repaint only on a difference;
 * paintEvent then turns them into background, icon and fitted text. Pictures come through Icon,
 * which draws a name once and serves it from a cache afterwards.
 */
#include "orders/ui/MenuButton.h"

#include "core/ui/TouchUi.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStyleOption>

namespace orders_ui {

// Takes red from bits 0-7, green from bits 8-15 and blue from bits 16-23, ignoring higher bits:
// 65280 (0xFF00) gives pure green. A negative number gives an invalid QColor, so a caller picks
// its own colour for that case first, as paintEvent does.
QColor StoredColour(long colour)
{
    if (colour < 0) return QColor();
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

namespace {

QPixmap Canvas()
{
    QPixmap pm(64, 64);
    // A new pixmap holds undefined pixels; without this fill they would show around the picture.
    pm.fill(Qt::transparent);
    return pm;
}

QIcon Draw(const QString& name)
{
    QPixmap pm = Canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (name == QLatin1String("HOME")) {
        p.setBrush(QColor(250, 220, 150));
        p.drawPolygon(QPolygonF({QPointF(8, 32), QPointF(32, 8), QPointF(56, 32)}));
        p.drawRect(QRectF(16, 32, 32, 24));
        p.setBrush(QColor(150, 90, 40));
        p.drawRect(QRectF(28, 40, 8, 16));
    } else if (name == QLatin1String("EXIT")) {
        p.setBrush(QColor(200, 160, 110));
        p.drawRect(QRectF(10, 8, 26, 48));
        p.setPen(QPen(QColor(200, 30, 30), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(30, 32), QPointF(58, 32));
        p.drawPolyline(QPolygonF({QPointF(48, 22), QPointF(58, 32), QPointF(48, 42)}));
    } else if (name == QLatin1String("MONEY")) {
        p.setBrush(QColor(140, 200, 120));
        p.drawRoundedRect(QRectF(4, 16, 56, 32), 4, 4);
        p.setBrush(QColor(220, 240, 210));
        p.drawEllipse(QPointF(32, 32), 9, 9);
    } else if (name == QLatin1String("RIGHTARROW") || name == QLatin1String("LEFTARROW")) {
        p.setBrush(QColor(60, 90, 200));
        QPolygonF arrow({QPointF(8, 24), QPointF(34, 24), QPointF(34, 10), QPointF(58, 32), QPointF(34, 54), QPointF(34, 40),
                         QPointF(8, 40)});
        // The left arrow is the right one mirrored in the 64-wide canvas: the tip at x 58 moves to
        // 6, the tail at 8 to 56.
        if (name == QLatin1String("LEFTARROW"))
            for (QPointF& pt : arrow) pt.setX(64 - pt.x());
        p.drawPolygon(arrow);
    } else if (name == QLatin1String("PENDING")) {
        p.setBrush(QColor(250, 230, 120));
        p.drawPolygon(QPolygonF({QPointF(14, 6), QPointF(50, 6), QPointF(32, 32)}));
        p.drawPolygon(QPolygonF({QPointF(14, 58), QPointF(50, 58), QPointF(32, 32)}));
    } else {
        return QIcon();
    }
    p.end();
    return QIcon(pm);
}

} // namespace

// An unknown name is cached too, as an empty icon. The cache has no lock and holds pixmaps, so
// call this from the GUI thread while the application object exists.
QIcon Icon(const QString& name)
{
    static QHash<QString, QIcon> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.insert(name, Draw(name));
    return *it;
}

MenuButton::MenuButton(const QString& objectName, QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(objectName);
    setFocusPolicy(Qt::StrongFocus);
    setFont(qvui::TouchFont(9.75));
}

void MenuButton::SetPointSize(double points)
{
    QFont f = qvui::TouchFont(points);
    if (f != font()) setFont(f);
}

void MenuButton::SetLook(const QString& caption, long colour, const QString& iconName)
{
    bool changed = false;
    if (caption != text()) {
        setText(caption);
        changed = true;
    }
    if (colour != colour_) {
        colour_ = colour;
        changed = true;
    }
    if (iconName != iconName_) {
        iconName_ = iconName;
        icon_ = iconName.isEmpty() ? QIcon() : Icon(iconName);
        changed = true;
    }
    if (changed) update();
}

QSize MenuButton::sizeHint() const { return QSize(qvui::kMinTouch * 2, qvui::kMinTouch); }

void MenuButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor back = colour_ < 0 ? palette().color(QPalette::Button) : StoredColour(colour_);
    if (!isEnabled()) back = back.lighter(110);
    if (isDown()) back = back.darker(125);
    p.setPen(QPen(isChecked() ? QColor(20, 20, 120) : QColor(90, 90, 90), isChecked() ? 3 : 1));
    p.setBrush(back);
    p.drawRoundedRect(r, 5, 5);

    QRectF textArea = r.adjusted(4, 3, -4, -3);
    if (!icon_.isNull()) {
        // Height and width both limit the side: for r 100 wide and 60 high it is min(30, 60) = 30
        // with a caption and min(48, 60) = 48 without one.
        const int side = static_cast<int>(std::min(r.height() * (text().isEmpty() ? 0.8 : 0.5), r.width() * 0.6));
        const QRect iconRect(static_cast<int>(r.center().x() - side / 2.0), static_cast<int>(r.top() + 4), side, side);
        icon_.paint(&p, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        textArea.setTop(iconRect.bottom() + 2);
    }
    if (text().isEmpty()) return;
    // Judged on the background as finally shaded, so a caption can change colour while pressed:
    // pure red has a lightness of about 127 and gets black text, but darker(125) brings it to
    // about 102 and the text turns white.
    const bool dark = back.lightness() < 110;
    p.setPen(isEnabled() ? (dark ? Qt::white : Qt::black) : QColor(120, 120, 120));
    // A caption longer than the button is drawn smaller, never cut ("Split check", not "Split Checl").
    const qvui::CaptionFit fit = qvui::FitCaption(font(), text(), textArea.toRect());
    QFont f = font();
    f.setPointSizeF(fit.points);
    p.setFont(f);
    p.drawText(textArea, fit.flags, text());
}

} // namespace orders_ui
