/*
 * Shows guests the current and coming tickets of the queues and keeps them up to date while the
 * window is open. The constructor builds the widgets and Load() fills them; if the logic finds a
 * meal period, Load() also sets loaded_ and starts the timer. After that, timer ticks and choices
 * in the period list lead to RefreshQueue(), which copies the logic's panels into the labels,
 * while LayOut() places the labels from the geometry that LayoutBoard() works out. The two are
 * separate: a refresh changes texts only, a resize changes places and type sizes only. The
 * screen's name travels through the registry, so that ShowBoard() can open a later board where the
 * last one stood.
 */
#include "waitinglist/ui/frmWaitingListBoard.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/TouchUi.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

using namespace qv::waitinglist;

namespace {

const QString kForm = QStringLiteral("frmWaitingListBoard");
constexpr int kTextCaption = 3996;
constexpr int kTextNoMealPeriod = 4840;
constexpr int kTextNextScreen = 4841;

// Light serif type; the Chinese faces for the names of queues, meal periods and the house.
QFont BoardFont(int points, QFont::Weight weight = QFont::Light)
{
    QFont f;
    const bool simplified = qv::g().gLangIndex == 2;
    // Families are tried in this order, so Latin text stays in Noto Serif and Chinese characters
    // fall through to the next faces: SC when gLangIndex is 2, TC for other values.
    f.setFamilies(
        {QStringLiteral("Noto Serif"), simplified ? QStringLiteral("Noto Serif CJK SC") : QStringLiteral("Noto Serif CJK TC"),
         simplified ? QStringLiteral("Noto Sans CJK SC") : QStringLiteral("Noto Sans CJK TC"), QStringLiteral("serif")});
    // Qt refuses point sizes of zero or less, so a size computed for a tiny window is held at 1.
    f.setPointSize(std::max(1, points));
    f.setWeight(weight);
    return f;
}

QLabel* NewLabel(const QString& name, QWidget* parent, Qt::Alignment align = Qt::AlignCenter)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(align);
    return l;
}

void Place(QWidget* w, const BoardRect& r) { w->setGeometry(r.x, r.y, r.w, r.h); }

// QPointer turns null by itself when the board is destroyed, which is how ShowBoard() tells a
// closed board from an open one.
QPointer<frmWaitingListBoard>& OpenBoard()
{
    static QPointer<frmWaitingListBoard> board;
    return board;
}

} // namespace

