/*
 * Shows a kitchen's orders as ticket boxes and marks the touched one ready. RefreshKitchenList is
 * the centre: it loads the tickets, fills one box for each and keeps their times, check ids and
 * lines in three vectors indexed by box, which ShowElapsedTimes and ReadyClick read later.
 * TicketPicture wraps a ticket's text into rows when it is set or its box is resized, and paints
 * from those rows. One timer reloads the orders, and a faster one only rewrites the elapsed times.
 * A touch reaches ClickBox through the event filter and picks the box for both Ready and the
 * arrows.
 */
#include "kitchen/ui/frmKitchenDS.h"

#include "core/AppState.h"
#include "core/Settings.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/ui/FormRoutines.h"
#include "kitchen/KitchenListLogic.h"
#include "kitchen/KitchenTexts.h"
#include "kitchen/ui/KitchenFont.h"
#include "kitchen/ui/KitchenIcons.h"
#include "kitchen/ui/frmSelectKitchen.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using namespace qv::kitchen;

namespace kitchen_ui {

// One ticket, laid out once per reload (and when its box changes size) and kept until the next.
// The ticket is drawn in the order list's type. Nothing is cut at the box's right edge: a head
// line or an item text that is wider than the box goes on in the rows under it, broken between
// words, and the ticket grows downwards (the arrows scroll it).
class TicketPicture : public QWidget {
public:
    explicit TicketPicture(QWidget* parent) : QWidget(parent)
    {
        setAutoFillBackground(true);
        parent->installEventFilter(this);
    }
    void SetTicket(const QStringList& head, std::vector<TicketLine> lines)
    {
        head_ = head;
        lines_ = std::move(lines);
        Layout();
    }
    // With no rows the picture still fills its box, so an empty box keeps its background and can
    // be touched.
    void Clear() { SetTicket({}, {}); }
    // The widest row as drawn, less the box's width: 0 or below when every row fits.
    int Overhang() const
    {
        const QFontMetrics fm(kitchen_ui::KitchenTextFont());
        // A 200-pixel picture whose widest row starts at 40 and is 150 wide gives -10; without
        // rows the result is minus the width.
        int overhang = -width();
        for (const Row& r : rows_) overhang = std::max(overhang, r.x + fm.horizontalAdvance(r.text) - width());
        return overhang;
    }
    // The texts drawn, row by row, quantity and text joined by a tab.
    QStringList RowTexts() const
    {
        QStringList texts;
        for (const Row& r : rows_) texts << (r.quantity.isEmpty() ? r.text : r.quantity + u'\t' + r.text);
        return texts;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize) Layout();
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QFont f = kitchen_ui::KitchenTextFont();
        p.setFont(f);
        const QFontMetrics fm(f);
        // The rows start 2 pixels down; the 8 extra pixels in Layout's height cover this and leave
        // 6 below the last row.
        int y = 2;
        for (const Row& r : rows_) {
            p.setPen(r.red ? QColor(255, 0, 0) : QColor(Qt::black));
            const int baseline = y + fm.ascent();
            if (!r.quantity.isEmpty()) p.drawText(1, baseline, r.quantity);
            p.drawText(r.x, baseline, r.text);
            y += fm.lineSpacing();
        }
    }

private:
    struct Row {
        QString quantity;
        QString text;
        int x = 1;
        bool red = false;
    };

