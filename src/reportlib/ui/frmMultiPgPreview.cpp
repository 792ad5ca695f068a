/*
 * Shows the recorded pages of a report run one at a time and lets the user print, copy or save
 * them. The current page lives in logic_ and counts from 0: buttons and keys move it there first,
 * then ShowPage redraws through Render. Printing single pages or a range happens while the window
 * is open, but the whole report is only requested here and runs after the window closes. The print
 * panel floats over the page, and a page change hides it.
 */
#include "reportlib/ui/frmMultiPgPreview.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "printing/ui/PdfFileDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace qv::reportlib;
using qvui::kMinTouch;
using qvui::Text;

namespace {

// One chooser shared by all preview windows, created at first use. It starts empty and is passed
// to AskPdfPath as it is.
std::function<QString()>& PdfChooser()
{
    static std::function<QString()> chooser;
    return chooser;
}

// Digits only; Backspace and the control keys pass.
class DigitFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Returning true swallows the key press before the line edit sees it. Only a single
        // printable character is put to AcceptKey; Backspace, Enter and the like carry no
        // printable text and fall through.
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            if (t.size() == 1 && t.at(0).isPrint() && !MultiPgPreviewLogic::AcceptKey(t.at(0))) return true;
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

void frmMultiPgPreview::SetPdfFileChooser(std::function<QString()> chooser) { PdfChooser() = std::move(chooser); }

frmMultiPgPreview::frmMultiPgPreview(clsMultiPgPreview& engine, QWidget* parent) : TouchDialog(parent), logic_(engine)
{
    setObjectName(QStringLiteral("frmMultiPgPreview"));
    setWindowTitle(Text(3323));
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPage"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    Picture1_ = new QLabel;
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    // A QLabel takes no focus by default. With it, Load can put the focus on the page, and key
    // events the label does not use travel up to keyReleaseEvent of the dialog.
    Picture1_->setFocusPolicy(Qt::StrongFocus);
    Picture1_->installEventFilter(this);
    // The scroll area takes ownership of the label. It is not told to resize its widget, so the
    // label keeps the size Render gives it and the scroll bars follow that size.
    scroll_->setWidget(Picture1_);
    root->addWidget(scroll_, 1);
    root->addWidget(BuildToolbar());
    // The panel goes into no layout, so it can lie over the page; OpenPrintPanel and resizeEvent
    // place it by hand. It is built before any resize event arrives, because resizeEvent reads its
    // pointer.
    picPrintOptions_ = BuildPrintPanel();
    picPrintOptions_->hide();
    resize(1000, 740);
}

frmMultiPgPreview::~frmMultiPgPreview() = default;

QWidget* frmMultiPgPreview::BuildToolbar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Picture2"));
    bar->setFixedWidth(150);
    auto* v = new QVBoxLayout(bar);
    cmd_quit_ = qvui::TouchButton(QStringLiteral("cmd_quit"), Text(3129), bar, 130);
    cmd_print_ = qvui::TouchButton(QStringLiteral("cmd_print"), Text(3127), bar, 130);
    cmdFullPage_ = qvui::TouchButton(QStringLiteral("cmdFullPage"), Text(4408), bar, 130);
    // Being checkable makes the button hold the fit mode itself; toggled then hands the new state
    // to fullPage_.
    cmdFullPage_->setCheckable(true);
    Label1_ = new QLabel(bar);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setAlignment(Qt::AlignCenter);
    cmdPrev_ = qvui::TouchButton(QStringLiteral("cmdPrevPage"), QStringLiteral("\u25C0"), bar, 60);
    cmdNext_ = qvui::TouchButton(QStringLiteral("cmdNextPage"), QStringLiteral("\u25B6"), bar, 60);
    cmdPrev_->setToolTip(Text(50016));
    cmdNext_->setToolTip(Text(50017));
    cmdGoTo_ = qvui::TouchButton(QStringLiteral("cmdGoTo"), Text(50024), bar, 130);
    cmdPdf_ = qvui::TouchButton(QStringLiteral("cmdPdf"), Text(50018), bar, 130);
    v->addWidget(cmd_quit_);
    v->addWidget(cmd_print_);
    v->addWidget(cmdFullPage_);
    v->addWidget(Label1_);
    auto* nav = new QHBoxLayout;
    nav->addWidget(cmdPrev_);
    nav->addWidget(cmdNext_);
    v->addLayout(nav);
    v->addWidget(cmdGoTo_);
    v->addWidget(cmdPdf_);
    v->addStretch(1);
    connect(cmd_quit_, &QPushButton::clicked, this, [this] { Exit(); });
    connect(cmd_print_, &QPushButton::clicked, this, [this] { OpenPrintPanel(); });
    connect(cmdFullPage_, &QPushButton::toggled, this, [this](bool on) {
        fullPage_ = on;
        Render();
    });
    // The logic moves first, so ShowPage finds the page already current and only redraws it.
    connect(cmdPrev_, &QPushButton::clicked, this, [this] {
        logic_.Previous();
        ShowPage(logic_.CurrentPage());
    });
    connect(cmdNext_, &QPushButton::clicked, this, [this] {
        logic_.Next();
        ShowPage(logic_.CurrentPage());
    });
    connect(cmdGoTo_, &QPushButton::clicked, this, [this] { GoTo(); });
    connect(cmdPdf_, &QPushButton::clicked, this, [this] { SavePdf(); });
    return bar;
}

