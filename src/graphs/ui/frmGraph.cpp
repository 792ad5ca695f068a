/*
 * Runs a statistic's query, keeps the answer in grid_ and shows it twice: as a chart in panel_ and
 * as figures in fxgData_. The controls change state_, which holds how the chart looks; decorations
 * are applied to the standing chart, while a new type, colour or row and column choice redraws it
 * from grid_ without a query. A changed date or criterion empties both views until Show is
 * pressed. Load fills the criteria and makes the first display, and PlaceChart alone sets the
 * chart's position and size, from the fit box or the zoom and pan bars.
 */
#include "graphs/ui/frmGraph.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/DateEditFormat.h"
#include "core/ui/FormRoutines.h"
#include "graphs/ui/ChartPanel.h"
#include "graphs/ui/ChartView3D.h"
#include "graphs/ui/frmGraphPrintPreview.h"
#include "printing/PaintSurfaces.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace graphs_ui {

using namespace qv::graphs;
using qvui::Text;

namespace {

// A tip of 0 means that the button has no tooltip.
QPushButton* Button(const char* name, long text, long tip, QWidget* parent)
{
    QPushButton* b = qvui::TouchButton(QString::fromLatin1(name), Text(text), parent, 96, qvui::kMinTouch);
    if (tip) b->setToolTip(Text(tip));
    return b;
}

QCheckBox* Tick(const char* name, const QString& caption, QWidget* parent)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumHeight(qvui::kMinTouch);
    c->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 40px; height: 40px; }"));
    return c;
}

// The upper limit also chooses the steps: a horizontal bar up to 100 moves by 5 and pages by 25,
// while the pan bars, up to 14 and 50, move and page by 1.
QScrollBar* Bar(const char* name, Qt::Orientation o, int max, QWidget* parent)
{
    auto* s = new QScrollBar(o, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, max);
    s->setSingleStep(o == Qt::Horizontal && max == 100 ? 5 : 1);
    s->setPageStep(max == 100 ? 25 : 1);
    if (o == Qt::Horizontal) s->setMinimumHeight(40);
    else s->setMinimumWidth(40);
    return s;
}

// Packs a colour with red in the lowest byte, the order in which state_ keeps its series colours:
// red 1, green 2, blue 3 gives 1 + 512 + 196608 = 197121.
long ToBgr(const QColor& c) { return c.red() | (c.green() << 8) | (static_cast<long>(c.blue()) << 16); }

} // namespace

// The bars are built before the members they act on all exist: ClearGraph returns while panel_ is
// null, and PlaceChart while picture1_ is. Keep those checks if the order of building changes.
frmGraph::frmGraph(QWidget* parent) : qvui::TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmGraph"));
    setWindowTitle(Text(3771));
    auto* grid = new QGridLayout(this);
    grid->addWidget(BuildCriteriaBar(), 0, 0, 1, 2);
    grid->addWidget(BuildLeftButtons(), 1, 0, 2, 1);
    grid->addWidget(BuildChartArea(), 1, 1);
    fxgData_ = new QTableWidget(this);
    fxgData_->setObjectName(QStringLiteral("fxgData"));
    fxgData_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxgData_->verticalHeader()->setVisible(false);
    fxgData_->verticalHeader()->setDefaultSectionSize(40);
    fxgData_->setMinimumHeight(130);
    fxgData_->setMaximumHeight(240);
    grid->addWidget(fxgData_, 2, 1);
    grid->addWidget(BuildBottomButtons(), 3, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    // A steady turn needs no more than some thirty frames a second; the angle follows the
    // time, not the count of ticks.
    rotateTimer_ = new QTimer(this);
    rotateTimer_->setInterval(33);
    connect(rotateTimer_, &QTimer::timeout, this, [this] { RotateTick(); });

    pickSaveFile = [this] {
        return QFileDialog::getSaveFileName(this, Text(3793), QString(),
                                            Text(51023) + QStringLiteral(" (*.png);;") + Text(51023) + QStringLiteral(" (*.bmp)"));
    };
    pickColour = [this](const QColor& current) { return QColorDialog::getColor(current, this); };
    openPreview = [](frmGraph& viewer) { ShowGraphPrintPreview(viewer); };
}