    // The text in rows no wider than `room`: broken at the last blank that fits, and inside a
    // word only when that word alone is wider than a row. The blanks the text starts with (an
    // item's level) start each of its rows. An empty text is one empty row.
    static QStringList Wrap(const QString& text, const QFontMetrics& fm, int room)
    {
        // With a type of equal widths and room for 8 characters, "  Big fries" first takes 8,
        // falls back to the blank at 5 and gives "  Big"; the rest gets its two blanks again and
        // fits as "  fries".
        qsizetype indent = 0;
        while (indent < text.size() && text[indent] == u' ') ++indent;
        const QString lead = text.left(indent);
        QStringList rows;
        QString rest = text;
        bool first = true;
        while (first || !rest.isEmpty()) {
            // At least one character past the indent, so every row moves on.
            const qsizetype least = std::min(rest.size(), (first ? 0 : indent) + 1);
            qsizetype take = rest.size();
            while (take > least && fm.horizontalAdvance(rest.left(take)) > room) --take;
            // A cut between the two halves of a surrogate pair would ruin the character, so it
            // moves one back, or one forward when going back would take less than the least.
            if (take < rest.size() && rest[take].isLowSurrogate()) take += take > least ? -1 : 1;
            // A word that does not fit goes whole onto the next row, when the row holds more.
            if (take < rest.size() && rest[take] != u' ') {
                // A blank inside the indent does not count, since breaking there would give a row
                // of blanks only. Without a usable blank the word itself is split: "Hamburger" in
                // rows of 4 characters gives Hamb, urge and r.
                const qsizetype blank = rest.lastIndexOf(u' ', take);
                if (blank >= least && blank >= indent) take = blank;
            }
            rows << rest.left(take).trimmed().prepend(lead);
            rest = rest.mid(take);
            if (!rest.isEmpty()) rest = lead + rest.trimmed();
            // Only the indent is left when the text ended in blanks; clearing it avoids an empty
            // last row.
            if (rest.trimmed().isEmpty()) rest.clear();
            first = false;
        }
        return rows;
    }

    void Layout()
    {
        const int boxWidth = parentWidget()->width();
        rows_.clear();
        const QFontMetrics fm(kitchen_ui::KitchenTextFont());
        // An empty head entry still makes one row; RefreshKitchenList ends the head with one to
        // set it off from the items. The floor of four average characters keeps a very narrow box
        // from giving zero or negative room.
        for (const QString& h : head_)
            for (const QString& part : Wrap(h, fm, std::max(fm.averageCharWidth() * 4, boxWidth - 3))) {
                Row r;
                r.text = part;
                rows_.push_back(r);
            }
        const int textLeft = qvui::Px(500);
        const int room = std::max(fm.averageCharWidth() * 4, boxWidth - textLeft - 2);
        for (const TicketLine& l : lines_) {
            bool first = true;
            for (const QString& part : Wrap(l.text, fm, room)) {
                Row r;
                r.quantity = first ? l.quantity : QString();
                r.text = part;
                r.x = textLeft;
                r.red = l.thisKitchen;
                rows_.push_back(r);
                first = false;
            }
        }
        // At least as high as the box, and higher when the rows need it: 12 rows of 20 pixels make
        // 248, so in a box of 200 the arrows can move the ticket by 48.
        setFixedSize(boxWidth, std::max(parentWidget()->height(), fm.lineSpacing() * static_cast<int>(rows_.size()) + 8));
        update();
    }

    QStringList head_;
    std::vector<TicketLine> lines_;
    std::vector<Row> rows_;
};

} // namespace kitchen_ui

namespace {
const QColor kNormalBack(255, 255, 255);
}

