/*
 * Shows the viewer's chart on a scaled sheet of paper, where it can be dragged, sized and zoomed,
 * and sends it to a printer or a PDF file. page_ holds the layout, in twips, and the controls and
 * mouse events change it there; where the sheet looks different afterwards, ShowPage draws it
 * again from page_. The chart picture comes from the viewer, so the preview can only live as long
 * as the viewer does. Printing and PDF share PrintPicture, which draws the chart afresh for the
 * paper.
 */
#include "graphs/ui/frmGraphPrintPreview.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "graphs/ui/frmGraph.h"
#include "printing/PrintRoutines.h"
#include "printing/ui/PdfFileDialog.h"

#include <QActionGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace graphs_ui {

using namespace qv::graphs;
using qvui::Text;

namespace {

// Makes the height, width and zoom bars alike. The lowest value is 25, so the chart cannot be
// shrunk to nothing.
QScrollBar* SizeBar(const char* name, QWidget* parent)
{
    auto* s = new QScrollBar(Qt::Horizontal, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(25, 100);
    s->setSingleStep(5);
    s->setPageStep(25);
    s->setMinimumSize(160, 40);
    return s;
}

} // namespace

// printer_ has to be initialised before page_, which takes its first paper size from it. The 1
// asked for here is the orientation that BuildMenu ticks at the start.
frmGraphPrintPreview::frmGraphPrintPreview(frmGraph& viewer, QWidget* parent)
    : qvui::TouchDialog(parent), viewer_(viewer), printer_(PrintRoutines::InstalledPrintDevices()), page_(printer_.PageSize(1))
{
    setObjectName(QStringLiteral("frmGraphPrintPreview"));
    setWindowTitle(Text(51020));
    auto* col = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    BuildMenu(menuBar);
    col->setMenuBar(menuBar);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pageArea"));
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setBackgroundRole(QPalette::Dark);
    picture1_ = new QWidget();
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setAttribute(Qt::WA_StyledBackground);
    picture1_->setStyleSheet(QStringLiteral("#Picture1 { background: white; }"));
    picture2_ = new QLabel(picture1_);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    picture2_->setToolTip(Text(51045));
    picture2_->setScaledContents(true);
    picture2_->setStyleSheet(QStringLiteral("border: 1px dashed #808080;"));
    picture2_->setCursor(Qt::SizeAllCursor);
    // The label takes no drags of its own, so its mouse events are led to eventFilter, which moves
    // the chart.
    picture2_->installEventFilter(this);
    // The sheet was made without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(picture1_);
    col->addWidget(scroll, 1);
    col->addWidget(BuildBottomBar());
    ShowPage();
    // Set last: until now the size bars' handlers return at once, so that building the window
    // neither changes page_ nor draws the chart more than once.
    ready_ = true;
}

// The argument must be a QMenuBar, since the cast below does not check it.
void frmGraphPrintPreview::BuildMenu(QWidget* bar)
{
    auto* menuBar = static_cast<QMenuBar*>(bar);
    QMenu* options = menuBar->addMenu(Text(3001));
    options->setObjectName(QStringLiteral("op1"));
    // Adds one menu of choices of which a single one can be ticked. The setters run only when the
    // user picks an entry, not when the first tick is set, so the ticked values have to agree with
    // what page_ starts from.
    auto group = [this](QMenu* menu, const char* name, const std::vector<std::pair<QString, int>>& entries, int ticked,
                        const std::function<void(int)>& act) {
        auto* g = new QActionGroup(menu);
        g->setExclusive(true);
        for (size_t i = 0; i < entries.size(); ++i) {
            QAction* a = menu->addAction(entries[i].first);
            a->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(i));
            a->setCheckable(true);
            a->setChecked(entries[i].second == ticked);
            g->addAction(a);
            // The value is copied for the handler because the list of entries is gone by the time
            // the user picks one.
            const int value = entries[i].second;
            connect(a, &QAction::triggered, this, [act, value] { act(value); });
        }
    };
    QMenu* orientation = options->addMenu(Text(3796));
    group(orientation, "mnuOrientation", {{Text(3794), 1}, {Text(3795), 2}}, 1, [this](int v) { SetOrientation(v); });
    QMenu* quality = options->addMenu(Text(3797));
    group(quality, "pq1", {{Text(3799), -2}, {Text(3800), -3}, {Text(3801), -4}}, -2, [this](int v) { SetQuality(v); });
    QMenu* copies = options->addMenu(Text(3798));
    std::vector<std::pair<QString, int>> counts;
    for (int i = 1; i <= 10; ++i) counts.push_back({QString::number(i), i});
    group(copies, "noc1", counts, 1, [this](int v) { SetCopies(v); });
}