QWidget* frmGraph::BuildCriteriaBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    // Makes one tick box with its date. The box comes back through the reference parameter and the
    // date editor as the result. The box enables its editor, and a change to either clears the
    // chart, as the figures no longer match the criteria.
    auto dateBox = [this, bar](const char* tickName, const char* name, long caption, QCheckBox*& tick) {
        tick = Tick(tickName, Text(caption), bar);
        auto* d = new QDateEdit(bar);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setMinimumHeight(qvui::kMinTouch);
        d->setDisplayFormat(qvui::DateEditFormat(qv::g().gDateFormat));
        connect(tick, &QCheckBox::toggled, d, &QWidget::setEnabled);
        connect(tick, &QCheckBox::toggled, this, [this] { ClearGraph(); });
        connect(d, &QDateEdit::dateChanged, this, [this] { ClearGraph(); });
        return d;
    };
    dtpFromDate_ = dateBox("ckFrom", "dtpFromDate", 3425, ckFrom_);
    dtpToDate_ = dateBox("ckTo", "dtpToDate", 3092, ckTo_);
    row->addWidget(ckFrom_);
    row->addWidget(dtpFromDate_);
    row->addWidget(ckTo_);
    row->addWidget(dtpToDate_);
    cboCriteria_ = new QComboBox(bar);
    cboCriteria_->setObjectName(QStringLiteral("cboCriteria"));
    cboCriteria_->setMinimumHeight(qvui::kMinTouch);
    cboCriteria_->setMinimumWidth(160);
    // The activated signal comes only from a choice by the user, so filling the list in
    // FillCriteria does not clear the chart.
    connect(cboCriteria_, &QComboBox::activated, this, [this] { ClearGraph(); });
    row->addWidget(cboCriteria_, 1);
    cmdShowGraph_ = Button("cmdShowGraph", 3735, 0, bar);
    connect(cmdShowGraph_, &QPushButton::clicked, this, [this] { DisplayGraph(); });
    row->addWidget(cmdShowGraph_);
    row->addWidget(new QLabel(Text(3803), bar));
    zoomScroll_ = Bar("ZoomScroll", Qt::Horizontal, 100, bar);
    zoomScroll_->setMinimumWidth(110);
    // zoom_ is stored first because unticking the fit box already places the chart, through its
    // toggled signal and FitChart. The other branch has no such signal and calls PlaceChart
    // itself.
    connect(zoomScroll_, &QScrollBar::valueChanged, this, [this](int v) {
        zoom_ = v;
        // Zooming starts from the natural size: leaving "Fit to screen" returns the chart to it.
        if (ckFitToScreen_->isChecked())
            ckFitToScreen_->setChecked(false);
        else
            PlaceChart();
    });
    row->addWidget(zoomScroll_);
    return bar;
}

QWidget* frmGraph::BuildLeftButtons()
{
    auto* box = new QWidget(this);
    auto* col = new QVBoxLayout(box);
    // Eight touch-sized buttons: the column takes no margin of its own, to stand in 768 pixels.
    col->setContentsMargins(0, 0, 0, 0);
    struct B {
        const char* name;
        long text, tip;
        std::function<void()> act;
    };
    // Each action only changes state_ or the rotation; the shared click handler below then applies
    // the decorations to the chart.
    const B buttons[] = {
        {"cmdRotate", 3772, 51049, [this] { StartRotation(); }},
        {"cmdeffect0", 3779, 51030, [this] { state_.hatchedWall = true; }},
        {"cmdeffect1", 3778, 51031, [this] { state_.hatchedWall = false; }},
        {"cmdStopRotate", 3773, 51050, [this] { StopRotation(); }},
        {"cmdborder0", 3776, 51032, [this] { state_.border = true; }},
        {"cmdborder1", 3777, 51033, [this] { state_.border = false; }},
        {"cmdshadow0", 3774, 51034, [this] { state_.shadow = true; }},
        {"cmdshadow1", 3775, 51035, [this] { state_.shadow = false; }},
    };
    for (const B& b : buttons) {
        auto* w = Button(b.name, b.text, b.tip, box);
        // Copied out of the table, which is gone when this method returns, while the click handler
        // lives as long as the window.
        auto act = b.act;
        connect(w, &QPushButton::clicked, this, [this, act] {
            act();
            ApplyDecorations();
        });
        col->addWidget(w);
    }
    col->addStretch(1);
    return box;
}