frmKitchenDS::frmKitchenDS(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmKitchenDS"));
    resize(qvui::Px(12000), qvui::Px(8895));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    cmdKitchen_ = qvui::TouchButton(QStringLiteral("cmdKitchen"), QString(), this, qvui::Px(2400), qvui::Px(700));
    qvui::Colour(cmdKitchen_, QColor(192, 255, 255));
    lblTime_ = new QLabel(this);
    lblTime_->setObjectName(QStringLiteral("lblTime"));
    lblTime_->setFont(qvui::TouchFont(13.5));
    top->addWidget(cmdKitchen_);
    cmdReady_ = qvui::TouchButton(QStringLiteral("cmdReady"), QString(), this, qvui::Px(1800), qvui::Px(700));
    qvui::Colour(cmdReady_, QColor(192, 255, 192));
    cmdReady_->setEnabled(false);
    top->addWidget(cmdReady_);
    top->addStretch();
    top->addWidget(lblTime_);
    for (int i = 0; i < 2; ++i) {
        cmdNav_[static_cast<size_t>(i)] =
            qvui::TouchButton(QStringLiteral("cmdNav_%1").arg(i), QString(), this, qvui::Px(900), qvui::Px(615));
        cmdNav_[static_cast<size_t>(i)]->setIcon(kitchen_ui::KitchenIcon(i == 0 ? QStringLiteral("UP") : QStringLiteral("DOWN")));
        top->addWidget(cmdNav_[static_cast<size_t>(i)]);
        connect(cmdNav_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Scroll(i); });
    }
    root->addLayout(top);
    auto* frame = new QGridLayout;
    frame->setObjectName(QStringLiteral("Frame1"));
    QFont labelFont = qvui::TouchFont(12);
    labelFont.setBold(true);
    for (int i = 0; i < kBoxes; ++i) {
        const size_t k = static_cast<size_t>(i);
        auto* cell = new QVBoxLayout;
        auto* labels = new QHBoxLayout;
        lblTicketNbr_[k] = new QLabel(this);
        lblTicketNbr_[k]->setObjectName(QStringLiteral("lblTicketNbr_%1").arg(i));
        lblElapsedTime_[k] = new QLabel(this);
        lblElapsedTime_[k]->setObjectName(QStringLiteral("lblElapsedTime_%1").arg(i));
        for (auto* l : {lblTicketNbr_[k], lblElapsedTime_[k]}) {
            l->setFont(labelFont);
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, Qt::white);
            l->setPalette(pal);
            l->setMinimumWidth(60);
            // The labels keep their room while hidden, so a box does not change size when its
            // ticket comes or goes.
            QSizePolicy sp = l->sizePolicy();
            sp.setRetainSizeWhenHidden(true);
            l->setSizePolicy(sp);
            l->hide();
        }
        qvui::Colour(lblTicketNbr_[k], QColor(0, 128, 128));
        qvui::Colour(lblElapsedTime_[k], QColor(0, 0, 128));
        lblTicketNbr_[k]->setPalette([&] {
            QPalette pal = lblTicketNbr_[k]->palette();
            pal.setColor(QPalette::WindowText, Qt::white);
            return pal;
        }());
        lblElapsedTime_[k]->setPalette([&] {
            QPalette pal = lblElapsedTime_[k]->palette();
            pal.setColor(QPalette::WindowText, Qt::white);
            return pal;
        }());
        labels->addWidget(lblTicketNbr_[k]);
        labels->addWidget(lblElapsedTime_[k]);
        labels->addStretch();
        cell->addLayout(labels);
        picContainer_[k] = new QWidget(this);
        picContainer_[k]->setObjectName(QStringLiteral("picContainer_%1").arg(i));
        picContainer_[k]->setMinimumSize(140, 200);
        picContainer_[k]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // A child of the container but in no layout: it can grow taller than the box, which clips
        // it, and Scroll moves it up and down.
        picOrder_[k] = new kitchen_ui::TicketPicture(picContainer_[k]);
        picOrder_[k]->setObjectName(QStringLiteral("picOrder_%1").arg(i));
        qvui::Colour(picOrder_[k], kNormalBack);
        picOrder_[k]->installEventFilter(this);
        cell->addWidget(picContainer_[k], 1);
        // Five boxes to a row: box 7 stands in row 1, column 2.
        frame->addLayout(cell, i / 5, i % 5);
    }
    root->addLayout(frame, 1);

    Timer1_ = new QTimer(this);
    Timer1_->setInterval(60000);
    TmrSec_ = new QTimer(this);
    TmrSec_->setInterval(1000);
    // A tick during a reload or while the kitchen chooser is open is skipped. TmrSec_ has no such
    // check, so the elapsed times go on counting behind the chooser.
    connect(Timer1_, &QTimer::timeout, this, [this] {
        if (busy_) return;
        RefreshKitchenList();
        ShowTimeLabel();
    });
    connect(TmrSec_, &QTimer::timeout, this, &frmKitchenDS::ShowElapsedTimes);
    connect(cmdKitchen_, &QPushButton::clicked, this, &frmKitchenDS::ChooseKitchen);
    connect(cmdReady_, &QPushButton::clicked, this, &frmKitchenDS::ReadyClick);
}