frmWaitingListBoard::frmWaitingListBoard(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(kForm);
    cboService_ = new QComboBox(this);
    cboService_->setObjectName(QStringLiteral("cboService"));
    cboService_->setFont(qvui::TouchFont(11));
    cboService_->setMinimumHeight(qvui::kMinTouch);
    lblMealPeriod_ = NewLabel(QStringLiteral("lblMealPeriod"), this, Qt::AlignLeft | Qt::AlignVCenter);
    lblMealPeriod_->setFont(BoardFont(18, QFont::Normal));
    lblRestaurantName_ = NewLabel(QStringLiteral("lblRestaurantName"), this, Qt::AlignRight | Qt::AlignVCenter);
    lblRestaurantName_->setFont(BoardFont(18, QFont::Normal));
    lblProduct_ = NewLabel(QStringLiteral("lblProduct"), this, Qt::AlignLeft | Qt::AlignVCenter);
    lblProduct_->setFont(BoardFont(20, QFont::Normal));
    cmdScreen_ = qvui::TouchButton(QStringLiteral("cmdScreen"), QString(), this);
    Frame1_ = new QWidget(this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    // An invalid colour stands for the palette's Base, so panel 1 keeps the usual field
    // background. The loop indexes this list up to kBoardPanels, so it needs an entry per panel.
    static const QColor backgrounds[] = {QColor(221, 255, 255), QColor(), QColor(255, 254, 225)};
    for (int i = 0; i < kBoardPanels; ++i) {
        const auto si = static_cast<std::size_t>(i);
        auto* f = new QFrame(Frame1_);
        f->setObjectName(QStringLiteral("fraQueue_%1").arg(i));
        f->setFrameShape(QFrame::Box);
        f->setAutoFillBackground(true);
        QPalette pal = f->palette();
        pal.setColor(QPalette::Window, backgrounds[i].isValid() ? backgrounds[i] : pal.color(QPalette::Base));
        f->setPalette(pal);
        fraQueue_[si] = f;
        lblQueueName_[si] = NewLabel(QStringLiteral("lblQueueName_%1").arg(i), f);
        lblQueueName_[si]->setFont(BoardFont(30));
        lblTicketNumber_[si] = NewLabel(QStringLiteral("lblTicketNumber_%1").arg(i), f);
        lblTicketNumber_[si]->setFont(BoardFont(80));
        for (int k = 0; k < kBoardNext; ++k) {
            QLabel* l = NewLabel(QStringLiteral("lblNextTicketNumber_%1_%2").arg(i).arg(k + 1), f);
            l->setFont(BoardFont(48));
            QPalette p = l->palette();
            // The colour belongs to the position, not to the ticket: k 0 and 1 are green, 2 and
            // above red, and a ticket changes colour as it moves up.
            p.setColor(QPalette::WindowText, k < 2 ? QColor(0, 128, 0) : QColor(192, 0, 0));
            l->setPalette(p);
            lblNext_[si][static_cast<std::size_t>(k)] = l;
        }
    }
    Timer1_ = new QTimer(this);
    Timer1_->setInterval(30000);
    connect(Timer1_, &QTimer::timeout, this, &frmWaitingListBoard::RefreshQueue);
    // activated is sent for the user's choice but not for setCurrentIndex(), so filling the list
    // in Load() starts no extra read.
    connect(cboService_, &QComboBox::activated, this, [this](int index) {
        logic_.SelectPeriod(index);
        RefreshQueue();
    });
    connect(cmdScreen_, &QPushButton::clicked, this, &frmWaitingListBoard::NextScreen);
    Load();
}

frmWaitingListBoard::~frmWaitingListBoard() = default;

// Runs once, from the constructor. logic_.Open() has to come before the queue titles and the queue
// count are read. Without a meal period it returns early, with loaded_ still false and the timer
// not started.
void frmWaitingListBoard::Load()
{
    const auto& s = qv::g();
    setWindowTitle(qvui::Text(kTextCaption));
    lblProduct_->setText(QStringLiteral("Quorvane ") + s.gAppVersion);
    lblRestaurantName_->setText(s.gCompanyName);
    cmdScreen_->setText(qvui::Text(kTextNextScreen));
    cmdScreen_->setVisible(QGuiApplication::screens().size() > 1);
    resize(qvui::Px(12000), qvui::Px(8895));
    const bool periods = logic_.Open();
    for (int j = 0; j < kBoardPanels; ++j) {
        const auto sj = static_cast<std::size_t>(j);
        lblQueueName_[sj]->setText(logic_.Queues()[sj].title);
        fraQueue_[sj]->setVisible(j < logic_.QueueCount());
    }
    // Taken once from the height set by resize() above, then handed unchanged to each
    // LayoutBoard() call. It is set before the early return because LayOut() also runs on a board
    // without a meal period.
    fontRatio_ = BoardFontRatio(height());
    if (!periods) {
        // Nothing to show; the board stays with its title line only.
        qv::ui().ShowMsg(bas_common::GetLangText(kTextNoMealPeriod), qv::vbExclamation, QString(), 0);
        Frame1_->hide();
        return;
    }
    for (const BoardMealPeriod& p : logic_.MealPeriods()) cboService_->addItem(p.name, QVariant::fromValue<qlonglong>(p.id));
    cboService_->setCurrentIndex(logic_.SelectedPeriod());
    lblMealPeriod_->setText(cboService_->currentText());
    // Must precede the next two calls: RefreshQueue() returns at once while this is false, and
    // LayOut() passes it on to LayoutBoard().
    loaded_ = true;
    RefreshQueue();
    LayOut();
    Timer1_->start();
}

// Load() skips LayOut() when there is no meal period, so the title line still has to be placed
// when the board appears.
void frmWaitingListBoard::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    LayOut();
}

void frmWaitingListBoard::RefreshQueue()
{
    if (!loaded_ || telling_) return;
    // A failed read is logged by the logic; the board says so once, not at every tick.
    if (!logic_.Refresh()) {
        // With reads that fail, fail, succeed and fail again, the message comes at the first and
        // the fourth.
        if (!readFailed_) {
            readFailed_ = true;
            telling_ = true;
            qv::ui().ShowMsg(bas_common::GetLangText(4804), qv::vbExclamation, QString(), 0);
            telling_ = false;
        }
    } else {
        readFailed_ = false;
    }
    // Runs after a failed read too; the labels then show whatever panels the logic still holds.
    for (int j = 0; j < kBoardPanels; ++j) {
        const auto sj = static_cast<std::size_t>(j);
        const BoardPanel& p = logic_.Panels()[sj];
        lblTicketNumber_[sj]->setText(p.current);
        for (int k = 0; k < kBoardNext; ++k)
            lblNext_[sj][static_cast<std::size_t>(k)]->setText(p.next[static_cast<std::size_t>(k)]);
    }
}

