#include "graphs/ui/frmGraphPrintPreview.h"

#include "core/UserInteraction.h"
#include "graphs/ui/frmGraph.h"
#include "printing/PrintRoutines.h"

#include <QActionGroup>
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

// A4 in twips, for a queue that does not tell its page.
const QSizeF kA4(11906, 16838);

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

frmGraphPrintPreview::frmGraphPrintPreview(frmGraph& viewer, QWidget* parent)
    : qvui::TouchDialog(parent), viewer_(viewer), page_(PrinterPage(1))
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
    picture2_->installEventFilter(this);
    scroll->setWidget(picture1_);
    col->addWidget(scroll, 1);
    col->addWidget(BuildBottomBar());
    ShowPage();
    ready_ = true;
}

void frmGraphPrintPreview::BuildMenu(QWidget* bar)
{
    auto* menuBar = static_cast<QMenuBar*>(bar);
    QMenu* options = menuBar->addMenu(Text(3001));
    options->setObjectName(QStringLiteral("op1"));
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

QWidget* frmGraphPrintPreview::BuildBottomBar()
{
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* row = new QHBoxLayout(frame);
    auto* dim = new QGroupBox(Text(3802), frame);
    dim->setObjectName(QStringLiteral("framDimension"));
    auto* dimRow = new QHBoxLayout(dim);
    heightBar_ = SizeBar("chtscroll0", dim);
    widthBar_ = SizeBar("chtscroll1", dim);
    dimRow->addWidget(new QLabel(Text(3084), dim));
    dimRow->addWidget(heightBar_);
    dimRow->addWidget(new QLabel(Text(3085), dim));
    dimRow->addWidget(widthBar_);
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
    auto* print = qvui::TouchButton(QStringLiteral("cmdPrint"), Text(3407), frame);
    print->setToolTip(Text(3407));
    connect(print, &QPushButton::clicked, this, [this] { PrintChart(); });
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), Text(3164), frame);
    cancel->setToolTip(Text(3164));
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
    row->addWidget(print);
    row->addWidget(cancel);
    return frame;
}

QSizeF frmGraphPrintPreview::PrinterPage(int orientation) const
{
    auto& printer = PrintRoutines::Printer();
    const QSizeF size = printer.Devices().PrintableSize(printer.TargetDevice(), orientation);
    if (!size.isEmpty()) return size;
    return orientation == 2 ? kA4.transposed() : kA4;
}

double frmGraphPrintPreview::Scale() const
{
    const QSizeF p = page_.PageSize();
    return 620.0 / std::max(p.width(), p.height());
}

void frmGraphPrintPreview::ShowPage()
{
    const double s = Scale();
    picture1_->setFixedSize(static_cast<int>(page_.PageSize().width() * s), static_cast<int>(page_.PageSize().height() * s));
    const QRectF box = page_.ChartBox();
    const QSize px(std::max(1, qvui::Px(static_cast<int>(box.width()))), std::max(1, qvui::Px(static_cast<int>(box.height()))));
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

void frmGraphPrintPreview::SetQuality(int quality) { page_.SetQuality(quality); }
void frmGraphPrintPreview::SetCopies(int copies) { page_.SetCopies(copies); }

bool frmGraphPrintPreview::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != picture2_) return false;
    const double s = Scale();
    auto twips = [s](QEvent* ev) { return static_cast<QMouseEvent*>(ev)->position() / s; };
    switch (e->type()) {
    case QEvent::MouseButtonPress: page_.Press(twips(e)); return true;
    case QEvent::MouseMove:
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

bool frmGraphPrintPreview::PrintChart()
{
    auto& printer = PrintRoutines::Printer();
    // The workstation's printer also prints the guest checks, receipts and kitchen tickets: a
    // chart printed in landscape must not turn them all landscape from now on.
    struct RestoreOptions {
        qv::printing::PrinterOutput& printer;
        const qv::printing::DocOptions before;
        ~RestoreOptions() { printer.SetDocOptions(before); }
    } restore{printer, printer.Options()};
    qv::printing::DocOptions options = printer.Options();
    options.orientation = page_.Orientation();
    options.copies = 1; // a page per copy
    printer.SetDocOptions(options);
    const QRectF box = page_.ChartBox();
    const QSize px(std::max(1, qvui::Px(static_cast<int>(box.width()))), std::max(1, qvui::Px(static_cast<int>(box.height()))));
    const QImage picture = viewer_.RenderChart(px, page_.Dpi());
    const int copies = page_.Copies();
    const auto result = PrintRoutines::RunPrintOut(printer, [&](qv::printing::PrintOutput& out) {
        for (int c = 0; c < copies; ++c) {
            if (c > 0) out.NewPage();
            if (!out.PaintPicture(picture, box.x(), box.y(), box.width(), box.height()))
                throw qv::printing::PrintError(Text(51025));
        }
    });
    if (!result.reachedPrinter) return false; // the failure has been shown
    qv::ui().ShowMsg(Text(3804), qv::vbInformation, QString(), 0);
    return true;
}

void ShowGraphPrintPreview(frmGraph& viewer)
{
    frmGraphPrintPreview f(viewer, &viewer);
    f.exec();
}

} // namespace graphs_ui