// Loads no tickets itself; the first load comes from ChooseKitchen or from the first tick of
// Timer1_.
void frmKitchenDS::Load()
{
    setWindowTitle(qvui::Text(kTextKitchenCaption));
    cmdKitchen_->setText(qvui::Text(kTextSelectKitchen));
    cmdReady_->setText(qvui::Text(kTextLegendReady));
    ShowTimeLabel();
    FormRoutines::MaximizeForm(this);
    Timer1_->start();
    TmrSec_->start();
}

void frmKitchenDS::ShowTimeLabel() { lblTime_->setText(qv::ShowClock(qv::g().gCurrentTime)); }

void frmKitchenDS::RefreshKitchenList()
{
    busy_ = true;
    // The touched order stays touched through a reload, in whichever box it now stands: the
    // boxes move up as orders leave, so the box alone could put Ready on another order.
    const long touched = highlighted_ >= 0 && highlighted_ < static_cast<int>(ticketChecks_.size())
                             ? ticketChecks_[static_cast<size_t>(highlighted_)]
                             : 0;
    const auto tickets = logic_.LoadTickets(kitchenId_, bas_common::GetAccountDate());
    // These three grow together, one entry for each filled box, so index i means box i in all of
    // them. An entry missing from one would make Ready act on the lines of another order.
    ticketTimes_.clear();
    ticketChecks_.clear();
    ticketLines_.clear();
    // Done while highlighted_ still tells which box is yellow. The order is looked for again below
    // by its check id; if it has gone, nothing is highlighted and Ready stays off.
    if (highlighted_ >= 0) qvui::Colour(picOrder_[static_cast<size_t>(highlighted_)], kNormalBack);
    highlighted_ = -1;
    cmdReady_->setEnabled(false);
    for (int i = 0; i < kBoxes; ++i) {
        const size_t k = static_cast<size_t>(i);
        lblTicketNbr_[k]->hide();
        lblElapsedTime_[k]->hide();
        // A ticket starts at its top; an offset scrolled for a long one could move a shorter one
        // out of sight.
        picOrder_[k]->move(0, 0);
        if (i >= static_cast<int>(tickets.size())) {
            picOrder_[k]->Clear();
            continue;
        }
        const Ticket& t = tickets[k];
        ticketTimes_.push_back(t.creationTime);
        ticketChecks_.push_back(t.checkId);
        lblTicketNbr_[k]->setText(QString::number(t.ticketNbr));
        // The time and its mark stay together when the head goes on to a second row.
        const QStringList head{qvui::Text(kTextDate) + u':' + qv::vb::Format(t.creationTime, qv::g().gDateFormat) + u' ' +
                                   qv::ShowTime(t.creationTime).replace(u' ', QChar::Nbsp),
                               t.checkSerial, QString()};
        ticketLines_.push_back(logic_.TicketLines(t.checkId, kitchenId_, kitchenLangId_));
        // The picture gets a copy; ticketLines_ keeps the lines as shown, which ReadyClick hands
        // over later.
        picOrder_[k]->SetTicket(head, ticketLines_.back());
        lblTicketNbr_[k]->show();
        lblElapsedTime_[k]->show();
    }
    boxesFilled_ = static_cast<int>(ticketTimes_.size());
    for (int i = 0; i < boxesFilled_; ++i)
        if (touched != 0 && ticketChecks_[static_cast<size_t>(i)] == touched) {
            highlighted_ = i;
            qvui::Colour(picOrder_[static_cast<size_t>(i)], QColor(255, 255, 0));
            cmdReady_->setEnabled(true);
        }
    busy_ = false;
    // Called at once, so a box does not show its previous order's time until the next second.
    ShowElapsedTimes();
}

void frmKitchenDS::ShowElapsedTimes()
{
    if (kitchenId_ == 0) return;
    // Each call counts anew from the ticket's own time, so late ticks add no error.
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < boxesFilled_; ++i)
        lblElapsedTime_[static_cast<size_t>(i)]->setText(FormatElapsed(ticketTimes_[static_cast<size_t>(i)].secsTo(now)));
}