QWidget* frmGraph::BuildChartArea()
{
    auto* area = new QWidget(this);
    auto* g = new QGridLayout(area);
    g->setContentsMargins(0, 0, 0, 0);
    // The chart is moved and grown inside its area by the zoom and pan bars. A 3D chart is a
    // window of its own, which only an area that scrolls keeps within its bounds: in a plain
    // one it would paint over the grid below. The area's own scroll bars stay off; the pan bars
    // place the chart.
    auto* clip = new QScrollArea(area);
    clip->setObjectName(QStringLiteral("Picture1"));
    clip->setFrameShape(QFrame::NoFrame);
    clip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clip->setMinimumSize(400, 200);
    clip->viewport()->setBackgroundRole(QPalette::Window);
    // The panel and the prompt are children of the viewport itself, and the scroll area is given
    // no widget to manage. That leaves PlaceChart free to set their geometry, even partly outside
    // the visible area.
    picture1_ = clip->viewport();
    panel_ = new ChartPanel(picture1_);
    panel_->onSeriesDoubleClicked = [this](int series) { ChooseSeriesColour(series); };
    prompt_ = new QLabel(Text(4361), picture1_);
    prompt_->setObjectName(QStringLiteral("lbpPrompt"));
    prompt_->setWordWrap(true);
    prompt_->setAlignment(Qt::AlignCenter);
    prompt_->setStyleSheet(QStringLiteral("background: #fff8d0; border: 1px solid #b0a060; padding: 12px;"));
    prompt_->hide();
    hScroll_ = Bar("HScroll1", Qt::Horizontal, 14, area);
    vScroll_ = Bar("VScroll1", Qt::Vertical, 50, area);
    connect(hScroll_, &QScrollBar::valueChanged, this, [this](int v) {
        panX_ = v;
        PlaceChart();
    });
    connect(vScroll_, &QScrollBar::valueChanged, this, [this](int v) {
        panY_ = v;
        PlaceChart();
    });
    g->addWidget(clip, 0, 0);
    g->addWidget(vScroll_, 0, 1);
    g->addWidget(hScroll_, 1, 0);
    return area;
}

