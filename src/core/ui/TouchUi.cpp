#include "core/ui/TouchUi.h"

#include "core/AppState.h"
#include "core/LangText.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLayout>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextDocument>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace qvui {

QFont TouchFont(double pointSize)
{
    QFont f;
    QStringList families{QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC"),
                         QStringLiteral("DejaVu Sans")};
    // Han characters look right only in the font of their own script.
    if (qv::g().gLangIndex == 2) families.swapItemsAt(1, 2);
    f.setFamilies(families);
    f.setPointSizeF(pointSize);
    return f;
}

QString Text(long n) { return bas_common::ExpandTextMarks(n).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

void Colour(QWidget* w, const QColor& background)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Button, background);
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::ButtonText, Qt::black);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QPushButton* TouchButton(const QString& objectName, const QString& caption, QWidget* parent, int minW, int minH)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setMinimumSize(minW, minH);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

namespace {

constexpr double kSmallestCaptionPoints = 7.0;
constexpr int kTilePadding = 6;

// True when the text, wrapped as the flags say, fits the box in the font.
bool Fits(const QFont& font, const QString& text, const QRect& box, int flags)
{
    const QFontMetrics fm(font);
    const QRect needed = fm.boundingRect(box, flags, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

} // namespace

TileButton::TileButton(const QString& objectName, QWidget* parent, int minW, int minH) : QPushButton(parent)
{
    setObjectName(objectName);
    setMinimumSize(minW, minH);
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

QSize TileButton::sizeHint() const { return minimumSize(); }
QSize TileButton::minimumSizeHint() const { return minimumSize(); }

QRect TileButton::TextRect() const
{
    QRect r = rect().adjusted(kTilePadding, kTilePadding, -kTilePadding, -kTilePadding);
    if (!icon().isNull()) r.setLeft(r.left() + iconSize().width() + kTilePadding);
    return r;
}

CaptionFit FitCaption(const QFont& font, const QString& text, const QRect& box)
{
    const double start = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
    // Lines break between words (and between Chinese characters) first; only a word that
    // does not fit even in the smallest size is broken inside.
    for (const int flags : {int(Qt::AlignCenter | Qt::TextWordWrap), int(Qt::AlignCenter | Qt::TextWrapAnywhere)}) {
        QFont f = font;
        for (double points = start; points >= kSmallestCaptionPoints; points -= 0.5) {
            f.setPointSizeF(points);
            if (Fits(f, text, box, flags)) return {points, flags};
        }
    }
    return {kSmallestCaptionPoints, int(Qt::AlignCenter | Qt::TextWrapAnywhere)};
}

TileButton::Fit TileButton::Fitted() const
{
    const CaptionFit fit = FitCaption(font(), text(), TextRect());
    return {fit.points, fit.flags};
}

void TileButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, option);
    if (!icon().isNull()) {
        const QSize is = iconSize();
        const QRect iconRect(kTilePadding, (height() - is.height()) / 2, is.width(), is.height());
        icon().paint(&p, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    const Fit fit = Fitted();
    QFont f = font();
    f.setPointSizeF(fit.points);
    p.setFont(f);
    style()->drawItemText(&p, TextRect(), fit.flags, option.palette, isEnabled(), text(), QPalette::ButtonText);
}

ElidedLabel::ElidedLabel(const QString& objectName, QWidget* parent, Qt::TextElideMode mode) : QLabel(parent), mode_(mode)
{
    setObjectName(objectName);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Names and notes are shown as written: one holding a tag such as "<b>" is not formatting.
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::SetText(const QString& text)
{
    full_ = text;
    // The tip is read as formatting when it looks like it: such a text is given escaped.
    setToolTip(Qt::mightBeRichText(text) ? QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped())
                                         : text);
    Elide();
}

QSize ElidedLabel::Chrome() const
{
    // What lies around the text: the contents margins (the frame among them) and the label's
    // own margin on each side.
    const QMargins m = contentsMargins();
    return QSize(m.left() + m.right() + 2 * margin(), m.top() + m.bottom() + 2 * margin());
}

QSize ElidedLabel::minimumSizeHint() const { return QSize(0, fontMetrics().height()) + Chrome(); }

QSize ElidedLabel::sizeHint() const
{
    // The eliding measures the text to a fraction of a pixel and shortens it when that exceeds
    // the room; the whole pixels of horizontalAdvance round down as often as up, so a hint built
    // on them left a text that fits a pixel short and it ended in "…".
    const int text = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(full_)));
    const int w = std::min(text, fontMetrics().averageCharWidth() * 24);
    return QSize(w, fontMetrics().height()) + Chrome();
}

void ElidedLabel::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    Elide();
}

void ElidedLabel::Elide()
{
    const int w = contentsRect().width() - 2 * margin();
    QLabel::setText(w > 0 ? fontMetrics().elidedText(full_, mode_, w) : full_);
}

void FillScreen(QWidget* w, bool wholeScreen)
{
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    w->setGeometry(wholeScreen ? screen->geometry() : screen->availableGeometry());
    w->setWindowState(w->windowState() | (wholeScreen ? Qt::WindowFullScreen : Qt::WindowMaximized));
}

void FitToScreen(QWidget* w)
{
    if (!w || !w->isWindow() || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // Texts set as the window was loaded may have changed what its layout needs.
    if (w->layout()) w->layout()->activate();
    // Until the window manager has framed the window its frame is not known: a title bar and a
    // thin border.
    QMargins frame(4, 32, 4, 4);
    if (w->windowHandle() && !w->windowHandle()->frameMargins().isNull()) frame = w->windowHandle()->frameMargins();
    const QSize most(room.width() - frame.left() - frame.right(), room.height() - frame.top() - frame.bottom());
    // Minimum sizes set for a larger screen give way, so the layouts shrink the controls.
    if (w->minimumWidth() > most.width() || w->minimumHeight() > most.height())
        w->setMinimumSize(std::min(w->minimumWidth(), most.width()), std::min(w->minimumHeight(), most.height()));
    if (w->width() > most.width() || w->height() > most.height())
        w->resize(std::min(w->width(), most.width()), std::min(w->height(), most.height()));
    QRect outer = w->geometry().marginsAdded(frame);
    const int dx = outer.right() > room.right() ? room.right() - outer.right() : 0;
    const int dy = outer.bottom() > room.bottom() ? room.bottom() - outer.bottom() : 0;
    outer.translate(dx, dy);
    outer.moveTopLeft(QPoint(std::max(outer.left(), room.left()), std::max(outer.top(), room.top())));
    w->move(outer.topLeft());
}

TouchDialog::TouchDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFont(TouchFont(kDialogPoints));
}

void TouchDialog::Finish(bool cancelled)
{
    cancelForm_ = cancelled;
    done(cancelled ? QDialog::Rejected : QDialog::Accepted);
}

void TouchDialog::reject() { Finish(true); }

void TouchDialog::showEvent(QShowEvent* e)
{
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
    FitToScreen(this);
    QDialog::showEvent(e);
}

} // namespace qvui
