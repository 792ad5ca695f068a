#include "graphs/ui/ChartView3D.h"

#include "core/ui/TouchUi.h"
#include "printing/PaintSurfaces.h"

#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QStackedWidget>
#include <QTimer>
#include <QtDataVisualization>
#include <algorithm>

namespace graphs_ui {

using namespace qv::graphs;

namespace {

std::optional<bool>& AvailableOverride()
{
    static std::optional<bool> answer;
    return answer;
}

// The surface every graph asks for. The module's own default asks for a multisampled one,
// which a context of the offscreen platform cannot give it: the first graph then crashes.
QSurfaceFormat Format3D()
{
    QSurfaceFormat f;
    f.setDepthBufferSize(24);
    f.setStencilBufferSize(8);
    return f;
}

bool ProbeOpenGl()
{
    QOpenGLContext context;
    context.setFormat(Format3D());
    if (!context.create()) return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
    const bool drawn = context.functions()->glGetString(GL_VERSION) != nullptr;
    context.doneCurrent();
    return drawn;
}

// A finger or the left mouse button turns the view (the module turns it with the right one
// and selects with the left); a double-click asks which series lies under the pointer.
class DragToTurn : public QTouch3DInputHandler {
public:
    explicit DragToTurn(std::function<void(const QPoint&)> doubleClicked) : doubleClicked_(std::move(doubleClicked)) {}
    void mousePressEvent(QMouseEvent* e, const QPoint& pos) override
    {
        if (e->button() != Qt::LeftButton) return QTouch3DInputHandler::mousePressEvent(e, pos);
        QMouseEvent right(e->type(), e->position(), e->scenePosition(), e->globalPosition(), Qt::RightButton, Qt::RightButton,
                          e->modifiers(), e->pointingDevice());
        QTouch3DInputHandler::mousePressEvent(&right, pos);
    }
    void mouseReleaseEvent(QMouseEvent* e, const QPoint& pos) override
    {
        if (e->button() != Qt::LeftButton) return QTouch3DInputHandler::mouseReleaseEvent(e, pos);
        QMouseEvent right(e->type(), e->position(), e->scenePosition(), e->globalPosition(), Qt::RightButton, Qt::NoButton,
                          e->modifiers(), e->pointingDevice());
        QTouch3DInputHandler::mouseReleaseEvent(&right, pos);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) doubleClicked_(e->position().toPoint());
    }

private:
    std::function<void(const QPoint&)> doubleClicked_;
};

// The page a graph's window stands in, which shows the top of it: the window is `stretch`
// times the page's height. The bar graph looks at the middle of its floor, whatever the
// camera's target, so its upper half holds every bar and its lower half only the floor's front
// edge and labels: a taller window brings the floor down and the bars up to the page's size.
class StretchPage : public QWidget {
public:
    StretchPage(QWidget* parent, double stretch) : QWidget(parent), stretch_(stretch) {}
    void SetBox(QWidget* box) { box_ = box; }
    double Stretch() const { return stretch_; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        if (box_) box_->setGeometry(0, 0, width(), qRound(height() * stretch_));
    }

private:
    double stretch_;
    QWidget* box_ = nullptr;
};

// The labels of a value axis that stands for categories: the category names at the whole
// numbers, a grid line at each.
class CategoryLabels : public QValue3DAxisFormatter {
public:
    explicit CategoryLabels(QStringList names = {}) : names_(std::move(names)) {}
    QValue3DAxisFormatter* createNewInstance() const override { return new CategoryLabels(names_); }
    void populateCopy(QValue3DAxisFormatter& copy) const override
    {
        QValue3DAxisFormatter::populateCopy(copy);
        static_cast<CategoryLabels&>(copy).names_ = names_;
    }
    void recalculate() override
    {
        gridPositions().clear();
        subGridPositions().clear();
        labelPositions().clear();
        labelStrings().clear();
        const float min = axis()->min(), span = axis()->max() - axis()->min();
        for (int i = 0; i < names_.size(); ++i) {
            const float at = span > 0 ? (static_cast<float>(i) - min) / span : 0.0f;
            if (at < 0.0f || at > 1.0f) continue;
            gridPositions() << at;
            labelPositions() << at;
            labelStrings() << names_[i];
        }
    }

private:
    QStringList names_;
};

void Title(QAbstract3DAxis* axis, const QString& title)
{
    axis->setTitle(title);
    axis->setTitleVisible(!title.isEmpty());
}

void ValueAxis(QValue3DAxis* axis, const ChartData& data)
{
    const auto [low, high] = ValueAxisRange(data.values);
    const RoundAxis round = RoundValueAxis(low, high);
    axis->setRange(static_cast<float>(round.min), static_cast<float>(round.max));
    axis->setSegmentCount(round.segments);
    axis->setLabelFormat(QStringLiteral("%.") + QString::number(round.decimals) + u'f');
    Title(axis, data.valueTitle);
}

} // namespace

ChartView3D::ChartView3D(QStackedWidget* stack) : QObject(stack), stack_(stack) {}