QWidget* frmGraph::BuildBottomButtons()
{
    // Two rows, so that the bar fits a 1024-pixel screen: the view settings and the window's
    // commands above, the six chart types below.
    auto* bar = new QWidget(this);
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(0, 0, 0, 0);
    ckFitToScreen_ = Tick("ckFitToScreen", Text(3792), bar);
    connect(ckFitToScreen_, &QCheckBox::toggled, this, [this] { FitChart(); });
    grid->addWidget(ckFitToScreen_, 0, 0);
    ckShowLegend_ = Tick("ckShowLegend", Text(3791), bar);
    // Ticked before the handler is connected, so building the window does not touch the chart.
    ckShowLegend_->setChecked(true);
    connect(ckShowLegend_, &QCheckBox::toggled, this, [this](bool on) {
        state_.legend = on;
        ApplyDecorations();
    });
    grid->addWidget(ckShowLegend_, 0, 1);
    // The first button takes the series from the rows, the second from the columns. The series are
    // formed in MakeChartData, so this needs a full redraw and not just new decorations.
    for (int i = 0; i < 2; ++i) {
        auto* b = Button(i == 0 ? "cmdrowcol0" : "cmdrowcol1", i == 0 ? 3785 : 3789, i == 0 ? 51037 : 51038, bar);
        connect(b, &QPushButton::clicked, this, [this, i] {
            state_.seriesInRows = i == 0;
            DrawChart();
        });
        grid->addWidget(b, 0, 2 + i);
    }
    auto* save = Button("cmdSave", 3793, 51036, bar);
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    grid->addWidget(save, 0, 4);
    auto* tips = Button("cmdtips", 51021, 0, bar);
    connect(tips, &QPushButton::clicked, this, [this] { ShowGraphTips(this); });
    grid->addWidget(tips, 0, 5);
    auto* view = Button("cmdView", 3790, 0, bar);
    connect(view, &QPushButton::clicked, this, [this] { Preview(); });
    grid->addWidget(view, 0, 6);
    auto* cancel = Button("cmdCancel", 3164, 0, bar);
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
    grid->addWidget(cancel, 0, 7);
    // The position in this list is the chart type: button i is cast to ChartType and takes tip
    // 51039 + i, up to 51044 for the last. The captions must therefore stay in the order of the
    // enum.
    static const long captions[] = {3782, 3786, 3784, 3783, 3787, 3788};
    for (int i = 0; i < 6; ++i) {
        // The temporary name lives until the end of this statement, which is long enough because
        // Button copies it into a QString.
        auto* b = Button(QStringLiteral("cmdch%1").arg(i).toLatin1().constData(), captions[i], 51039 + i, bar);
        connect(b, &QPushButton::clicked, this, [this, i] {
            state_.type = static_cast<ChartType>(i);
            DrawChart();
        });
        grid->addWidget(b, 1, i + 2);
    }
    return bar;
}

// The criteria are filled before the first display because DisplayGraph reads the chosen one from
// the list.
void frmGraph::Load()
{
    FormRoutines::MaximizeForm(this);
    FillCriteria();
    // The program's own clock gives the day when it is set, and the system's date otherwise.
    const QDate today = qv::g().gCurrentTime.isValid() ? qv::g().gCurrentTime.date() : QDate::currentDate();
    {
        // With the signals blocked, setting the starting dates does not run ClearGraph. It also
        // keeps the tick boxes from enabling or disabling their editors, which is why the second
        // date is disabled by hand below.
        const QSignalBlocker a(dtpFromDate_), b(dtpToDate_), c(ckFrom_), d(ckTo_);
        dtpFromDate_->setDate(today);
        dtpToDate_->setDate(today);
        ckFrom_->setChecked(true);
        ckTo_->setChecked(false);
        dtpToDate_->setEnabled(false);
    }
    // Ticking the box places the chart at once, so the size that the first display records as
    // natural is that of the fitted chart.
    ckFitToScreen_->setChecked(true);
    DisplayGraph();
}

// Each entry carries its value as item data, which DisplayGraph passes on to the condition. The
// entries are added without emptying the list, so a second call would show them twice.
void frmGraph::FillCriteria()
{
    cboCriteria_->setVisible(graph_.criteriaType != kNoCriterion);
    if (graph_.criteriaType == kNoCriterion) return;
    criteria_ = LoadCriterionList(graph_.criteriaType);
    for (const CriterionEntry& e : criteria_.entries) cboCriteria_->addItem(e.text, static_cast<qlonglong>(e.value));
    cboCriteria_->setCurrentIndex(criteria_.selected);
    // A list without rows leaves nothing to ask for; a failed list was reported by the data layer.
    if (criteria_.entries.empty() && !criteria_.failed) qv::ui().ShowMsg(Text(51026), qv::vbInformation, QString(), 0);
}

// An isVisible of true needs the window itself to be visible too, so this is false before the
// viewer is shown.
bool frmGraph::ChartShown() const { return !hiddenChart_ && panel_->isVisible(); }

