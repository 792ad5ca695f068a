/*
 * Shows messages in two modal boxes and records which button was pressed. frmShowMsg builds all
 * its button sets at once; Load() picks one from the style, sizes the box to the message and
 * starts a countdown. A button, the end of the countdown and the close box all end in Answer(), so
 * msgResult_ is set on each of these ways out. frmMsgBox is a smaller box without a countdown,
 * whose tick box can disable No.
 */
#include "core/ui/frmShowMsg.h"

#include "core/UserInteraction.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using qv::MsgBoxLogic;

// Draws the icon in code at the size asked for, on a transparent ground. Shapes are fractions of
// size; at 72 the sign is 72 * 6 / 10 = 43 pixels high.
QPixmap MsgBoxIcon(MsgBoxLogic::Icon icon, int size)
{
    QPixmap pm(size, size);
    // A new pixmap has undefined content, so it is cleared before anything is painted.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(size * 6 / 10);
    p.setFont(f);
    // One pixel is left free on each side so that the smoothed edge of the circle is not cut off.
    const QRectF r(1, 1, size - 2, size - 2);
    switch (icon) {
    case MsgBoxLogic::Icon::Question:
        p.setBrush(QColor(0, 150, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(r);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
        break;
    case MsgBoxLogic::Icon::QuestionBubble: {
        QPainterPath path;
        path.addRoundedRect(QRectF(1, 1, size - 2, size * 0.75), size / 5.0, size / 5.0);
        // The tail starts inside the bubble: at size 72 its base lies at y = 50.4 while the body
        // reaches down to 55, and the tip ends at y = 71.
        path.moveTo(size * 0.3, size * 0.7);
        path.lineTo(size * 0.2, size - 1.0);
        path.lineTo(size * 0.5, size * 0.7);
        p.setBrush(QColor(40, 90, 200));
        p.setPen(Qt::NoPen);
        p.drawPath(path.simplified());
        p.setPen(Qt::white);
        p.drawText(QRectF(1, 1, size - 2, size * 0.75), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case MsgBoxLogic::Icon::Warning: {
        QPolygonF tri{QPointF(size / 2.0, 1), QPointF(size - 1.0, size - 1.0), QPointF(1, size - 1.0)};
        p.setBrush(QColor(255, 210, 0));
        p.setPen(QPen(Qt::black, 1.5));
        p.drawPolygon(tri);
        p.setPen(Qt::black);
        // The text box starts 20% down, which moves the sign towards the wide part of the
        // triangle: at size 72 its centre is at y = 43.2 instead of 36.
        p.drawText(QRectF(0, size * 0.2, size, size * 0.8), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case MsgBoxLogic::Icon::Critical: {
        p.setBrush(QColor(200, 30, 30));
        p.setPen(Qt::NoPen);
        p.drawEllipse(r);
        // The cross is two strokes, not a letter, so it does not depend on a font. At size 72 they
        // run from about 23 to 49 and are 7.2 wide.
        p.setPen(QPen(Qt::white, size / 10.0, Qt::SolidLine, Qt::RoundCap));
        const double a = size * 0.32, b = size * 0.68;
        p.drawLine(QPointF(a, a), QPointF(b, b));
        p.drawLine(QPointF(a, b), QPointF(b, a));
        break;
    }
    case MsgBoxLogic::Icon::Information:
        p.setBrush(QColor(30, 100, 200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(r);
        p.setPen(Qt::white);
        f.setFamily(QStringLiteral("DejaVu Serif"));
        // The painter holds its own copy of the font, so the new family counts only after it is
        // set again.
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("i"));
        break;
    }
    return pm;
}

frmShowMsg::frmShowMsg(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmShowMsg"));
    setMinimumSize(qvui::Px(8595), qvui::Px(5460));

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFixedSize(qvui::Px(1215), qvui::Px(1080));
    image1_->setAlignment(Qt::AlignCenter);
    lblMsg_ = new QLabel(this);
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setWordWrap(true);
    lblMsg_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMsg_->setFont(qvui::TouchFont(18));
    // Plain text shows a message with "<" or "&" as written; Qt could otherwise take it for rich
    // text.
    lblMsg_->setTextFormat(Qt::PlainText);
    lblMsg_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long message (the database error report) scrolls instead of being cut off.
    scrollMsg_ = new QScrollArea(this);
    scrollMsg_->setObjectName(QStringLiteral("scrollMsg"));
    scrollMsg_->setWidget(lblMsg_);
    // The label follows the width of the scroll area, so its text wraps there and scrolling is
    // needed only downwards.
    scrollMsg_->setWidgetResizable(true);
    scrollMsg_->setFrameShape(QFrame::NoFrame);
    scrollMsg_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    top->addWidget(image1_, 0, Qt::AlignTop);
    top->addWidget(scrollMsg_, 1);
    root->addLayout(top, 1);
    // The question of a long Yes/No message, outside the scrolled text, just above its buttons.
    lblQuestion_ = new QLabel(this);
    lblQuestion_->setObjectName(QStringLiteral("lblQuestion"));
    lblQuestion_->setWordWrap(true);
    lblQuestion_->setTextFormat(Qt::PlainText);
    QFont questionFont = qvui::TouchFont(18);
    questionFont.setBold(true);
    lblQuestion_->setFont(questionFont);
    lblQuestion_->setAlignment(Qt::AlignCenter);
    // Stays hidden until Load() finds a question to put here; a hidden label takes no room in the
    // layout.
    lblQuestion_->hide();
    root->addWidget(lblQuestion_);

    const QFont buttonFont = qvui::TouchFont(13.5);
    const int bw = qvui::Px(1800), bh = qvui::Px(795);
    // Builds a frame with two buttons side by side and stores them through the pointer references,
    // so the members are set by the call. Hiding the frame hides both buttons.
    auto makeFrame = [&](const QString& name, QPushButton*& left, const QString& leftName, QPushButton*& right,
                         const QString& rightName) {
        auto* fr = new QFrame(this);
        fr->setObjectName(name);
        auto* h = new QHBoxLayout(fr);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(qvui::Px(345));
        left = qvui::TouchButton(leftName, QString(), fr, bw, bh);
        right = qvui::TouchButton(rightName, QString(), fr, bw, bh);
        left->setFont(buttonFont);
        right->setFont(buttonFont);
        h->addWidget(left);
        h->addWidget(right);
        return fr;
    };
    // Tab order: OK, Cancel, No, Yes, so a Yes/No box opens on No.
    fraOk_ = makeFrame(QStringLiteral("fraOk"), cmdOk_, QStringLiteral("cmdOk"), cmdCancel_, QStringLiteral("cmdCancel"));
    fraYesNo_ = makeFrame(QStringLiteral("fraYesNo"), cmdYes_, QStringLiteral("cmdYes"), cmdNo_, QStringLiteral("cmdNo"));
    cmdOkOnly_ = qvui::TouchButton(QStringLiteral("cmdOkOnly"), QString(), this, bw, bh);
    cmdOkOnly_->setFont(buttonFont);
    setTabOrder(cmdOk_, cmdCancel_);
    setTabOrder(cmdCancel_, cmdNo_);
    setTabOrder(cmdNo_, cmdYes_);
    // The hidden sets stay in this chain; Qt passes over hidden buttons when Tab is pressed.
    setTabOrder(cmdYes_, cmdOkOnly_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fraOk_);
    buttons->addWidget(fraYesNo_);
    buttons->addWidget(cmdOkOnly_);
    buttons->addStretch();
    root->addLayout(buttons);

    auto* secRow = new QHBoxLayout;
    secRow->addStretch();
    lblSec_ = new QLabel(QStringLiteral("#"), this);
    lblSec_->setObjectName(QStringLiteral("lblSec"));
    lblSec_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbpSec_ = new QLabel(this);
    lbpSec_->setObjectName(QStringLiteral("lbpSec"));
    secRow->addWidget(lblSec_);
    secRow->addWidget(lbpSec_);
    root->addLayout(secRow);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(1000);
    // A coarse timer may be off by 5%, which is 50 ms on this interval, and the seconds would
    // change unevenly.
    timer1_->setTimerType(Qt::PreciseTimer);

    connect(cmdYes_, &QPushButton::clicked, this, [this] { Answer(qv::vbYes); });
    connect(cmdNo_, &QPushButton::clicked, this, [this] { Answer(qv::vbNo); });
    connect(cmdOk_, &QPushButton::clicked, this, [this] { Answer(qv::vbOK); });
    connect(cmdOkOnly_, &QPushButton::clicked, this, [this] { Answer(qv::vbOK); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Answer(qv::vbCancel); });
    connect(timer1_, &QTimer::timeout, this, &frmShowMsg::OnTick);
}

// The order matters: the button set decides how the message is split, and texts and visibility
// must be in place before FitMessage() measures them.
void frmShowMsg::Load()
{
    setWindowTitle(title_.isEmpty() ? qvui::Text(4142) : title_);
    buttons_ = MsgBoxLogic::ButtonsForStyle(style_);
    const MsgBoxLogic::Parts parts = MsgBoxLogic::SplitQuestion(msg_, buttons_);
    // Without a question of its own the whole message goes through PlaceMessage; with one, the
    // text above it is shown as split off.
    QString shown = parts.question.isEmpty() ? MsgBoxLogic::PlaceMessage(parts.text) : parts.text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lblMsg_->setText(shown);
    lblQuestion_->setText(parts.question);
    lblQuestion_->setVisible(!parts.question.isEmpty());

    // A new countdown for this message, shown at once so that the placeholder "#" is not seen.
    countdown_ = qv::MsgCountdown(intSecTimeOut_);
    lblSec_->setText(QString::number(countdown_.Shown()));

    // buttons_ has one value, so at most one of the three sets is visible.
    fraYesNo_->setVisible(buttons_ == MsgBoxLogic::Buttons::YesNo);
    fraOk_->setVisible(buttons_ == MsgBoxLogic::Buttons::OkCancel);
    cmdOkOnly_->setVisible(buttons_ == MsgBoxLogic::Buttons::OkOnly);
    image1_->setPixmap(MsgBoxIcon(MsgBoxLogic::IconFor(style_), qvui::Px(1080)));

    cmdYes_->setText(qvui::Text(341));
    cmdNo_->setText(qvui::Text(342));
    cmdCancel_->setText(qvui::Text(3164));
    cmdOk_->setText(qvui::Text(13003));
    cmdOkOnly_->setText(qvui::Text(13003));
    lbpSec_->setText(qvui::Text(13004));
    FitMessage();

    // The default button answers Enter. For Yes/No it is No, so a hasty Enter does not agree to
    // anything.
    switch (buttons_) {
    case MsgBoxLogic::Buttons::YesNo:
        cmdNo_->setDefault(true);
        cmdNo_->setFocus();
        break;
    case MsgBoxLogic::Buttons::OkCancel:
        cmdOk_->setDefault(true);
        cmdOk_->setFocus();
        break;
    case MsgBoxLogic::Buttons::OkOnly:
        cmdOkOnly_->setDefault(true);
        cmdOkOnly_->setFocus();
        break;
    }
    // The clock starts last, so the time spent on building and measuring the box is not taken from
    // the user.
    sinceLoad_.start();
    timer1_->start();
}

void frmShowMsg::FitMessage()
{
    // A long message first widens the box, then makes it taller, up to most of the screen;
    // beyond that the text scrolls, so the question at the end of a long report can always be
    // read.
    const QScreen* screen = this->screen();
    // With no screen known, 1024 x 768 is assumed.
    const QSize area = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    const int chrome = image1_->width() + 48;
    // The question takes its height away from the text. isVisibleTo is used because isVisible() is
    // false for a child while the box itself is not yet shown.
    const int question = lblQuestion_->isVisibleTo(this) ? lblQuestion_->heightForWidth(qvui::Px(8595) - 24) + 8 : 0;
    // The height limit for the text. With 768 pixels and no question it is 768 * 7 / 10 - 160 =
    // 377; with 480 that gives only 176, so the lower bound of 251 applies.
    const int most = std::max(qvui::Px(3765) - question, area.height() * 7 / 10 - 160 - question);
    int boxWidth = qvui::Px(8595);
    // Widening goes in steps of 50 from 573 and stops as soon as the text fits the height. On a
    // screen 1024 wide the limit is 819, and the last step from 773 is cut to it.
    const int widest = std::max(boxWidth, area.width() * 8 / 10);
    while (boxWidth < widest && lblMsg_->heightForWidth(boxWidth - chrome) > most) boxWidth = std::min(widest, boxWidth + 50);
    scrollMsg_->setMinimumHeight(std::min(lblMsg_->heightForWidth(boxWidth - chrome) + 8, most));
    // The layout must take in the new minimum height first, or minimumSize() could still give the
    // old value.
    layout()->activate();
    const QSize need = layout()->minimumSize().expandedTo(QSize(boxWidth, qvui::Px(5460)));
    setMinimumSize(need);
    // The box only grows here; a side that is already larger keeps its size.
    resize(size().expandedTo(need));
}

void frmShowMsg::OnTick()
{
    // Ticks are dropped while one is being handled or the box is hidden.
    if (ticking_ || !isVisible()) return;
    ticking_ = true;
    // The countdown gets the time since Load(), not a number of ticks, so a late or dropped tick
    // loses no time: after 3.2 seconds it is given 3200 in any case.
    const bool expired = countdown_.Tick(sinceLoad_.elapsed());
    lblSec_->setText(QString::number(countdown_.Shown()));
    if (expired) Answer(MsgBoxLogic::TimeoutAnswer(buttons_));
    ticking_ = false;
}

// Every answer closes with Accepted, so the caller must read the answer itself, not the dialog
// result. The timer is stopped so that no later tick can replace the answer.
void frmShowMsg::Answer(int result)
{
    msgResult_ = result;
    timer1_->stop();
    done(QDialog::Accepted);
}

// Closing the box by its window gives the answer of a box left alone.
void frmShowMsg::reject() { Answer(MsgBoxLogic::TimeoutAnswer(buttons_)); }

frmMsgBox::frmMsgBox(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMsgBox"));
    setMinimumSize(qvui::Px(6885), qvui::Px(1575));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setFixedSize(qvui::Px(645), qvui::Px(555));
    lblMsg_ = new QLabel(this);
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setWordWrap(true);
    lblMsg_->setTextFormat(Qt::PlainText);
    top->addWidget(picture1);
    top->addWidget(lblMsg_, 1);
    root->addLayout(top);

    auto* fra = new QFrame(this);
    fra->setObjectName(QStringLiteral("fraButton"));
    auto* h = new QHBoxLayout(fra);
    cmdYes_ = qvui::TouchButton(QStringLiteral("cmdYesNo_0"), qvui::Text(341), fra);
    cmdNo_ = qvui::TouchButton(QStringLiteral("cmdYesNo_1"), qvui::Text(342), fra);
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), QString(), fra);
    auto* ck = new QCheckBox(fra);
    ck->setObjectName(QStringLiteral("ckDontAskAgain"));
    ck->setMinimumHeight(qvui::kMinTouch);
    h->addWidget(cmdYes_);
    h->addWidget(cmdNo_);
    h->addWidget(cmdOk_);
    h->addWidget(ck);
    root->addWidget(fra);
    // All three stay hidden until Load() knows buttonsType_.
    cmdYes_->hide();
    cmdNo_->hide();
    cmdOk_->hide();

    connect(cmdYes_, &QPushButton::clicked, this, [this] {
        response_ = qv::vbYes;
        done(QDialog::Accepted);
    });
    connect(cmdNo_, &QPushButton::clicked, this, [this] {
        response_ = qv::vbNo;
        done(QDialog::Accepted);
    });
    // OK closes without writing response_; only Yes and No set it.
    connect(cmdOk_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    // Ticking the box leaves Yes as the only answer button; clearing it gives No back.
    connect(ck, &QCheckBox::toggled, cmdNo_, [this](bool on) { cmdNo_->setEnabled(!on); });
}

// Reads msgBody_ and buttonsType_ once, at the first showing, so both must be set before exec().
void frmMsgBox::Load()
{
    setWindowTitle(qvui::Text(91150));
    // The tick takes away No: a message with OK alone has nothing for it to take.
    if (auto* ck = findChild<QCheckBox*>(QStringLiteral("ckDontAskAgain"))) {
        ck->setText(qvui::Text(531));
        ck->setVisible(buttonsType_ == 0);
    }
    lblMsg_->setText(msgBody_);
    cmdOk_->setText(qvui::Text(13003));
    // Type 0 shows Yes and No, type 1 shows OK. Any other value shows no button, so callers must
    // keep to these two.
    cmdYes_->setVisible(buttonsType_ == 0);
    cmdNo_->setVisible(buttonsType_ == 0);
    cmdOk_->setVisible(buttonsType_ == 1);
    (buttonsType_ == 0 ? cmdYes_ : cmdOk_)->setDefault(true);
}