QWidget* frmGraphPrintPreview::BuildPrinterRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(Text(3436), row));
    cboPrinter_ = new QComboBox(row);
    cboPrinter_->setObjectName(QStringLiteral("cboPrinter"));
    cboPrinter_->setMinimumSize(240, qvui::kMinTouch);
    cboPrinter_->addItems(printer_.Queues());
    // Shows the queue that printer_ already has; SelectQueue runs only when the user chooses from
    // the list.
    cboPrinter_->setCurrentText(printer_.Queue());
    connect(cboPrinter_, &QComboBox::activated, this, [this](int i) { SelectQueue(cboPrinter_->itemText(i)); });
    h->addWidget(cboPrinter_);
    h->addStretch(1);
    auto* print = qvui::TouchButton(QStringLiteral("cmdPrint"), Text(3407), row);
    print->setToolTip(Text(3407));
    connect(print, &QPushButton::clicked, this, [this] { PrintChart(); });
    auto* pdf = qvui::TouchButton(QStringLiteral("cmdPdf"), Text(50018), row, 130);
    connect(pdf, &QPushButton::clicked, this, [this] { SavePdf(); });
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), Text(3164), row);
    cancel->setToolTip(Text(3164));
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
    h->addWidget(print);
    h->addWidget(pdf);
    h->addWidget(cancel);
    return row;
}

QWidget* frmGraphPrintPreview::BuildBottomBar()
{
    // The printer and the commands above, the size bars below: the bar fits a 1024-pixel screen.
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* col = new QVBoxLayout(frame);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(BuildPrinterRow(frame));
    auto* row = new QHBoxLayout;
    col->addLayout(row);
    auto* dim = new QGroupBox(Text(3802), frame);
    dim->setObjectName(QStringLiteral("framDimension"));
    auto* dimRow = new QHBoxLayout(dim);
    heightBar_ = SizeBar("chtscroll0", dim);
    widthBar_ = SizeBar("chtscroll1", dim);
    dimRow->addWidget(new QLabel(Text(3084), dim));
    dimRow->addWidget(heightBar_);
    dimRow->addWidget(new QLabel(Text(3085), dim));
    dimRow->addWidget(widthBar_);
    // The bar changes the layout only, and ShowPage then reads the new chart box back from page_.
    connect(heightBar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!ready_) return;
        page_.SetHeightBar(v);
        ShowPage();
    });
    connect(widthBar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!ready_) return;
        page_.SetWidthBar(v);
        ShowPage();
    });
    row->addWidget(dim);
    auto* zoom = new QGroupBox(Text(3803), frame);
    zoom->setObjectName(QStringLiteral("fraZoom"));
    auto* zoomRow = new QHBoxLayout(zoom);
    zoomBar_ = SizeBar("HScroll2", zoom);
    zoomLabel_ = new QLabel(QStringLiteral("%"), zoom);
    zoomLabel_->setObjectName(QStringLiteral("Label1"));
    zoomLabel_->setMinimumWidth(60);
    zoomRow->addWidget(zoomBar_);
    zoomRow->addWidget(zoomLabel_);
    connect(zoomBar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!ready_) return;
        zoomLabel_->setText(QString::number(v) + u'%');
        // The viewer's natural chart size, in twips.
        page_.SetZoom(QSizeF(viewer_.Chwd * 15.0, viewer_.Chht * 15.0), v);
        ShowPage();
    });
    row->addWidget(zoom);
    row->addStretch(1);
    return frame;
}

// Pixels on the screen for one twip of paper, chosen so that the longer side of the sheet takes
// 620 pixels. A sheet of 12240 by 15840 twips gives 620 / 15840, about 0.039, and is shown 479
// pixels wide. The page size must not be zero.
double frmGraphPrintPreview::Scale() const
{
    const QSizeF p = page_.PageSize();
    return 620.0 / std::max(p.width(), p.height());
}