void frmKitchenDS::ChooseKitchen()
{
    // The chooser runs its own event loop, in which Timer1_ goes on ticking; busy_ makes it skip.
    // The flag is cleared before the reload, which sets and clears it itself.
    busy_ = true;
    long chosen = -1;
    {
        frmSelectKitchen chooser(this);
        chooser.exec();
        if (!chooser.CancelForm()) chosen = chooser.KitchenIdSelected();
    }
    busy_ = false;
    if (chosen < 0) return;
    // Used only to look up the name and language of the chosen kitchen; without a name both the
    // caption and the language stay as they were.
    KitchenListLogic kitchen;
    kitchen.SetKitchen(chosen);
    kitchenId_ = chosen;
    if (!kitchen.KitchenName().isEmpty()) {
        cmdKitchen_->setText(kitchen.KitchenName());
        kitchenLangId_ = kitchen.KitchenLangId();
    }
    RefreshKitchenList();
}

void frmKitchenDS::ClickBox(int index)
{
    if (index < 0 || index >= kBoxes) return;
    qvui::Colour(picOrder_[static_cast<size_t>(index)], QColor(255, 255, 0));
    // Kept apart from highlighted_, which a reload can reset: the arrows go on moving the box
    // touched last, or box 0 before the first touch.
    scrollBox_ = index;
    if (highlighted_ >= 0 && highlighted_ != index) qvui::Colour(picOrder_[static_cast<size_t>(highlighted_)], kNormalBack);
    highlighted_ = index;
    // An empty box can be highlighted too, but Ready stays off: with 3 orders shown, box 2 turns
    // it on and box 3 does not.
    cmdReady_->setEnabled(index < boxesFilled_);
}

void frmKitchenDS::ReadyClick()
{
    if (busy_ || highlighted_ < 0 || highlighted_ >= static_cast<int>(ticketChecks_.size())) return;
    // The order must be marked before the reload, which rebuilds the vectors this index points
    // into.
    const size_t box = static_cast<size_t>(highlighted_);
    bool changed = false;
    const bool written = KitchenDSLogic::ReadyOrder(ticketChecks_[box], kitchenId_, ticketLines_[box], &changed);
    RefreshKitchenList();
    // Told after the reload, so the box already shows what is still to make.
    if (!written)
        qv::ui().ShowMsg(qvui::Text(95004), qv::vbExclamation, QString(), 0);
    else if (changed)
        qv::ui().ShowMsg(qvui::Text(kTextLineChanged), qv::vbExclamation, QString(), 0);
}

bool frmKitchenDS::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < kBoxes; ++i)
            if (watched == picOrder_[static_cast<size_t>(i)]) {
                ClickBox(i);
                // The press is used up here; other events go on to the base class.
                return true;
            }
    return TouchDialog::eventFilter(watched, event);
}

int frmKitchenDS::TicketOverhang(int box) const
{
    return box >= 0 && box < kBoxes ? picOrder_[static_cast<size_t>(box)]->Overhang() : 0;
}

QStringList frmKitchenDS::TicketRows(int box) const
{
    return box >= 0 && box < kBoxes ? picOrder_[static_cast<size_t>(box)]->RowTexts() : QStringList();
}

void frmKitchenDS::Scroll(int index)
{
    auto* pic = picOrder_[static_cast<size_t>(scrollBox_)];
    const int step = qvui::Px(500);
    if (index == 0) {
        if (pic->y() != 0) pic->move(0, std::min(0, pic->y() + step));
    } else {
        // Not past the ticket's end: the last lines stay in the box.
        const int lowest = std::min(0, pic->parentWidget()->height() - pic->height());
        // With a step of 40, a ticket of 260 pixels in a box of 200 goes from 0 to -40 and then to
        // -60, where it stops. On the way up it passes -20 and stops at 0.
        pic->move(0, std::max(lowest, pic->y() - step));
    }
}
