/*
 * Draws one chart panel: a title, a stack holding either the flat chart or a 3D graph, and a
 * legend beside it. Draw first settles which kind is shown and records it in showing3D_, then
 * fills the chart, the legend and the decoration in that order. Decorate and Render read that flag
 * to decide which view they work on, so it must be set before them. Double-clicks on a slice, bar,
 * line, 3D graph or legend entry all end in onSeriesDoubleClicked with a series index.
 */
#include "graphs/ui/ChartPanel.h"

#include "core/ui/TouchUi.h"
#include "graphs/ui/ChartView3D.h"
#include "printing/PaintSurfaces.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace graphs_ui {

using namespace qv::graphs;

namespace {

QIcon Swatch(const QColor& colour)
{
    // The same 24 pixels as the legend's icon size, so the swatch is shown unscaled.
    QPixmap p(24, 24);
    p.fill(colour);
    return QIcon(p);
}

// A slice of the pie: the colour chosen for its one series, else a colour of its own.
QColor SliceColour(const ChartState& state, int slice)
{
    // An empty ChartState yields the default colour for the slice's number. Passing the real state
    // would let a colour chosen for series 2 tint slice 2, though a pie has only series 0.
    return qv::printing::ColorOf(state.seriesColours.count(0) ? SeriesColour(state, 0) : SeriesColour(ChartState(), slice));
}

// Takes every series and axis off the chart and frees them: an axis only taken off stays a
// child of the chart until the window closes, two more for every redraw.
void Empty(QChart* chart)
{
    chart->removeAllSeries();
    // axes() returns its own list, so taking axes off does not disturb the loop. removeAxis hands
    // ownership back to the caller, hence the delete.
    for (QAbstractAxis* a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
}

// The 2D type a 3D type is drawn as where 3D cannot be drawn.
ChartType Flat(ChartType type)
{
    // Step3D has no flat type here and passes through unchanged; Draw2D then draws it as lines
    // with doubled points.
    switch (type) {
    case ChartType::Bar3D: return ChartType::Bar2D;
    case ChartType::Line3D: return ChartType::Line2D;
    default: return type;
    }
}

} // namespace

ChartPanel::ChartPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("MSChart1"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(6, 6, 6, 6);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("lblTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    QFont f = qvui::TouchFont(14);
    f.setBold(true);
    title_->setFont(f);
    col->addWidget(title_);
    auto* row = new QHBoxLayout;
    stack_ = new QStackedWidget(this);
    view2D_ = new QChartView(new QChart(), stack_);
    view2D_->setObjectName(QStringLiteral("chart2D"));
    view2D_->setRenderHint(QPainter::Antialiasing);
    view2D_->chart()->legend()->hide(); // the panel's own legend stands beside it
    stack_->addWidget(view2D_);
    view3D_ = new ChartView3D(stack_);
    // The callback is looked up at the moment of the click, so the owner may set or replace it
    // after construction.
    view3D_->onSeriesDoubleClicked = [this](int series) {
        if (onSeriesDoubleClicked) onSeriesDoubleClicked(series);
    };
    row->addWidget(stack_, 1);
    legend_ = new QListWidget(this);
    legend_->setObjectName(QStringLiteral("lstLegend"));
    legend_->setFrameShape(QFrame::NoFrame);
    legend_->setIconSize(QSize(24, 24));
    legend_->setFixedWidth(180);
    legend_->setSelectionMode(QAbstractItemView::NoSelection);
    legend_->setFocusPolicy(Qt::NoFocus);
    connect(legend_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Legend rows and legendSeries_ run in parallel: row n stands for the series in
        // legendSeries_[n]. For a pie every row maps to series 0, so the row number alone would
        // not do.
        const int row = legend_->row(item);
        if (row >= 0 && row < static_cast<int>(legendSeries_.size()) && onSeriesDoubleClicked)
            onSeriesDoubleClicked(legendSeries_[static_cast<size_t>(row)]);
    });
    row->addWidget(legend_);
    col->addLayout(row, 1);
}

void ChartPanel::SetTitle(const QString& title) { title_->setText(title); }
QString ChartPanel::Title() const { return title_->text(); }
QChart* ChartPanel::Chart2D() const { return view2D_->chart(); }

void ChartPanel::Clear()
{
    Empty(view2D_->chart());
    stack_->setCurrentWidget(view2D_);
    // From here Decorate and Render work on the flat chart, even if a 3D graph was shown before.
    showing3D_ = false;
    title_->clear();
    legend_->clear();
    legendSeries_.clear();
}

void ChartPanel::Draw(const ChartData& data, const ChartState& state, bool threeD)
{
    // Both conditions are needed: Bar3D without threeD is drawn as Bar2D, and Bar2D stays flat
    // even with threeD set.
    showing3D_ = threeD && Is3D(state.type);
    if (showing3D_) {
        // Show brings its own page to the front of the shared stack, so only the flat branch has
        // to switch the page here.
        view3D_->Show(data, state);
        // The flat chart is not seen: it need not hold the figures twice.
        Empty(view2D_->chart());
    } else {
        Draw2D(data, state);
        stack_->setCurrentWidget(view2D_);
    }
    FillLegend(data, state);
    Decorate(state);
}

void ChartPanel::Draw2D(const ChartData& data, const ChartState& state)
{
    QChart* chart = view2D_->chart();
    Empty(chart);
    const ChartType type = Flat(state.type);
    if (type == ChartType::Pie2D) {
        auto* pie = new QPieSeries(chart);
        // A pie shows the first series only. values[0] must hold a figure for each category, as
        // the index is not checked.
        if (!data.values.empty())
            for (int i = 0; i < data.categories.size(); ++i)
                pie->append(data.categories[i], data.values[0][static_cast<size_t>(i)]);
        connect(pie, &QPieSeries::doubleClicked, this, [this](QPieSlice*) {
            if (onSeriesDoubleClicked) onSeriesDoubleClicked(0);
        });
        chart->addSeries(pie);
        for (int i = 0; i < pie->slices().size(); ++i) pie->slices()[i]->setColor(SliceColour(state, i));
        return;
    }
    auto* xAxis = new QBarCategoryAxis(chart);
    // QBarCategoryAxis does not take the same label twice, and a dropped one would shift those
    // after it. The names go through ChartCategories first, while the pie and the legend use them
    // as they are.
    xAxis->append(ChartCategories(data.categories));
    auto* yAxis = new QValueAxis(chart);
    const auto [low, high] = ValueAxisRange(data.values);
    yAxis->setRange(low, high);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    if (type == ChartType::Bar2D) {
        auto* bars = new QBarSeries(chart);
        for (size_t s = 0; s < data.values.size(); ++s) {
            // value() gives an empty name when there are fewer names than rows of figures.
            auto* set = new QBarSet(data.seriesNames.value(static_cast<int>(s)), bars);
            for (double d : data.values[s]) set->append(d);
            set->setColor(qv::printing::ColorOf(SeriesColour(state, static_cast<int>(s))));
            bars->append(set);
        }
        // The sets were appended in data order, so a set's position in barSets() is its series
        // index.
        connect(bars, &QBarSeries::doubleClicked, this, [this, bars](int, QBarSet* set) {
            if (onSeriesDoubleClicked) onSeriesDoubleClicked(static_cast<int>(bars->barSets().indexOf(set)));
        });
        chart->addSeries(bars);
        // attachAxis needs both the series and the axis to belong to the chart already, so it
        // follows addSeries and addAxis.
        bars->attachAxis(xAxis);
        bars->attachAxis(yAxis);
        return;
    }
    const bool step = type == ChartType::Step3D;
    for (size_t s = 0; s < data.values.size(); ++s) {
        auto* line = new QLineSeries(chart);
        line->setName(data.seriesNames.value(static_cast<int>(s)));
        // A step holds each value across its category: two points per value.
        for (size_t i = 0; i < data.values[s].size(); ++i) {
            const double v = data.values[s][i];
            if (step) {
                // Category i is centred on i and reaches half a unit to each side. Values 3 and 7
                // give (-0.5, 3), (0.5, 3), (0.5, 7), (1.5, 7): two flat treads joined by an
                // upright at 0.5.
                line->append(static_cast<double>(i) - 0.5, v);
                line->append(static_cast<double>(i) + 0.5, v);
            } else {
                line->append(static_cast<double>(i), v);
            }
        }
        chart->addSeries(line);
        line->attachAxis(xAxis);
        line->attachAxis(yAxis);
        QPen pen = line->pen();
        pen.setWidth(3);
        pen.setColor(qv::printing::ColorOf(SeriesColour(state, static_cast<int>(s))));
        line->setPen(pen);
        // Copied into the handler, so each line reports its own series after the loop has moved
        // on.
        const int index = static_cast<int>(s);
        connect(line, &QLineSeries::doubleClicked, this, [this, index] {
            if (onSeriesDoubleClicked) onSeriesDoubleClicked(index);
        });
    }
}

void ChartPanel::FillLegend(const ChartData& data, const ChartState& state)
{
    legend_->clear();
    legendSeries_.clear();
    // Constructing the item with legend_ as parent already adds it to the list; the push_back
    // beside it keeps legendSeries_ in step with the rows.
    auto add = [this](const QString& name, const QColor& colour, int series) {
        auto* item = new QListWidgetItem(Swatch(colour), name, legend_);
        item->setSizeHint(QSize(0, 40));
        item->setToolTip(name);
        legendSeries_.push_back(series);
    };
    if (Flat(state.type) == ChartType::Pie2D) {
        // The pie's entries are its slices, all of the one series.
        for (int i = 0; i < data.categories.size(); ++i) add(data.categories[i], SliceColour(state, i), 0);
        return;
    }
    for (int s = 0; s < data.seriesNames.size(); ++s) add(data.seriesNames[s], qv::printing::ColorOf(SeriesColour(state, s)), s);
}

void ChartPanel::Decorate(const ChartState& state)
{
    // The legend is filled even when hidden, so Decorate alone can bring it back without a redraw.
    legend_->setVisible(state.legend);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(state.border ? 4 : 0);
    if (showing3D_) {
        view3D_->Decorate(state);
        return;
    }
    QChart* chart = view2D_->chart();
    chart->setPlotAreaBackgroundVisible(true);
    chart->setPlotAreaBackgroundBrush(state.hatchedWall ? QBrush(QColor(200, 200, 200), Qt::BDiagPattern) : QBrush(Qt::white));
    chart->setDropShadowEnabled(state.shadow);
}

std::pair<double, double> ChartPanel::Camera() const { return view3D_->Camera(); }

// Turns only graphs that have been built; before the first one it does nothing, and each 3D Draw
// takes its angles from the state.
void ChartPanel::SetCamera(double rotation, double elevation) { view3D_->SetCamera(rotation, elevation); }

QImage ChartPanel::Render(const QSize& size, int dpi)
{
    // The size is counted at 96 dpi. 800 x 600 at 300 dpi gives a scale of 3.125 and an image of
    // 2500 x 1875 pixels.
    const double scale = dpi / 96.0;
    QImage image(QSize(qRound(size.width() * scale), qRound(size.height() * scale)), QImage::Format_ARGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    // The live panel itself is resized for the picture, so its geometry is kept and put back at
    // the end.
    const QRect old = geometry();
    resize(size);
    // The layouts place the chart on posted events; the picture must show the new size now.
    QCoreApplication::sendPostedEvents();
    if (layout()) layout()->activate();
    if (view2D_->chart()->layout()) view2D_->chart()->layout()->activate();
    QPainter p(&image);
    // The widgets paint in panel coordinates and the painter enlarges them, so text and lines are
    // drawn at the picture's resolution.
    p.scale(scale, scale);
    render(&p, QPoint(), QRegion(0, 0, size.width(), size.height()));
    if (showing3D_ && view3D_->Widget()) {
        // The 3D graph is drawn by OpenGL, not by the widgets: it is drawn off the screen at the
        // picture's resolution and laid where its box stands.
        const QWidget* box = view3D_->Widget();
        // Read only after the layouts have run, as the box must have its place and size for the
        // new panel size.
        const QRect r(box->mapTo(this, QPoint(0, 0)), box->size());
        const QImage graph = view3D_->Render(QSize(qRound(r.width() * scale), qRound(r.height() * scale)));
        // The graph already comes in image pixels, so the painter's scale must go or it would be
        // enlarged twice. Its position is scaled by hand instead: at 3.125, x = 6 becomes 18.75.
        p.resetTransform();
        p.drawImage(QPointF(r.x() * scale, r.y() * scale), graph);
    }
    p.end();
    setGeometry(old);
    QCoreApplication::sendPostedEvents();
    return image;
}

} // namespace graphs_ui