// Two scales are at work: the chart is drawn at the pixel size of its box on paper and then shrunk
// by the label to its place on the small sheet. Text and lines thus keep their proportion to the
// printed chart.
void frmGraphPrintPreview::ShowPage()
{
    const double s = Scale();
    picture1_->setFixedSize(static_cast<int>(page_.PageSize().width() * s), static_cast<int>(page_.PageSize().height() * s));
    const QRectF box = page_.ChartBox();
    // At least one pixel each way, so that a very small box still asks for a picture that can be
    // drawn.
    const QSize px(std::max(1, qvui::Px(static_cast<int>(box.width()))), std::max(1, qvui::Px(static_cast<int>(box.height()))));
    // The chart is drawn again only when its pixel size changes. Dragging moves the box without
    // resizing it, so the same picture is used for every step.
    if (picture_.isNull() || picture_.size() != px) picture_ = viewer_.RenderChart(px);
    picture2_->setPixmap(QPixmap::fromImage(picture_));
    picture2_->setGeometry(static_cast<int>(box.x() * s), static_cast<int>(box.y() * s), static_cast<int>(box.width() * s),
                           static_cast<int>(box.height() * s));
}

void frmGraphPrintPreview::SetOrientation(int orientation)
{
    page_.SetOrientation(orientation);
    ShowPage();
}

// Quality and copies change nothing on the sheet, so the page is not drawn again.
void frmGraphPrintPreview::SetQuality(int quality) { page_.SetQuality(quality); }
void frmGraphPrintPreview::SetCopies(int copies) { page_.SetCopies(copies); }

// Turns mouse events on the chart into moves of its box in page_. True keeps an event from the
// label; false lets it go on as usual.
bool frmGraphPrintPreview::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != picture2_) return false;
    const double s = Scale();
    // Mouse positions count from the label's corner, not the sheet's, and are divided by the scale
    // to give twips: on a sheet 15840 twips long, 62 pixels become 1584.
    auto twips = [s](QEvent* ev) { return static_cast<QMouseEvent*>(ev)->position() / s; };
    switch (e->type()) {
    case QEvent::MouseButtonPress: page_.Press(twips(e)); return true;
    case QEvent::MouseMove:
        // A move without a drag under way changes nothing and is left to the label.
        if (!page_.Dragging()) return false;
        page_.MoveTo(twips(e));
        ShowPage();
        return true;
    case QEvent::MouseButtonRelease:
        page_.Release(twips(e));
        ShowPage();
        return true;
    default: return false;
    }
}

// If the printer cannot be selected, the page stays as it was. Otherwise the new printer's paper
// size is asked for in the orientation now chosen, as the sheet may differ between printers.
void frmGraphPrintPreview::SelectQueue(const QString& name)
{
    if (!printer_.SelectQueue(name)) return;
    page_.SetPageSize(printer_.PageSize(page_.Orientation()));
    ShowPage();
}

// Uses the same box as ShowPage but draws at the page's own resolution, so the picture kept for
// the screen is not used here.
QImage frmGraphPrintPreview::PrintPicture() const
{
    const QRectF box = page_.ChartBox();
    const QSize px(std::max(1, qvui::Px(static_cast<int>(box.width()))), std::max(1, qvui::Px(static_cast<int>(box.height()))));
    return viewer_.RenderChart(px, page_.Dpi());
}

// The message of success appears only after Print has returned true.
bool frmGraphPrintPreview::PrintChart()
{
    if (!printer_.Print(page_, PrintPicture())) return false; // the failure has been shown
    qv::ui().ShowMsg(Text(3804), qv::vbInformation, QString(), 0);
    return true;
}

// False stands both for a cancelled file choice, which passes in silence, and for a failed write,
// whose reason SavePdf puts into message.
bool frmGraphPrintPreview::SavePdf()
{
    const QString path = printing_ui::AskPdfPath(this, Text(50018), pickPdfFile);
    if (path.isEmpty()) return false;
    QString message;
    if (!printer_.SavePdf(page_, PrintPicture(), path, &message)) {
        qv::ui().ShowMsg(message, qv::vbExclamation, QString(), 0);
        return false;
    }
    qv::ui().ShowMsg(bas_common::FillPercentMarks(Text(50021), {path}), qv::vbInformation, QString(), 0);
    return true;
}

// The viewer is both the parent and the source of the chart. The preview is modal and ends inside
// this call, so its reference to the viewer stays valid throughout.
void ShowGraphPrintPreview(frmGraph& viewer)
{
    frmGraphPrintPreview f(viewer, &viewer);
    f.exec();
}

} // namespace graphs_ui