QFrame* frmMultiPgPreview::BuildPrintPanel()
{
    auto* p = new QFrame(this);
    p->setObjectName(QStringLiteral("picPrintOptions"));
    p->setAutoFillBackground(true);
    p->setStyleSheet(QStringLiteral("#picPrintOptions { background: #000080; } QLabel, QRadioButton { color: white; font-weight: bold; }"
                                    " #Label3 { color: #80FFFF; } QRadioButton::indicator { width: 32px; height: 32px; }"));
    auto* g = new QGridLayout(p);
    auto* title = new QLabel(Text(50006), p);
    title->setObjectName(QStringLiteral("Label3"));
    title->setAlignment(Qt::AlignCenter);
    g->addWidget(title, 0, 0, 1, 4);
    const long captions[] = {50007, 50008, 50009, 50010};
    for (int i = 0; i < 4; ++i) {
        optPrint_[i] = new QRadioButton(Text(captions[i]), p);
        optPrint_[i]->setObjectName(QStringLiteral("optPrint%1").arg(i));
        optPrint_[i]->setMinimumHeight(44);
        // The third option covers one column instead of four, which leaves columns 1 to 3 of its
        // row for the range fields: i = 2 gives grid row 3, where txtFrom_, the word between and
        // txtTo_ are added below.
        g->addWidget(optPrint_[i], i + 1, 0, 1, i == 2 ? 1 : 4);
        // The clicked signal comes from the user only. Choose calls setChecked, which emits
        // toggled and not clicked, so it cannot call itself through this connection.
        connect(optPrint_[i], &QRadioButton::clicked, this, [this, i] { Choose(i); });
    }
    txtFrom_ = new QLineEdit(QStringLiteral("1"), p);
    txtFrom_->setObjectName(QStringLiteral("txtFrom"));
    txtTo_ = new QLineEdit(QStringLiteral("1"), p);
    txtTo_->setObjectName(QStringLiteral("txtTo"));
    auto* filter = new DigitFilter(p);
    for (QLineEdit* e : {txtFrom_, txtTo_}) {
        e->setMinimumHeight(44);
        e->setMaximumWidth(80);
        e->installEventFilter(filter);
        // Qt asks the filter installed last first, so the dialog handles Up, Down and the focus
        // before the digit filter gets the event.
        e->installEventFilter(this);
    }
    auto* to = new QLabel(Text(3426), p);
    to->setObjectName(QStringLiteral("Label2"));
    g->addWidget(txtFrom_, 3, 1);
    g->addWidget(to, 3, 2);
    g->addWidget(txtTo_, 3, 3);
    // textEdited is not emitted by setText. Code that fills a range field itself must therefore
    // call RangeChanged afterwards, as OpenPrintPanel and the arrow keys in eventFilter do.
    connect(txtFrom_, &QLineEdit::textEdited, this, [this] { RangeChanged(true); });
    connect(txtTo_, &QLineEdit::textEdited, this, [this] { RangeChanged(false); });
    lblPrintingPg_ = new QLabel(p);
    lblPrintingPg_->setObjectName(QStringLiteral("lblPrintingPg"));
    lblPrintingPg_->setAlignment(Qt::AlignCenter);
    lblPrintingPg_->hide();
    g->addWidget(lblPrintingPg_, 5, 0, 1, 4);
    cmdPrint_ = qvui::TouchButton(QStringLiteral("cmdPrint"), Text(50011), p, 110);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), Text(50012), p, 110);
    g->addWidget(cmdPrint_, 6, 0, 1, 2);
    g->addWidget(cmdCancel_, 6, 2, 1, 2);
    connect(cmdPrint_, &QPushButton::clicked, this, [this] { PrintOk(); });
    connect(cmdCancel_, &QPushButton::clicked, p, &QWidget::hide);
    p->adjustSize();
    return p;
}

