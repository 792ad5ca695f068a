#pragma once
// What the statistics graph viewer and its print preview decide, without a screen: the
// seventeen statistics' statements, the criterion lists, the condition that the dates and the
// criterion make, the grid that a result fills, the chart's presentation state, the zoom and pan
// figures and the page that the preview arranges.
//
// A statement is a template: "?" where a value of the statistic itself binds, and the token
// "&s1" where the condition goes (" where " and the condition, or nothing). The values of the
// condition are bound once per token, so a statement may repeat the token. No text of the user
// or of the language database is ever part of the SQL text.
#include "core/Db.h"

#include <QDate>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace qv::graphs {

// The criterion list beside the dates.
enum CriteriaType { kNoCriterion = 0, kVenue = 1, kMealPeriod = 2, kMenuItem = 3, kFoodCategory = 4,
                    kInventoryItem = 5, kCustomerType = 6 };

struct CriterionEntry {
    QString text;
    long value = 0;
};

struct CriterionList {
    std::vector<CriterionEntry> entries;
    int selected = -1; // -1: no entry (an empty list)
    bool failed = false; // the statement failed (the data layer has said so)
};

// The list of a criterion type, with its first selection: the first entry, for the customer
// types the third ("all types"). Type 0 gives an empty list.
CriterionList LoadCriterionList(int criteriaType);

// The statistic's condition: dates and the selected entry's value.
struct ConditionInput {
    std::optional<QDate> from;
    std::optional<QDate> to;
    int criteriaType = kNoCriterion;
    std::optional<long> criterionValue; // the selected entry's value
};

struct Condition {
    QString text; // "" when there is none
    Params values;
};

// The business date is a date at 00:00:00: "from" is CheckDate >= the day, "to" is CheckDate
// before the day after, so an index on the date serves and no text is compared.
Condition BuildCondition(const ConditionInput& input);

struct Statement {
    QString sql;
    Params values;
};

// The template with every "&s1" replaced and the values in the order of their placeholders.
Statement ExpandStatement(const QString& templ, const Params& ownValues, const Condition& condition);

// A statistic of the STATISTICS menu (kinds 0 to 16).
struct StatGraph {
    QString templ;
    Params values;
    QStringList headings;
    QString gridColWidth;
    int criteriaType = kNoCriterion;
};

// The kind's statement, headings (texts of the current language), grid widths and criterion
// type; nothing for a kind outside 0 to 16.
std::optional<StatGraph> MakeStatGraph(int kind);
// The menu code of a kind ("GPHSVRTIPS" for 0, ...); "" outside 0 to 16.
QString MenuCodeOfKind(int kind);
int KindOfMenuCode(const QString& code); // -1 when none

// ---- the grid ----
struct GridModel {
    QStringList headings;
    std::vector<int> widths;              // percent of the usable width; 0 hides the column
    std::vector<QStringList> rows;        // cell texts
    std::vector<std::vector<std::optional<double>>> numbers; // numeric cells (chart values)
    std::vector<bool> numericColumn;
};

// The widths list "70,30" as numbers; an entry that is no number counts as 0.
std::vector<int> ParseWidths(const QString& gridColWidth);
// Column widths in pixels: (usable - reserve) x percent / 100, halves to the even neighbour.
std::vector<int> ColumnPixels(const std::vector<int>& percents, int usableWidth, int reserve);

// The grid of a result: an all-Null first row is skipped (the statements' leading blank row),
// numbers are written in the amount format, Null as "".
GridModel MakeGrid(const Recordset& result, const QStringList& headings, const QString& gridColWidth);

// ---- the chart ----
// The chart's category labels, one per given label: a category axis keeps one category of a
// text and none of a Null text, so two items of one name or a row without a name would take
// the bar of the next row. Repeats get trailing blanks, which show as the same name.
QStringList ChartCategories(const QStringList& labels);

// The value axis: from zero, or below it when a value is negative (a refund, a tip given
// back), to a tenth above the largest value; 0 to 1 when every value is 0.
std::pair<double, double> ValueAxisRange(const std::vector<std::vector<double>>& values);

// A value axis in round steps (1, 2 or 5 times a power of ten) that holds the range, for the
// 3D charts, whose axis divides its range as given: 0 to 231 in steps of 46.2 reads badly.
struct RoundAxis {
    double min = 0;
    double max = 1;
    int segments = 1;
    int decimals = 0; // the labels' decimals: as many as the step needs
};
RoundAxis RoundValueAxis(double low, double high);