// The Show button goes off here and comes back through ClearGraph, when a criterion changes or the
// query fails. It stays off while the chart answers the criteria on the screen.
void frmGraph::DisplayGraph()
{
    prompt_->hide();
    cmdShowGraph_->setEnabled(false);
    // A statistic that needs a criterion cannot be asked without one, so no query is run and the
    // panel is hidden.
    if (graph_.criteriaType != kNoCriterion && cboCriteria_->currentIndex() < 0) {
        hiddenChart_ = true;
        panel_->hide();
        return;
    }
    ConditionInput in;
    // An unticked date is left unset in the input, so the date standing in its disabled editor
    // does not reach the condition.
    if (ckFrom_->isChecked()) in.from = dtpFromDate_->date();
    if (ckTo_->isChecked()) in.to = dtpToDate_->date();
    in.criteriaType = graph_.criteriaType;
    if (cboCriteria_->currentIndex() >= 0) in.criterionValue = cboCriteria_->currentData().toLongLong();
    const Statement s = ExpandStatement(graph_.templ, graph_.values, BuildCondition(in));
    const qv::Recordset rs = bas_common::OpenRecordset(s.sql, s.values, objectName(), QStringLiteral("DisplayGraph"));
    // ClearGraph also enables the Show button again, so the same criteria can be tried once more.
    if (!rs.IsOpen()) {
        // The data layer has said why; what was shown no longer answers the criteria.
        ClearGraph();
        return;
    }
    grid_ = MakeGrid(rs, graph_.headings, graph_.gridColWidth);
    const QString criterion = cboCriteria_->isVisible() ? cboCriteria_->currentText() : QString();
    // Every display starts with the legend on. If it was off, the box's handler sets state_.legend
    // here, before DrawChart passes state_ to the panel.
    ckShowLegend_->setChecked(true);
    DrawChart();
    // The criterion's text follows the title after a colon, as in "Sales: North"; a statistic
    // without a criterion shows the title alone.
    panel_->SetTitle(graph_.criteriaType != kNoCriterion ? titleText_ + QStringLiteral(": ") + criterion : titleText_);
    FillGrid();
    panel_->show();
    // The panel's present size becomes the natural one, from which PlaceChart zooms and the print
    // preview works out its own zoom. An answer without rows leaves the earlier size standing.
    if (rs.RecordCount() > 0) {
        Chwd = panel_->width();
        Chht = panel_->height();
    }
}

// Empties the chart and the figures and asks the user to press Show. The camera is read before the
// panel is cleared, so that the next 3D chart opens at the angle the user left.
void frmGraph::ClearGraph()
{
    if (!panel_) return;
    KeepCamera();
    panel_->Clear();
    grid_ = GridModel{};
    // The headings and widths are put back into the empty model so that the grid keeps its columns
    // while it has no rows.
    grid_.headings = graph_.headings;
    grid_.widths = ParseWidths(graph_.gridColWidth);
    FillGrid();
    cmdShowGraph_->setEnabled(true);
    prompt_->show();
    // The prompt shares its parent with the panel and has to be raised to lie above it. PlaceChart
    // then gives it its place.
    prompt_->raise();
    PlaceChart();
}

// Rebuilds the whole table from grid_. It also runs on every resize, because the column widths are
// worked out from the width of the viewport.
void frmGraph::FillGrid()
{
    fxgData_->clear();
    fxgData_->setColumnCount(static_cast<int>(grid_.headings.size()));
    fxgData_->setHorizontalHeaderLabels(grid_.headings);
    fxgData_->setRowCount(static_cast<int>(grid_.rows.size()));
    for (int r = 0; r < static_cast<int>(grid_.rows.size()); ++r)
        for (int c = 0; c < grid_.rows[static_cast<size_t>(r)].size(); ++c) {
            auto* item = new QTableWidgetItem(grid_.rows[static_cast<size_t>(r)][c]);
            // After ClearGraph the list of numeric columns is empty, and a column beyond its end
            // is simply not aligned to the right.
            if (c < static_cast<int>(grid_.numericColumn.size()) && grid_.numericColumn[static_cast<size_t>(c)])
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            fxgData_->setItem(r, c, item);
        }
    const auto px = ColumnPixels(grid_.widths, fxgData_->viewport()->width(), 20);
    for (int c = 0; c < fxgData_->columnCount(); ++c) {
        // A column with no width, or with none given for it, is hidden; setting a width of 0 is
        // left out as needless.
        const int w = c < static_cast<int>(px.size()) ? px[static_cast<size_t>(c)] : 0;
        fxgData_->setColumnHidden(c, w == 0);
        if (w > 0) fxgData_->setColumnWidth(c, w);
    }
}