// The focus goes to the page, so that the paging keys work at once without a click.
void frmMultiPgPreview::Load()
{
    ShowPage(0);
    Picture1_->setFocus();
}

// Takes a page index from 0. The logic only steps, so a jump goes back to the first page and then
// forward: for page 2 that is First and two calls of Next. When the logic already stands on the
// page the loop is skipped. The print panel closes and the new page starts at its top left corner.
void frmMultiPgPreview::ShowPage(int page)
{
    if (page != logic_.CurrentPage()) {
        logic_.First();
        for (int i = 0; i < page; ++i) logic_.Next();
    }
    picPrintOptions_->hide();
    Render();
    scroll_->verticalScrollBar()->setValue(0);
    scroll_->horizontalScrollBar()->setValue(0);
}

void frmMultiPgPreview::Render()
{
    Label1_->setText(logic_.PageIndicator(Text(50015)));
    QImage page = logic_.PageImage(logic_.CurrentPage());
    // Without an image the picture shown before stays, while the page indicator above has already
    // been renewed.
    if (page.isNull()) return;
    if (fullPage_) {
        // The whole page in the room left of the toolbar, in its own proportions.
        const QSize room = scroll_->viewport()->size() - QSize(8, 8);
        // The target is 8 pixels smaller than the viewport each way, so the fitted page needs no
        // scroll bars. The aspect ratio is kept: an 800 by 1000 page in a room of 600 by 500
        // becomes 400 by 500.
        page = page.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    Picture1_->setPixmap(QPixmap::fromImage(page));
    // The label does not grow with its pixmap here; without this the page would be cut off and the
    // scroll range would be that of the page before.
    Picture1_->resize(page.size());
}

void frmMultiPgPreview::resizeEvent(QResizeEvent* e)
{
    TouchDialog::resizeEvent(e);
    // Only the fitted page depends on the window size; at normal size the scroll area adapts
    // alone.
    if (fullPage_) Render();
    if (picPrintOptions_->isVisible())
        picPrintOptions_->move(width() - picPrintOptions_->width() - 160, 10);
}

// The answer is judged by the logic, which moves to the page itself. When it refuses the text, the
// page shown stays as it is.
void frmMultiPgPreview::GoTo()
{
    cmd_print_->setFocus();
    const QString answer = qv::ui().InputBox(Text(50019), Text(50024), QStringLiteral("1"));
    if (logic_.GoTo(answer)) ShowPage(logic_.CurrentPage());
}

// Each opening starts afresh: the upper limit is filled in again, the whole report is chosen and
// the panel is sized and placed before it is shown.
void frmMultiPgPreview::OpenPrintPanel()
{
    txtTo_->setText(QString::number(logic_.PageNumber() + 1));
    // Passes the upper limit just written through FixTo, since setText has not triggered that
    // check.
    RangeChanged(false);
    Choose(3);
    picPrintOptions_->adjustSize();
    // 160 is the toolbar's fixed width of 150 and a gap of 10. A window 1000 wide and a panel 400
    // wide give x = 440; at a window width of 500 the result would be -60, and the panel starts at
    // 0 instead.
    picPrintOptions_->move(std::max(0, width() - picPrintOptions_->width() - 160), 10);
    picPrintOptions_->show();
    // The panel is a sibling of the scroll area and the toolbar, so it has to be put on top of
    // them.
    picPrintOptions_->raise();
}

// Keeps the number and the radio buttons in step. PrintOk reads printChoice_ and never the
// buttons, so a choice made in code must go through here.
void frmMultiPgPreview::Choose(int option)
{
    printChoice_ = option;
    for (int i = 0; i < 4; ++i) optPrint_[i]->setChecked(i == option);
}

// Corrects the field that was just edited against the other one, which is only read. The flag
// stops a nested call should writing the text lead back here.
void frmMultiPgPreview::RangeChanged(bool fromField)
{
    if (fixingRange_) return;
    fixingRange_ = true;
    if (fromField) {
        txtFrom_->setText(logic_.FixFrom(txtFrom_->text(), txtTo_->text()));
    } else {
        txtTo_->setText(logic_.FixTo(txtFrom_->text(), txtTo_->text()));
    }
    fixingRange_ = false;
}

// Carries out the chosen option: 0 copies the page to the clipboard, 1 prints the page shown, 2
// prints the range, and 3 asks for the whole report. The first three keep the window open.
void frmMultiPgPreview::PrintOk()
{
    // A second click during a running job ends here, so one job cannot start inside another.
    if (busy_) return;
    if (printChoice_ != 0 && printChoice_ != 1 && printChoice_ != 2) {
        QString message;
        // A refusal leaves the window and its panel open, so another option can be chosen after
        // the message.
        if (!logic_.PrintAll(&message)) {
            qv::ui().ShowMsg(message, qv::vbExclamation, QString(), 0);
            return;
        }
        // The report runs once more, on the printer, when this window has closed.
        Finish(false);
        return;
    }
    busy_ = true;
    picPrintOptions_->setEnabled(false);
    cmdPrint_->hide();
    lblPrintingPg_->show();
    QString message;
    bool ok = true;
    const int current = logic_.CurrentPage();
    if (printChoice_ == 0) {
        QApplication::clipboard()->setImage(logic_.PageImage(current));
    } else if (printChoice_ == 1) {
        lblPrintingPg_->setText(qvui::Text(50013).replace(QStringLiteral("%s1"), QString::number(current + 1)));
        // Paints the text at once. A plain setText waits for the event loop, which this method
        // does not return to before PrintPages is done.
        lblPrintingPg_->repaint();
        // PrintPages counts from 1 and the logic's current page from 0: with index 2 on screen the
        // call is for pages 3 to 3.
        ok = logic_.PrintPages(current + 1, current + 1, &message);
    } else {
        const int first = static_cast<int>(txtFrom_->text().toLongLong());
        const int last = static_cast<int>(txtTo_->text().toLongLong());
        lblPrintingPg_->setText(
            qvui::Text(50014).replace(QStringLiteral("%s1"), QString::number(first)).replace(QStringLiteral("%s2"), txtTo_->text()));
        lblPrintingPg_->repaint();
        // One job for the whole range, each page replayed sharp.
        ok = logic_.PrintPages(first, last, &message);
    }
    // The panel is restored after success and failure alike, and before the message appears, so
    // the next opening finds it usable.
    picPrintOptions_->setEnabled(true);
    cmdPrint_->show();
    lblPrintingPg_->hide();
    picPrintOptions_->hide();
    busy_ = false;
    if (!ok) qv::ui().ShowMsg(message, qv::vbExclamation, QString(), 0);
}

void frmMultiPgPreview::SavePdf()
{
    // An empty path means that no file was chosen; nothing is written and no message follows.
    const QString path = printing_ui::AskPdfPath(this, Text(50018), PdfChooser());
    if (path.isEmpty()) return;
    QString message;
    if (!logic_.SavePdf(path, &message)) {
        qv::ui().ShowMsg(message, qv::vbExclamation, QString(), 0);
        return;
    }
    qv::ui().ShowMsg(qvui::Text(50021).replace(QStringLiteral("%s1"), path), qv::vbInformation, QString(), 0);
}

void frmMultiPgPreview::Exit()
{
    // Cleared before closing, because a flag left set would ask for the report to be run again on
    // the printer.
    logic_.Engine().SetSendToPrinter(false);
    Finish(true);
}

void frmMultiPgPreview::keyReleaseEvent(QKeyEvent* e)
{
    // The print options keep their keys: an arrow that moves between the options would else turn
    // the page too, and a page change closes the options.
    if (picPrintOptions_->isVisible() && picPrintOptions_->isAncestorOf(focusWidget())) {
        TouchDialog::keyReleaseEvent(e);
        return;
    }
    auto* vbar = scroll_->verticalScrollBar();
    auto* hbar = scroll_->horizontalScrollBar();
    // A maximum above 0 means that the page is wider than the viewport. Left and Right then scroll
    // sideways; with nothing to scroll they turn the page.
    const bool hShown = hbar->maximum() > 0;
    switch (e->key()) {
    case Qt::Key_PageUp: logic_.Previous(); ShowPage(logic_.CurrentPage()); break;
    case Qt::Key_PageDown: logic_.Next(); ShowPage(logic_.CurrentPage()); break;
    case Qt::Key_Home: logic_.First(); ShowPage(0); break;
    case Qt::Key_End: logic_.Last(); ShowPage(logic_.CurrentPage()); break;
    case Qt::Key_Left:
        // Four single steps for each key. setValue keeps the result inside the bar's range, so no
        // limit is checked here.
        if (hShown) hbar->setValue(hbar->value() - hbar->singleStep() * 4);
        else {
            logic_.Previous();
            ShowPage(logic_.CurrentPage());
        }
        break;
    case Qt::Key_Right:
        if (hShown) hbar->setValue(hbar->value() + hbar->singleStep() * 4);
        else {
            logic_.Next();
            ShowPage(logic_.CurrentPage());
        }
        break;
    case Qt::Key_Up: vbar->setValue(vbar->value() - vbar->singleStep() * 4); break;
    case Qt::Key_Down: vbar->setValue(vbar->value() + vbar->singleStep() * 4); break;
    case Qt::Key_G: GoTo(); break;
    // A key without a use here goes to the base class and skips the accept below, which marks a
    // key as handled.
    default: TouchDialog::keyReleaseEvent(e); return;
    }
    e->accept();
}

// Serves the page picture and the two range fields: dragging on the picture, Up and Down in the
// fields, and selecting a field's text on focus. Apart from the arrow keys, events are only
// watched and still go on to their widget.
bool frmMultiPgPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1_) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::LeftButton && m->modifiers() == Qt::NoModifier) {
                picPrintOptions_->hide();
                // The start is kept in global coordinates. The label itself moves while it is
                // dragged, so positions measured inside it would shift with every scroll step.
                dragStart_ = m->globalPosition().toPoint();
                scrollStart_ = QPoint(scroll_->horizontalScrollBar()->value(), scroll_->verticalScrollBar()->value());
                Picture1_->setCursor(Qt::SizeAllCursor);
            }
        } else if (event->type() == QEvent::MouseMove) {
            auto* m = static_cast<QMouseEvent*>(event);
            if ((m->buttons() & Qt::LeftButton) && m->modifiers() == Qt::NoModifier) {
                // The page follows the finger; the scroll bars keep it inside its range.
                const QPoint d = m->globalPosition().toPoint() - dragStart_;
                // The bars move against the finger, counted from the values at the press and not
                // from the last move. With the bar at 300 at the press and the finger 40 pixels
                // further left, d.x() is -40 and the bar goes to 340.
                scroll_->horizontalScrollBar()->setValue(scrollStart_.x() - d.x());
                scroll_->verticalScrollBar()->setValue(scrollStart_.y() - d.y());
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            Picture1_->unsetCursor();
        }
    } else if ((watched == txtFrom_ || watched == txtTo_) && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        auto* field = static_cast<QLineEdit*>(watched);
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            // Up adds one and Down takes one away; 4 becomes 5 or 3. A field without a number
            // counts as 0. The result still passes through RangeChanged, which may correct it.
            const long long n = field->text().toLongLong() + (k->key() == Qt::Key_Up ? 1 : -1);
            field->setText(QString::number(n));
            RangeChanged(field == txtFrom_);
            // The key press is used up, so the line edit does not act on it as well.
            return true;
        }
    } else if ((watched == txtFrom_ || watched == txtTo_) && event->type() == QEvent::FocusIn) {
        // With the old number selected, the first digit typed replaces it. The event goes on, so
        // the field still gets its focus.
        static_cast<QLineEdit*>(watched)->selectAll();
    }
    return TouchDialog::eventFilter(watched, event);
}