bool ChartView3D::Available()
{
    if (AvailableOverride()) return *AvailableOverride();
    static const bool available = ProbeOpenGl();
    return available;
}

void ChartView3D::SetAvailableForTests(std::optional<bool> available) { AvailableOverride() = available; }

QWidget* ChartView3D::Widget() const { return shown_ == bars_ ? barsBox_ : shown_ == ribbons_ ? ribbonsBox_ : nullptr; }

QAbstract3DGraph* ChartView3D::Graph() const { return shown_; }

void ChartView3D::Decorate(const ChartState& state)
{
    if (!shown_) return;
    shown_->setShadowQuality(state.shadow ? QAbstract3DGraph::ShadowQualityMedium : QAbstract3DGraph::ShadowQualityNone);
    // The hatched wall is the fine division of the value axis.
    QValue3DAxis* values = shown_ == bars_ ? bars_->valueAxis() : ribbons_->axisY();
    values->setSubSegmentCount(state.hatchedWall ? 5 : 1);
}

QWidget* ChartView3D::Prepare(QAbstract3DGraph& graph, const char* name, double stretch)
{
    auto* page = new StretchPage(stack_, stretch);
    page->setObjectName(QString::fromLatin1(name));
    page->SetBox(QWidget::createWindowContainer(&graph, page));
    stack_->addWidget(page);
    Q3DTheme* theme = graph.activeTheme();
    theme->setType(Q3DTheme::ThemeQt);
    theme->setBackgroundColor(Qt::white);
    theme->setWindowColor(Qt::white);
    theme->setLabelBackgroundEnabled(false);
    theme->setLabelBorderEnabled(false);
    // The labels are drawn at this size and scaled with the graph; the font carries Chinese.
    theme->setFont(qvui::TouchFont(36));
    theme->setColorStyle(Q3DTheme::ColorStyleUniform);
    auto* handler = new DragToTurn([this, &graph](const QPoint& at) {
        picking_ = true;
        graph.scene()->setSelectionQueryPosition(at);
    });
    graph.addInputHandler(handler);
    graph.setActiveInputHandler(handler);
    graph.setSelectionMode(QAbstract3DGraph::SelectionItem);
    return page;
}

void ChartView3D::MakeBars()
{
    if (bars_) return;
    const QSurfaceFormat format = Format3D();
    bars_ = new Q3DBars(&format);
    barsBox_ = Prepare(*bars_, "chart3DBars", 1.15);
    auto* series = new QBar3DSeries;
    series->setMesh(QAbstract3DSeries::MeshBar);
    series->setColorStyle(Q3DTheme::ColorStyleUniform);
    series->setItemLabelFormat(QStringLiteral("@rowLabel, @colLabel: @valueLabel"));
    connect(series, &QBar3DSeries::selectedBarChanged, this, [this](const QPoint& at) {
        if (at != QBar3DSeries::invalidSelectionPosition()) Picked(at.x());
    });
    bars_->addSeries(series);
}

void ChartView3D::MakeRibbons()
{
    if (ribbons_) return;
    const QSurfaceFormat format = Format3D();
    ribbons_ = new Q3DSurface(&format);
    ribbonsBox_ = Prepare(*ribbons_, "chart3DLines", 1.0);
}

void ChartView3D::Show(const ChartData& data, const ChartState& state)
{
    if (state.type == ChartType::Line3D)
        ShowRibbons(data, state);
    else
        ShowBars(data, state);
    // The ribbons closer than the module's own view, which leaves room for the graph at any
    // angle and so draws it small in a wide chart area; the user's pinch or wheel zooms from
    // there. The bars fill their taller window as they stand.
    shown_->scene()->activeCamera()->setCameraPosition(static_cast<float>(state.rotation), static_cast<float>(state.elevation),
                                                       shown_ == ribbons_ ? 110.0f : 100.0f);
    Decorate(state);
    stack_->setCurrentWidget(Widget());
}

void ChartView3D::ShowBars(const ChartData& data, const ChartState& state)
{
    MakeBars();
    shown_ = bars_;
    QBar3DSeries* series = bars_->seriesList().value(0);
    auto* rows = new QBarDataArray;
    QList<QColor> colours;
    for (size_t s = 0; s < data.values.size(); ++s) {
        auto* row = new QBarDataRow;
        for (double v : data.values[s]) row->append(QBarDataItem(static_cast<float>(v)));
        rows->append(row);
        colours << qv::printing::ColorOf(SeriesColour(state, static_cast<int>(s)));
    }
    series->dataProxy()->resetArray(rows, data.seriesNames, data.categories);
    series->setRowColors(colours);
    // The step is a bar per category with no room between them, so each series reads as a
    // stair; the bars keep room between them and between the rows.
    const bool step = state.type == ChartType::Step3D;
    // A step's bars are as wide as their category: half as deep keeps a row from hiding the
    // one behind it.
    bars_->setBarThickness(step ? 2.0f : 1.0f);
    bars_->setBarSpacingRelative(true);
    bars_->setBarSpacing(step ? QSizeF(0.0, 0.6) : QSizeF(0.4, 0.6));
    Title(bars_->columnAxis(), data.categoryTitle);
    Title(bars_->rowAxis(), data.seriesTitle);
    ValueAxis(bars_->valueAxis(), data);
}