// Both labels are fitted to their text first, because their widths are inputs to LayoutBoard().
// The title line and the screen button are placed even when the layout is not valid; the panels
// then stay as they were.
void frmWaitingListBoard::LayOut()
{
    lblRestaurantName_->adjustSize();
    lblProduct_->adjustSize();
    const BoardLayout l = LayoutBoard(width(), height(), logic_.QueueCount(), fontRatio_, loaded_, lblRestaurantName_->width(),
                                      lblProduct_->width());
    // The title line: the meal period and its chooser at the left, the house at the right.
    const int line = qvui::Px(630);
    cboService_->setGeometry(qvui::Px(100), (line - qvui::kMinTouch) / 2, qvui::Px(3600), qvui::kMinTouch);
    lblMealPeriod_->setGeometry(cboService_->geometry().right() + qvui::Px(200), 0, qvui::Px(4000), line);
    lblRestaurantName_->move(l.valid ? l.restaurantNameX : width() - lblRestaurantName_->width() - qvui::Px(100),
                             (line - lblRestaurantName_->height()) / 2);
    cmdScreen_->setGeometry(qvui::Px(100), height() - qvui::kMinTouch - qvui::Px(60), qvui::Px(2400), qvui::kMinTouch);
    if (!l.valid) return;
    lblProduct_->move(l.productX, l.productY);
    Place(Frame1_, l.frame);
    for (int i = 0; i < kBoardPanels; ++i) {
        const auto si = static_cast<std::size_t>(i);
        if (!l.panelShown[si]) continue;
        const BoardPanelLayout& p = l.panels[si];
        Place(fraQueue_[si], p.frame);
        Place(lblQueueName_[si], p.title);
        Place(lblTicketNumber_[si], p.current);
        // Replaces the constructor's 80 points, as the size follows the window; the coming tickets
        // get theirs the same way below.
        lblTicketNumber_[si]->setFont(BoardFont(l.bigPoints));
        for (int k = 0; k < kBoardNext; ++k) {
            QLabel* label = lblNext_[si][static_cast<std::size_t>(k)];
            label->setVisible(p.nextShown[static_cast<std::size_t>(k)]);
            Place(label, p.next[static_cast<std::size_t>(k)]);
            label->setFont(BoardFont(l.smallPoints));
        }
    }
}

void frmWaitingListBoard::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    LayOut();
}

void frmWaitingListBoard::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // close() rather than hide(), so that closeEvent() stops the timer and saves the screen.
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmWaitingListBoard::closeEvent(QCloseEvent* e)
{
    Timer1_->stop();
    // Saved here as well as in NextScreen(), so a board moved by other means is also remembered.
    SaveScreen();
    QWidget::closeEvent(e);
}

// Screens are matched by name. With nothing saved, or when the saved screen is no longer
// connected, the primary screen is used.
QScreen* frmWaitingListBoard::ChosenScreen()
{
    const QString name = qv::registry::GetSetting(qv::g().gExeName, kForm, QStringLiteral("Screen"));
    for (QScreen* s : QGuiApplication::screens())
        if (!name.isEmpty() && s->name() == name) return s;
    return QGuiApplication::primaryScreen();
}

void frmWaitingListBoard::SaveScreen()
{
    if (const QScreen* s = screen()) qv::registry::SaveSetting(qv::g().gExeName, kForm, QStringLiteral("Screen"), s->name());
}

void frmWaitingListBoard::NextScreen()
{
    const QList<QScreen*> all = QGuiApplication::screens();
    // Asked again here, since a screen can be unplugged after Load() decided to show the button.
    if (all.size() < 2) return;
    const qsizetype at = all.indexOf(screen());
    // Wraps round: with three screens, index 2 leads to (2 + 1) % 3 = 0. A screen not in the list
    // gives -1 and so leads to index 0.
    QScreen* next = all[(at + 1) % all.size()];
    // The window is moved before it goes full screen, so that it fills the new screen.
    // SaveScreen() comes last because it reads the screen the window is then on.
    setGeometry(next->geometry());
    if (QWindow* w = windowHandle()) w->setScreen(next);
    showFullScreen();
    SaveScreen();
}

frmWaitingListBoard* frmWaitingListBoard::ShowBoard()
{
    QPointer<frmWaitingListBoard>& open = OpenBoard();
    if (!open) {
        open = new frmWaitingListBoard;
        // Nobody else owns the parentless board: closing it deletes it, which clears the QPointer,
        // and the next call builds a new one.
        open->setAttribute(Qt::WA_DeleteOnClose);
        if (QScreen* s = ChosenScreen()) open->setGeometry(s->geometry());
    }
    open->showFullScreen();
    open->raise();
    open->activateWindow();
    return open;
}