// Draws grid_ again in the current type. The camera is kept first, since state_ carries the angle
// to the panel and would otherwise bring back an older one, undoing what the user dragged.
void frmGraph::DrawChart()
{
    KeepCamera();
    bool threeD = false;
    if (Is3D(state_.type)) {
        // The system is asked only when a 3D type is chosen. If it cannot draw 3D, the type in
        // state_ stays as chosen and the panel is told to draw it flat.
        threeD = ChartView3D::Available();
        // Once a window: the next 3D type is drawn flat for the same reason.
        if (!threeD && !toldFlat_) {
            toldFlat_ = true;
            qv::ui().ShowMsg(Text(51051), qv::vbInformation, QString(), 0);
        }
    }
    panel_->Draw(MakeChartData(grid_, state_.seriesInRows), state_, threeD);
}

void frmGraph::ApplyDecorations() { panel_->Decorate(state_); }

// While a turn is running, state_ already takes its angle from rotation_ at every tick, so nothing
// is read back. With a flat chart there is no camera, and the last 3D angle stays in state_.
void frmGraph::KeepCamera()
{
    if (!panel_ || !panel_->Showing3D() || rotation_.Running()) return;
    std::tie(state_.rotation, state_.elevation) = panel_->Camera();
}

// The turn starts from the angle on the screen, so KeepCamera has to come before Start. Pressed
// again during a turn, it goes on from the angle of the last tick.
void frmGraph::StartRotation()
{
    KeepCamera();
    rotation_.Start(state_.rotation, state_.elevation);
    // The clock starts here so that the first tick counts only the time since the button was
    // pressed.
    rotateClock_.restart();
    rotateTimer_->start();
}

// The timer is stopped first, so no further tick can follow. The final angle then goes into
// state_, from which KeepCamera and later draws continue.
void frmGraph::StopRotation()
{
    rotateTimer_->stop();
    rotation_.Stop();
    // The angle the turn reached stays.
    std::tie(state_.rotation, state_.elevation) = rotation_.View();
    if (panel_->Showing3D()) panel_->SetCamera(state_.rotation, state_.elevation);
}

// Each tick advances by the milliseconds since the last one, so a tick that comes after 100 ms
// turns the chart by 100 ms worth and the speed stays even on a slow machine. The angle moves on
// in state_ while a flat chart is shown as well.
void frmGraph::RotateTick()
{
    // If setting the camera lets the timer fire again inside this call, the inner tick is dropped.
    // It leaves the clock alone, so the next tick still counts the time from then on.
    if (turning_) return;
    turning_ = true;
    std::tie(state_.rotation, state_.elevation) = rotation_.Advance(rotateClock_.restart());
    if (panel_->Showing3D()) panel_->SetCamera(state_.rotation, state_.elevation);
    turning_ = false;
}

void frmGraph::ChooseSeriesColour(int series)
{
    if (series < 0) return;
    const QColor chosen = pickColour(qv::printing::ColorOf(SeriesColour(state_, series)));
    if (!chosen.isValid()) return; // cancelled: nothing changes
    // The colour is kept under the series' index in state_, so it goes along to later draws,
    // including those of another chart type.
    state_.seriesColours[series] = ToBgr(chosen);
    DrawChart();
}

void frmGraph::FitChart()
{
    PlaceChart();
}