void ChartView3D::ShowRibbons(const ChartData& data, const ChartState& state)
{
    MakeRibbons();
    shown_ = ribbons_;
    const auto series = ribbons_->seriesList();
    for (QSurface3DSeries* s : series) {
        ribbons_->removeSeries(s);
        delete s;
    }
    const int categories = static_cast<int>(data.categories.size());
    for (size_t i = 0; i < data.values.size(); ++i) {
        const auto& v = data.values[i];
        if (v.empty()) continue;
        // A ribbon runs along the categories at its series' depth; one of a single category is
        // a short flat piece, as a surface needs two points each way.
        std::vector<std::pair<float, float>> points;
        if (v.size() == 1)
            points = {{-0.3f, static_cast<float>(v[0])}, {0.3f, static_cast<float>(v[0])}};
        else
            for (size_t c = 0; c < v.size(); ++c) points.emplace_back(static_cast<float>(c), static_cast<float>(v[c]));
        auto* rows = new QSurfaceDataArray;
        const float z = static_cast<float>(i);
        for (float depth : {z - 0.3f, z + 0.3f}) {
            auto* row = new QSurfaceDataRow;
            for (const auto& [x, y] : points) row->append(QSurfaceDataItem(QVector3D(x, y, depth)));
            rows->append(row);
        }
        auto* s = new QSurface3DSeries;
        s->dataProxy()->resetArray(rows);
        s->setName(data.seriesNames.value(static_cast<int>(i)));
        s->setDrawMode(QSurface3DSeries::DrawSurface);
        s->setFlatShadingEnabled(true);
        s->setColorStyle(Q3DTheme::ColorStyleUniform);
        s->setBaseColor(qv::printing::ColorOf(SeriesColour(state, static_cast<int>(i))));
        s->setItemLabelFormat(s->name() + QStringLiteral(": @yLabel"));
        const int index = static_cast<int>(i);
        connect(s, &QSurface3DSeries::selectedPointChanged, this, [this, index](const QPoint& at) {
            if (at != QSurface3DSeries::invalidSelectionPosition()) Picked(index);
        });
        ribbons_->addSeries(s);
    }
    ribbons_->axisX()->setFormatter(new CategoryLabels(data.categories));
    ribbons_->axisX()->setRange(-0.5f, std::max(0.5f, static_cast<float>(categories) - 0.5f));
    ribbons_->axisZ()->setFormatter(new CategoryLabels(data.seriesNames));
    ribbons_->axisZ()->setRange(-0.5f, std::max(0.5f, static_cast<float>(data.seriesNames.size()) - 0.5f));
    Title(ribbons_->axisX(), data.categoryTitle);
    Title(ribbons_->axisZ(), data.seriesTitle);
    ValueAxis(ribbons_->axisY(), data);
}

void ChartView3D::Picked(int series)
{
    // Only a double-click asks for a colour; a tap selects a bar to show its figure.
    if (!picking_) return;
    picking_ = false;
    // The selection is found while the graph is drawn: the dialog waits until that is over.
    QTimer::singleShot(0, this, [this, series] {
        if (shown_) shown_->clearSelection();
        if (onSeriesDoubleClicked) onSeriesDoubleClicked(series);
    });
}

std::pair<double, double> ChartView3D::Camera() const
{
    if (!shown_) return {0, 0};
    const Q3DCamera* camera = shown_->scene()->activeCamera();
    return {camera->xRotation(), camera->yRotation()};
}

void ChartView3D::SetCamera(double rotation, double elevation)
{
    for (QAbstract3DGraph* graph : {static_cast<QAbstract3DGraph*>(bars_), static_cast<QAbstract3DGraph*>(ribbons_)})
        if (graph) {
            // Turned and raised only: the zoom stays as the user pinched it.
            Q3DCamera* camera = graph->scene()->activeCamera();
            camera->setXRotation(static_cast<float>(rotation));
            camera->setYRotation(static_cast<float>(elevation));
        }
}

QImage ChartView3D::Render(const QSize& size) const
{
    if (!shown_ || size.isEmpty()) return QImage();
    // As the page shows it: the top of a window the page's stretch taller.
    const double stretch = static_cast<const StretchPage*>(Widget())->Stretch();
    const QSize whole(size.width(), qRound(size.height() * stretch));
    // Smoothed four times over for the screen's and a file's picture; a printer's picture has
    // the pixels to be smooth, and four samples of each would take gigabytes.
    const bool large = static_cast<qint64>(whole.width()) * whole.height() > 4'000'000;
    const QImage picture = shown_->renderToImage(large ? 0 : 4, whole);
    return stretch == 1.0 ? picture : picture.copy(0, 0, size.width(), size.height());
}

} // namespace graphs_ui