// What the chart draws of the grid: the first shown column names the categories, every shown
// column after it is a series (or, with the rows and columns swapped, every row). A missing
// figure counts as 0. The titles name the axes where one column says what they hold.
struct ChartData {
    QStringList categories;
    QStringList seriesNames;
    std::vector<std::vector<double>> values; // [series][category]
    QString categoryTitle;
    QString seriesTitle;
    QString valueTitle;
};
ChartData MakeChartData(const GridModel& grid, bool seriesInRows);

enum class ChartType { Bar2D = 0, Bar3D = 1, Pie2D = 2, Line2D = 3, Line3D = 4, Step3D = 5 };

struct ChartState {
    ChartType type = ChartType::Bar2D;
    bool legend = true;
    bool border = false;
    bool shadow = false;
    bool hatchedWall = false;
    bool seriesInRows = false; // series from the rows instead of the columns
    std::map<int, long> seriesColours; // series index -> BGR colour
    // The 3D view in degrees: turned around the chart and raised above its floor.
    double rotation = 40;
    double elevation = 30;
};

// Bits 0-7, 8-15 and 16-23 of a stored colour.
int RedFromRGB(long colour);
int GreenFromRGB(long colour);
int BlueFromRGB(long colour);

// The colour (BGR) a series is drawn in: the one the user chose, else the palette's in turn, so
// the chart, its legend and the other chart types agree.
long SeriesColour(const ChartState& state, int series);

// Whether the type is drawn in three dimensions.
bool Is3D(ChartType type);

// Auto Rotate: the camera turns at a steady pace around the chart, whatever the rate at which
// the screen is redrawn, at the elevation it had when the turn began. Stop keeps the angle the
// turn reached; the next turn starts from the view as it then stands (the user may have
// dragged it). All in degrees.
class AutoRotation {
public:
    static constexpr double kDegreesPerSecond = 30;
    // A tick later than this (a busy screen, a dialog) turns no further than this would.
    static constexpr qint64 kLongestStepMs = 200;

    // From the view as it stands; a turn that runs already goes on as it was.
    void Start(double rotation, double elevation);
    void Stop();
    bool Running() const { return running_; }
    // The view after `elapsedMs` more of turning: rotation in -180 to 180, elevation as saved.
    std::pair<double, double> Advance(qint64 elapsedMs);
    std::pair<double, double> View() const;

private:
    bool running_ = false;
    double rotation_ = 0;
    double elevation_ = 0;
    double turned_ = 0;
};

// An angle brought into -180 (inclusive) to 180 (exclusive).
double WrapDegrees(double degrees);

// The zoom bar (0 to 100) grows the natural size by v percent.
QSizeF ZoomedSize(const QSizeF& natural, int v);
// The pan bars, in twips: left 840 at 0, else -400 per step; top -200 per step.
double PanLeft(int v);
double PanTop(int v);

// ---- the print page ----
// All in twips. The page is the printer page of the chosen orientation; the chart box starts
// 120 from the page's left and top edges.
class PrintPage {
public:
    explicit PrintPage(const QSizeF& pageSize);

    QSizeF PageSize() const { return page_; }
    QRectF ChartBox() const { return box_; }
    int Orientation() const { return orientation_; } // 1 portrait, 2 landscape
    int Quality() const { return quality_; }         // -2 low, -3 medium, -4 high
    int Copies() const { return copies_; }
    // The resolution the chart is rendered at for the chosen quality, lowered for a box whose
    // picture would hold more than kMaxPrintPixels.
    int Dpi() const;
    static constexpr double kMaxPrintPixels = 40e6;

    // The page turns only when the orientation changes.
    void SetOrientation(int orientation);
    // Another printer's page, as it stands in the present orientation; the chart keeps the
    // place and size the user gave it.
    void SetPageSize(const QSizeF& pageSize) { page_ = pageSize; }
    void SetQuality(int quality);
    void SetCopies(int copies); // 1 to 10
    // The box of the picture sized for the printer: 0.8 x page width by 0.6 x page height.
    void FitChartToPage();
    // Dragging: press inside the box, each move and the release move it by the offset.
    void Press(const QPointF& pointInBox);
    void MoveTo(const QPointF& pointInBox);
    void Release(const QPointF& pointInBox);
    bool Dragging() const { return dragging_; }
    // The "Chart Dim" bars (25 to 100): 25 is the base size, 100 four times it.
    void SetHeightBar(int v);
    void SetWidthBar(int v);
    // The zoom bar (25 to 100): the natural size grown by v percent; it becomes the base size.
    void SetZoom(const QSizeF& natural, int v);
    QSizeF BaseSize() const { return base_; }

private:
    QSizeF page_;
    QRectF box_;
    QSizeF base_;
    int orientation_ = 1;
    int quality_ = -2;
    int copies_ = 1;
    bool dragging_ = false;
    QPointF grab_;
};

} // namespace qv::graphs