// Gives the panel its geometry in one of two ways: fitted, which ignores zoom and pan, or the
// natural size enlarged by zoom_ and moved by the pan bars. The prompt is placed in both.
void frmGraph::PlaceChart()
{
    if (!picture1_) return;
    const QSize area = picture1_->size();
    if (ckFitToScreen_ && ckFitToScreen_->isChecked()) {
        // One hundredth of the area is left free on each side: in an area of 800 by 400 the chart
        // stands at 8, 4 and measures 784 by 392.
        panel_->setGeometry(static_cast<int>(area.width() * 0.01), static_cast<int>(area.height() * 0.01),
                            static_cast<int>(area.width() * 0.98), static_cast<int>(area.height() * 0.98));
    } else {
        // Until a display with rows has recorded a size, the fitted size stands in for it, each
        // side on its own.
        const QSizeF natural(Chwd > 0 ? Chwd : area.width() * 0.98, Chht > 0 ? Chht : area.height() * 0.98);
        const QSizeF size = ZoomedSize(natural, zoom_);
        panel_->setGeometry(qvui::Px(static_cast<int>(PanLeft(panX_))), qvui::Px(static_cast<int>(PanTop(panY_))),
                            static_cast<int>(size.width()), static_cast<int>(size.height()));
    }
    // The prompt takes the middle of the area: with 900 by 600 it stands at 150, 200 and measures
    // 600 by 200.
    prompt_->setGeometry(area.width() / 6, area.height() / 3, area.width() * 2 / 3, area.height() / 3);
}

// A resize can arrive before the chart area or the grid has been built; PlaceChart checks for the
// first itself, and the grid is checked here.
void frmGraph::resizeEvent(QResizeEvent* e)
{
    qvui::TouchDialog::resizeEvent(e);
    PlaceChart();
    if (fxgData_) FillGrid();
}

QImage frmGraph::RenderChart(const QSize& size, int dpi) { return panel_->Render(size, dpi); }

// The picture has the panel's present size, so a zoomed chart is saved with more pixels. A name
// ending in .bmp, in capitals or not, is written as BMP and every other name as PNG. False means
// that the file could not be written and the user has been told.
bool frmGraph::SaveChart(const QString& fileName)
{
    const QImage picture = RenderChart(panel_->size());
    const QString format = fileName.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive) ? QStringLiteral("BMP") : QStringLiteral("PNG");
    if (picture.save(fileName, format.toLatin1().constData())) return true;
    qv::ui().ShowMsg(Text(51024) + QStringLiteral("\n") + fileName, qv::vbInformation, QString(), 0);
    return false;
}

void frmGraph::Save()
{
    QString file = pickSaveFile();
    if (file.isEmpty()) return; // cancelled: no error
    // Only the name itself decides: a dot in a folder's name is no extension.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".png");
    SaveChart(file);
}

void frmGraph::Preview() { openPreview(*this); }

// Runs the viewer as a modal window and returns when it is closed. The statistic and the title are
// set before exec because Load and its first display read them.
void ShowStatGraph(int kind, const QString& title, QWidget* owner)
{
    const auto graph = MakeStatGraph(kind);
    frmGraph f(owner);
    if (graph) {
        f.SetStatistic(*graph);
        f.SetTitleText(title);
    }
    f.exec();
}

// The layout, text and button belong to the dialog on the stack and go with it when this function
// returns.
void ShowGraphTips(QWidget* owner)
{
    qvui::TouchDialog d(owner);
    d.setObjectName(QStringLiteral("frmGraphTips"));
    d.setWindowTitle(Text(51021));
    auto* col = new QVBoxLayout(&d);
    auto* text = new QTextEdit(&d);
    text->setObjectName(QStringLiteral("txtTips"));
    text->setReadOnly(true);
    text->setPlainText(Text(51022) + u'\n' + Text(51047) + u'\n' + Text(51048));
    col->addWidget(text);
    auto* ok = qvui::TouchButton(QStringLiteral("cmdCancel"), Text(3164), &d);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    col->addWidget(ok, 0, Qt::AlignRight);
    d.resize(520, 300);
    d.exec();
}

} // namespace graphs_ui
