/*
 * Edits a floor plan on a canvas: a background picture with tables laid over it, each with a
 * position, shape and size. The constructor builds the rows of controls and connects them, and
 * Load then fills them from the logic object, which holds the plan and the tables. User actions
 * change that object first and then redraw the affected figure from it. Controls filled by code
 * are guarded by filling_, so their change signals do not write back. A move mode disables most
 * controls while tables are dragged. Saving and closing both go through the logic's dirty state.
 */
#include "floorsetup/ui/frmSetupLayout.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/MaintenanceFrame.h"
#include "floorplan/FloorPlanHooks.h"
#include "floorplan/ui/FloorView.h"
#include "floorplan/ui/TimeGridView.h"
#include "floorsetup/LayoutCanvasCalc.h"
#include "floorsetup/ui/frmEditFloorTable.h"
#include "floorsetup/ui/frmListAllTables.h"
#include "rules/TableColors.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

using namespace qv::floorsetup;
namespace cv = qv::floorsetup::canvas;

namespace {
// Multiplied before it is divided, so the integer division loses less than one pixel.
constexpr int kRowHeight = qvui::kMinTouch * 3 / 4;

QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
QPushButton* SmallButton(const QString& name, const QString& caption, QWidget* parent)
{
    return qvui::TouchButton(name, caption, parent, kRowHeight, kRowHeight);
}
QSpinBox* NewSpin(const QString& name, int low, int high, int step, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(low, high);
    s->setSingleStep(step);
    s->setMinimumHeight(kRowHeight);
    s->setMinimumWidth(qvui::kMinTouch * 3 / 2 - 4);
    return s;
}
// A plain text box, so its content may be empty or half typed. Code that needs the number reads it
// through cv::BoxTwips rather than converting the text directly.
QLineEdit* NewBox(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumHeight(kRowHeight);
    e->setMaximumWidth(90);
    e->setAlignment(Qt::AlignRight);
    return e;
}
// The horizontal layout installed here is what RowOf casts to, so the two must change together.
QGroupBox* Group(const QString& name, const QString& title, QWidget* parent)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(name);
    auto* row = new QHBoxLayout(g);
    row->setContentsMargins(6, 2, 6, 4);
    return g;
}
// The cast is unchecked: pass only widgets made by Group, whose layout is known to be a
// QHBoxLayout.
QHBoxLayout* RowOf(QWidget* w) { return static_cast<QHBoxLayout*>(w->layout()); }
// Twips of a picture's pixels at the screen's density.
double TwipsPerPixel(const QWidget* w) { return 1440.0 / (w->logicalDpiX() > 0 ? w->logicalDpiX() : 96); }
} // namespace

// The order matters. The logic gets its request before any control exists, the rows create the
// controls, and Wire comes last because it connects members that the rows and the canvas have
// filled.
frmSetupLayout::frmSetupLayout(const LayoutRequest& request, QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSetupLayout"));
    logic_.SetupMode = request.SetupMode;
    logic_.VenueID = request.VenueID;
    logic_.ServiceItemId = request.ServiceItemId;
    logic_.FloorPlanID = request.FloorPlanID;
    logic_.ActionMode = request.ActionMode;
    // Installed before the Save button is built, which is why ShowDirty tests the button pointer.
    logic_.dirtyChanged = [this](bool dirty) { ShowDirty(dirty); };
    resize(1000, 740);
    // The comma runs the dialog to its end, discards the code from exec, and answers from
    // CancelForm instead. Being stored functions, these two and choosePictureFile can be replaced
    // without touching the methods that call them.
    runPicker = [](frmListAllTables& f) { return f.exec(), !f.CancelForm(); };
    runEditTable = [](frmEditFloorTable& f) { return f.exec(), !f.CancelForm(); };
    // Builds one filter from the formats Qt can read at run time, for example "text (*.bmp
    // *.png)". A cancelled dialog gives an empty path, which LoadPicture takes as no choice.
    choosePictureFile = [this] {
        QStringList patterns;
        for (const QByteArray& f : QImageReader::supportedImageFormats())
            patterns << QStringLiteral("*.") + QString::fromLatin1(f);
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            qvui::Text(42009) + QStringLiteral(" (") + patterns.join(u' ') + u')');
    };
    auto* root = new QVBoxLayout(this);
    root->setSpacing(4);
    root->addWidget(BuildNameRow());
    root->addWidget(BuildPictureRow());
    root->addWidget(BuildTableRow());
    root->addWidget(BuildFigureRow());
    picFrame_ = new floorplan_ui::FloorPlanView(this);
    picFrame_->SetPictureDraggable(true);
    // The stretch of 1 gives the canvas the height left over by the rows above it.
    root->addWidget(picFrame_, 1);
    Wire();
}

QWidget* frmSetupLayout::BuildNameRow()
{
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("fraControl"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NewLabel(QStringLiteral("lbpVenue"), qvui::Text(3009), w));
    lblVenue_ = NewLabel(QStringLiteral("lblVenue"), QString(), w);
    lblVenue_->setFont(qvui::TouchFont(14));
    row->addWidget(lblVenue_);
    lbpPeriod_ = NewLabel(QStringLiteral("lbpPeriod"), qvui::Text(3034), w);
    lblMealPeriod_ = NewLabel(QStringLiteral("lblMealPeriod"), QString(), w);
    row->addWidget(lbpPeriod_);
    row->addWidget(lblMealPeriod_);
    row->addWidget(NewLabel(QStringLiteral("lbpFloorPlanName"), qvui::Text(4264), w));
    txtFloorPlanName_ = new QLineEdit(w);
    txtFloorPlanName_->setObjectName(QStringLiteral("txtFloorPlanName"));
    txtFloorPlanName_->setMinimumHeight(kRowHeight);
    txtFloorPlanName_->setMaxLength(50);
    row->addWidget(txtFloorPlanName_, 1);
    cmdSaveLayout_ = qvui::TouchButton(QStringLiteral("cmdSaveLayout"), qvui::Text(3078), w, qvui::kMinTouch * 2, kRowHeight);
    auto* cmdClose = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(3007), w, qvui::kMinTouch * 2, kRowHeight);
    row->addWidget(cmdSaveLayout_);
    row->addWidget(cmdClose);
    connect(cmdSaveLayout_, &QPushButton::clicked, this, [this] { SaveLayout(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    // Widgets in editing_ are switched off together while tables are being moved. Close is left
    // out, so the dialog can still be closed in that mode, and reject deals with leaving it.
    editing_.push_back(cmdSaveLayout_);
    return w;
}

// Both sizes are built from one small table. The button numbers in it matter beyond this method:
// PictureStep takes 0 and 1 as height and 2 and 3 as width.
QWidget* frmSetupLayout::BuildPictureRow()
{
    QGroupBox* g = Group(QStringLiteral("fraFloorPlan"), qvui::Text(3056), this);
    QHBoxLayout* row = RowOf(g);
    // Width with steps 2 (1000) and 3 (50), height with 0 (1000) and 1 (50).
    const struct {
        long text;
        QLineEdit** box;
        const char* name;
        int fast, fine;
    } sizes[] = {{3085, &txtLayoutWidth_, "txtLayoutWidth", 2, 3}, {3084, &txtLayoutHeight_, "txtLayoutHeight", 0, 1}};
    // Each entry holds the address of a member pointer, so writing through s.box fills
    // txtLayoutWidth_ or txtLayoutHeight_. The label's name comes from the box's name:
    // txtLayoutWidth gives lbpLayoutWidth.
    for (const auto& s : sizes) {
        row->addWidget(
            NewLabel(QString::fromLatin1(s.name).replace(QStringLiteral("txt"), QStringLiteral("lbp")), qvui::Text(s.text), g));
        *s.box = NewBox(QString::fromLatin1(s.name), g);
        row->addWidget(*s.box);
        editing_.push_back(*s.box);
        for (int button : {s.fast, s.fine})
            for (bool up : {true, false}) {
                const QString caption = QString(up ? QStringLiteral("+") : QStringLiteral("-")) +
                                        (button == s.fast ? QStringLiteral("1000") : QStringLiteral("50"));
                auto* b = SmallButton(
                    QStringLiteral("udLayoutIncrement%1%2").arg(button).arg(up ? QStringLiteral("Up") : QStringLiteral("Down")),
                    caption, g);
                b->setMinimumWidth(button == s.fast ? 60 : 48);
                row->addWidget(b);
                editing_.push_back(b);
                // The number and direction are captured by value, since the loop variables are
                // gone by the time a click arrives.
                connect(b, &QPushButton::clicked, this, [this, button, up] { PictureStep(button, up); });
            }
    }
    row->addStretch();
    return g;
}

// Choosing, removing and sizing the picture stand beside the table buttons, where there is room.
void frmSetupLayout::AddPictureButtons(QHBoxLayout* row, QWidget* parent)
{
    auto* load = qvui::TouchButton(QStringLiteral("cmdLoadPic"), qvui::Text(3082), parent, qvui::kMinTouch * 2, kRowHeight);
    auto* del = qvui::TouchButton(QStringLiteral("cmdRemoveLayout"), qvui::Text(3083), parent, qvui::kMinTouch, kRowHeight);
    auto* actual =
        qvui::TouchButton(QStringLiteral("cmdLayoutActualSize"), qvui::Text(42007), parent, qvui::kMinTouch, kRowHeight);
    // These three also join editing_, so the picture cannot be replaced, removed or resized by
    // button in move mode.
    for (QPushButton* b : {load, del, actual}) {
        row->addWidget(b);
        editing_.push_back(b);
    }
    connect(load, &QPushButton::clicked, this, [this] { LoadPicture(); });
    connect(del, &QPushButton::clicked, this, [this] { RemovePicture(); });
    connect(actual, &QPushButton::clicked, this, [this] { ActualSize(); });
}

QWidget* frmSetupLayout::BuildTableRow()
{
    auto* w = new QWidget(this);
    auto* outer = new QHBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    QGroupBox* g = Group(QStringLiteral("fraTable"), qvui::Text(3066), w);
    const long texts[] = {248, 102, 3073, 3074};
    for (int i = 0; i < 4; ++i) {
        cmdTableAction_[i] = qvui::TouchButton(QStringLiteral("cmdTableAction%1").arg(i), qvui::Text(texts[i]), g,
                                               qvui::kMinTouch * 3 / 2, kRowHeight);
        RowOf(g)->addWidget(cmdTableAction_[i]);
        // The fourth button, the table list, stays out of editing_. Load disables it for a new
        // plan, and leaving move mode would otherwise enable it again.
        if (i < 3) editing_.push_back(cmdTableAction_[i]);
    }
    auto* block = qvui::TouchButton(QStringLiteral("cmdBlockTable"), qvui::Text(3077), g, qvui::kMinTouch * 2, kRowHeight);
    RowOf(g)->addWidget(block);
    editing_.push_back(block);
    connect(cmdTableAction_[0], &QPushButton::clicked, this, [this] { AddTable(); });
    connect(cmdTableAction_[1], &QPushButton::clicked, this, [this] { EditTable(); });
    connect(cmdTableAction_[2], &QPushButton::clicked, this, [this] { RemoveTable(); });
    connect(cmdTableAction_[3], &QPushButton::clicked, this, [this] { ListTables(); });
    connect(block, &QPushButton::clicked, this, [this] { BlockTable(); });
    outer->addWidget(g);

    AddPictureButtons(outer, w);
    outer->addStretch();
    return w;
}

QWidget* frmSetupLayout::BuildFigureRow()
{
    auto* w = new QWidget(this);
    auto* outer = new QHBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    QGroupBox* g = Group(QStringLiteral("fraDisplay"), qvui::Text(3055), w);
    QHBoxLayout* row = RowOf(g);
    row->addWidget(NewLabel(QStringLiteral("lbpShape"), qvui::Text(3075), g));
    cboShape_ = new QComboBox(g);
    cboShape_->setObjectName(QStringLiteral("cboShape"));
    cboShape_->setMinimumHeight(kRowHeight);
    cboShape_->addItems({qvui::Text(3047), qvui::Text(3048), qvui::Text(3049)});
    row->addWidget(cboShape_);
    auto* allShape = SmallButton(QStringLiteral("cmdApplyAllShape0"), qvui::Text(3076), g);
    row->addWidget(allShape);
    const long prompts[] = {3084, 3085};
    // Index 0 is the height and index 1 the width, here and wherever txtShapeSize_ is used. The
    // loop runs 1 then 0 so that the width stands first on screen.
    for (int i : {1, 0}) {
        row->addWidget(NewLabel(QStringLiteral("lbpShapeSize%1").arg(i), qvui::Text(prompts[i]), g));
        txtShapeSize_[i] = NewSpin(QStringLiteral("txtShapeSize%1").arg(i), 0, cv::kMaxTypedSteps, 1, g);
        // Set before Wire connects the signal, so this starting value does not reach
        // SizeBoxChanged.
        txtShapeSize_[i]->setValue(1);
        row->addWidget(txtShapeSize_[i]);
        editing_.push_back(txtShapeSize_[i]);
    }
    auto* allSize = SmallButton(QStringLiteral("cmdApplyAllShape1"), qvui::Text(3076), g);
    row->addWidget(allSize);
    editing_.insert(editing_.end(), {cboShape_, allShape, allSize});
    connect(allShape, &QPushButton::clicked, this, [this] { ApplyAll(0); });
    connect(allSize, &QPushButton::clicked, this, [this] { ApplyAll(1); });
    outer->addWidget(g);
    QGroupBox* pos = Group(QStringLiteral("fraTablePos"), qvui::Text(3057), w);
    txtX_ = NewSpin(QStringLiteral("txtX"), -99999, 999999, 10, pos);
    txtY_ = NewSpin(QStringLiteral("txtY"), -99999, 999999, 10, pos);
    txtX_->setPrefix(QStringLiteral("X "));
    txtY_->setPrefix(QStringLiteral("Y "));
    cmdMoveTable_ = qvui::TouchButton(QStringLiteral("cmdMoveTable"), qvui::Text(3045), pos, qvui::kMinTouch * 2, kRowHeight);
    for (QWidget* c : std::initializer_list<QWidget*>{txtX_, txtY_, cmdMoveTable_}) RowOf(pos)->addWidget(c);
    // The move button itself is not added to editing_, because it must stay enabled to end the
    // mode it starts.
    editing_.insert(editing_.end(), {txtX_, txtY_});
    connect(cmdMoveTable_, &QPushButton::clicked, this, [this] { ToggleMoveMode(); });
    outer->addWidget(pos);
    outer->addStretch();
    return w;
}

void frmSetupLayout::Wire()
{
    // A user's choice only: setting the list from a selected figure does not act back on it.
    connect(cboShape_, &QComboBox::activated, this, [this] { ShapeChosen(); });
    // Unlike the shape list's signal, valueChanged also fires when code sets a value. Code that
    // fills these boxes therefore raises filling_ first, and the handlers return while it is set.
    for (int i = 0; i < 2; ++i) connect(txtShapeSize_[i], &QSpinBox::valueChanged, this, [this, i] { SizeBoxChanged(i); });
    connect(txtX_, &QSpinBox::valueChanged, this, [this] { PositionBoxChanged(); });
    connect(txtY_, &QSpinBox::valueChanged, this, [this] { PositionBoxChanged(); });
    // The width follows each keystroke, the height only when its box is left.
    connect(txtLayoutWidth_, &QLineEdit::textEdited, this, [this] { DrawPicture(); });
    // Leaving the box rewrites its text as the number BoxTwips reads from it, so what is shown
    // matches what DrawPicture stores.
    connect(txtLayoutHeight_, &QLineEdit::editingFinished, this, [this] {
        txtLayoutHeight_->setText(QString::number(cv::BoxTwips(txtLayoutHeight_->text())));
        DrawPicture();
    });
    // The slot numbers sent by the canvas are used directly as indexes into the logic's table
    // list, so both must stay in the same order.
    connect(picFrame_, &floorplan_ui::FloorPlanView::tablePressed, this, [this](int slot) { SelectTable(slot); });
    connect(picFrame_, &floorplan_ui::FloorPlanView::tableDropped, this, [this](int slot, QPointF p) { DropTable(slot, p); });
    connect(picFrame_, &floorplan_ui::FloorPlanView::pictureDragged, this, [this](QPointF d) { PictureDragged(d); });
}

// ---- opening ----

void frmSetupLayout::Load()
{
    FormRoutines::MaximizeForm(this);
    qv::rules::GetTableColorScheme();
    // With SetupMode 1 the meal period is shown and the plan name cannot be edited; in other modes
    // the period is hidden and the name is open.
    const bool period = logic_.SetupMode == 1;
    lbpPeriod_->setVisible(period);
    lblMealPeriod_->setVisible(period);
    txtFloorPlanName_->setEnabled(!period);
    if (period) lblMealPeriod_->setText(logic_.MealPeriodName());
    QString caption = qvui::Text(3017);
    const QString venue = logic_.VenueName();
    lblVenue_->setText(venue);
    if (!venue.isEmpty()) {
        caption += logic_.ActionMode != 0 ? QStringLiteral(" - Edit") : QStringLiteral(" - New");
        if (logic_.ActionMode != 0) txtFloorPlanName_->setText(logic_.StoredPlanName());
    }
    setWindowTitle(caption);
    txtLayoutWidth_->setText(QString::number(logic_.Plan().LayoutImageWidth));
    txtLayoutHeight_->setText(QString::number(logic_.Plan().LayoutImageHeight));
    if (logic_.ActionMode != 0) {
        // Open comes before ShowPlanPicture, which refills the size boxes and draws from the plan.
        logic_.Open();
        ShowPlanPicture();
    } else {
        cmdTableAction_[3]->setEnabled(false);
    }
    DrawTables();
    // Until this is set resizeEvent returns early, so the canvas size is first worked out by the
    // explicit call at the end of this method.
    loaded_ = true;
    logic_.SetDirty(false);
    // Save starts enabled even though nothing has changed. This must follow SetDirty(false), whose
    // callback would switch the button off.
    cmdSaveLayout_->setEnabled(true);
    // The null event tells the handler to skip the base class and only compute the canvas and
    // scroll steps.
    resizeEvent(nullptr);
}

void frmSetupLayout::ShowPlanPicture()
{
    const LayoutPlan& p = logic_.Plan();
    picture_ = QPixmap();
    // The boxes must be filled before DrawPicture runs, because it copies them back into the plan;
    // old text left there would replace the plan's size.
    txtLayoutWidth_->setText(QString::number(p.LayoutImageWidth));
    txtLayoutHeight_->setText(QString::number(p.LayoutImageHeight));
    if (!p.LayoutImageFileName.isEmpty()) {
        const QString copy = logic_.PictureCopy();
        // Loading is tried only when a path came back. On failure the picture is empty but the
        // plan keeps its width and height, since the boxes still hold them.
        if (copy.isEmpty() || !picture_.load(copy)) {
            // The copy is gone or unreadable: said, and the user loads the picture again.
            qv::ui().ShowMsg(qvui::Text(42001), qv::vbExclamation, qvui::Text(2042), 0);
            picture_ = QPixmap();
        }
    }
    DrawPicture();
}

// The size boxes are the source of the picture's size: their values go into the plan, and the
// rectangle is drawn from the plan. Any code changing the size must therefore write to the boxes,
// not to the plan. It marks nothing as changed; PictureStep, ActualSize and PictureDragged do that
// themselves.
void frmSetupLayout::DrawPicture()
{
    LayoutPlan& p = logic_.Plan();
    p.LayoutImageWidth = cv::BoxTwips(txtLayoutWidth_->text());
    p.LayoutImageHeight = cv::BoxTwips(txtLayoutHeight_->text());
    picFrame_->SetPicture(picture_,
                          QRect(static_cast<int>(p.XPos), static_cast<int>(p.YPos), static_cast<int>(p.LayoutImageWidth),
                                static_cast<int>(p.LayoutImageHeight)),
                          1.0);
}

void frmSetupLayout::DrawTables()
{
    // The canvas needs its slots before drawing, because DrawTable skips an index that has no
    // item.
    picFrame_->SetTableCount(logic_.TableCount());
    for (int i = 0; i < logic_.TableCount(); ++i) DrawTable(i);
}

void frmSetupLayout::DrawTable(int index)
{
    floorplan_ui::TableItem* item = picFrame_->Item(index);
    if (!item) return;
    const LayoutTable& t = logic_.Tables()[static_cast<size_t>(index)];
    // A removed table keeps its place in the list and is only hidden, so the indexes of the other
    // tables still match their slots.
    item->setVisible(!t.Removed);
    floorplan_ui::TableLook look;
    look.fill = floorplan_ui::StateColour(t.State);
    // The selection mark is dropped in move mode, so ToggleMoveMode redraws the selected figure
    // after each switch.
    look.selected = index == logic_.SelectedIndex() && !moveMode_;
    look.caption = cv::FigureCaption(t.TableName, t.Covers).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    look.smoke = t.Smoke;
    look.memberOnly = t.MemberOnly;
    look.marksOnFigure = true;
    item->Set(cv::FigureGeometry(t.XPos, t.YPos, t.ShapeWidth, t.ShapeHeight), qv::floorplan::ShapeOf(t.Shape), look);
}

void frmSetupLayout::resizeEvent(QResizeEvent* e)
{
    if (e) TouchDialog::resizeEvent(e);
    if (!loaded_ || isMinimized()) return;
    // The canvas is twice the viewport, so tables can be placed beyond what shows.
    const double tpp = TwipsPerPixel(this);
    // Pixels become twips before the fixed margins are added. At 96 dpi a pixel is 15 twips, so a
    // viewport 800 pixels wide passes 800 * 15 + 500 = 12500.
    const cv::Viewport v =
        cv::ViewportFor(picFrame_->viewport()->width() * tpp + 500, picFrame_->viewport()->height() * tpp + 2100);
    picFrame_->scene()->setSceneRect(QRectF(QPointF(0, 0), v.canvas));
    // Steps from the canvas just set, never below one pixel.
    const cv::ScrollRange h = cv::ScrollFor(v.canvas.width(), v.viewport.width());
    const cv::ScrollRange vert = cv::ScrollFor(v.canvas.height(), v.viewport.height());
    // The step goes back from twips to pixels. At 15 twips per pixel a step of 300 gives 20
    // pixels, while a step of 10 truncates to 0 and is raised to 1.
    picFrame_->horizontalScrollBar()->setSingleStep(std::max(1, static_cast<int>(h.smallStep / tpp)));
    picFrame_->verticalScrollBar()->setSingleStep(std::max(1, static_cast<int>(vert.smallStep / tpp)));
}

// ---- selection and position ----

void frmSetupLayout::SelectTable(int index)
{
    // Read before Select changes it, so the figure that loses the selection can be redrawn as well
    // as the one that gains it.
    const int before = logic_.SelectedIndex();
    if (!logic_.Select(index)) return;
    if (before >= 0 && before < logic_.TableCount()) DrawTable(before);
    DrawTable(index);
    const LayoutTable& t = logic_.Tables()[static_cast<size_t>(index)];
    // Without this guard, setting the height would run SizeBoxChanged on the newly selected table
    // while the width box still held the previous one's value. With 4 in the box and a table 2
    // wide, the table would become 4 wide.
    filling_ = true;
    const int listIndex = cv::ListIndexOfShape(t.Shape);
    // A shape without a list entry leaves the list as it was. Setting the index from code does not
    // emit activated, so ShapeChosen is not run.
    if (listIndex >= 0) cboShape_->setCurrentIndex(listIndex);
    txtShapeSize_[0]->setValue(t.ShapeHeight);
    txtShapeSize_[1]->setValue(t.ShapeWidth);
    filling_ = false;
    ShowPosition(index);
}

void frmSetupLayout::ShowPosition(int index)
{
    const LayoutTable& t = logic_.Tables()[static_cast<size_t>(index)];
    // Guards both boxes, since setting X alone would store the old Y with it. The flag is cleared
    // at the end, not restored, so do not call this from inside another guarded block.
    filling_ = true;
    txtX_->setValue(static_cast<int>(t.XPos));
    txtY_->setValue(static_cast<int>(t.YPos));
    filling_ = false;
}

void frmSetupLayout::PositionBoxChanged()
{
    const int i = logic_.SelectedIndex();
    if (filling_ || i < 0) return;
    logic_.Table(i).XPos = txtX_->value();
    logic_.Table(i).YPos = txtY_->value();
    DrawTable(i);
    logic_.SetDirty(true);
}

// Sizes are stored as steps, so FigureAt first gives the label's width and height on the canvas,
// and DropPosition uses them to turn the drop point into the stored position.
void frmSetupLayout::DropTable(int index, const QPointF& canvasPoint)
{
    if (index < 0 || index >= logic_.TableCount()) return;
    LayoutTable& t = logic_.Table(index);
    const cv::Figure f = cv::FigureAt(t.XPos, t.YPos, t.ShapeWidth, t.ShapeHeight);
    const QPoint at = cv::DropPosition(canvasPoint.x(), canvasPoint.y(), f.label.width(), f.label.height());
    t.XPos = at.x();
    t.YPos = at.y();
    DrawTable(index);
    ShowPosition(index);
}

void frmSetupLayout::ToggleMoveMode()
{
    // Flipped first, because DrawTable and ShowDirty read the flag during the calls below.
    moveMode_ = !moveMode_;
    EnaDisControls(!moveMode_);
    cmdMoveTable_->setText(qvui::Text(moveMode_ ? 3046 : 3045));
    cmdMoveTable_->setStyleSheet(moveMode_ ? QStringLiteral("background-color: rgb(192,255,255);") : QString());
    picFrame_->SetMoveMode(moveMode_);
    if (logic_.SelectedIndex() >= 0) DrawTable(logic_.SelectedIndex());
    // Leaving the mode marks the plan as changed even if no table was moved. The flag is already
    // false here, so ShowDirty can enable Save.
    if (!moveMode_) logic_.SetDirty(true);
}

void frmSetupLayout::EnaDisControls(bool enable)
{
    for (QWidget* w : editing_) w->setEnabled(enable);
    // The loop has just enabled Save along with the rest; this sets it back to match whether there
    // is anything to save.
    if (enable) cmdSaveLayout_->setEnabled(logic_.Dirty());
}

// ---- shape and size ----

void frmSetupLayout::ShapeChosen()
{
    const int i = logic_.SelectedIndex();
    if (i < 0) return;
    // Shape goes first, because a circle copies the height into the width box that the next call
    // reads. With width 3 and height 2, choosing the circle leaves 2 by 2.
    ApplyShape(i);
    SizeTable(i, txtShapeSize_[1]->value(), txtShapeSize_[0]->value());
    logic_.SetDirty(true);
}

void frmSetupLayout::ApplyShape(int index)
{
    // List positions and stored shape codes are separate numberings, so the position is always
    // translated before it is stored.
    const long shape = cv::ShapeOfListIndex(cboShape_->currentIndex());
    logic_.Table(index).Shape = shape;
    if (shape == 3) {
        // A circle is square: the width takes the height, and the selected figure is squared.
        const int h = txtShapeSize_[0]->value();
        // Keeps the width box from running SizeBoxChanged, which would size the table again and
        // mark the plan as changed.
        filling_ = true;
        txtShapeSize_[1]->setValue(h);
        filling_ = false;
        if (logic_.SelectedIndex() >= 0) SizeTable(logic_.SelectedIndex(), h, h);
    }
    DrawTable(index);
}

// Takes width before height, the reverse of the box indexes, so callers pass box 1 and then box 0.
// Negative steps are stored as 0.
void frmSetupLayout::SizeTable(int index, int widthSteps, int heightSteps)
{
    LayoutTable& t = logic_.Table(index);
    t.ShapeWidth = std::max(0, widthSteps);
    t.ShapeHeight = std::max(0, heightSteps);
    DrawTable(index);
}

void frmSetupLayout::SizeBoxChanged(int box)
{
    const int i = logic_.SelectedIndex();
    if (filling_ || i < 0) return;
    // The table's stored shape decides, not the list. For a circle the other box, 1 - box, takes
    // the same value: setting the height to 3 makes the figure 3 by 3.
    if (logic_.Tables()[static_cast<size_t>(i)].Shape == 3) {
        filling_ = true;
        txtShapeSize_[1 - box]->setValue(txtShapeSize_[box]->value());
        filling_ = false;
    }
    SizeTable(i, txtShapeSize_[1]->value(), txtShapeSize_[0]->value());
    logic_.SetDirty(true);
}

// 0 applies the chosen shape and any other value the size in the boxes. The loop includes removed
// tables, which DrawTable keeps hidden.
void frmSetupLayout::ApplyAll(int which)
{
    for (int i = 0; i < logic_.TableCount(); ++i) {
        if (which == 0)
            ApplyShape(i);
        else
            SizeTable(i, txtShapeSize_[1]->value(), txtShapeSize_[0]->value());
    }
    logic_.SetDirty(true);
}

// ---- table actions ----

void frmSetupLayout::AddTable()
{
    if (!logic_.MayAdd()) return;
    frmListAllTables picker(this);
    // The picker needs the venue and the ids to leave out before it runs, so both are set ahead of
    // runPicker.
    picker.Logic().VenueID = logic_.VenueID;
    picker.Logic().ExcludedTableIDs = logic_.ExcludedTableIDs();
    if (!runPicker(picker)) return;
    const int i =
        logic_.AddTable(picker.TableId(), picker.TableName(), picker.Covers(), cv::ShapeOfListIndex(cboShape_->currentIndex()),
                        txtShapeSize_[1]->value(), txtShapeSize_[0]->value());
    if (i < 0) return;
    // The canvas gets its new slot before ApplyShape, which already draws the table.
    picFrame_->SetTableCount(logic_.TableCount());
    ApplyShape(i);
    DrawTable(i);
}

void frmSetupLayout::EditTable()
{
    const int i = logic_.SelectedIndex();
    if (i < 0) {
        qv::ui().ShowMsg(qvui::Text(3054), qv::vbExclamation, QString(), 0);
        return;
    }
    frmEditFloorTable dialog(this);
    dialog.Set(lblVenue_->text(), txtFloorPlanName_->text(), logic_.Tables()[static_cast<size_t>(i)].TableName,
               logic_.DetailsOf(i));
    // The details reach the plan only when the dialog was not cancelled.
    if (runEditTable(dialog)) logic_.ApplyDetails(i, dialog.Details());
    DrawTable(i);
}

void frmSetupLayout::RemoveTable()
{
    const int i = logic_.SelectedIndex();
    // With nothing selected the index is negative and goes to the logic as it is; the figure is
    // redrawn only when the logic reports that it removed the table.
    if (logic_.RemoveTable(i)) DrawTable(i);
}

void frmSetupLayout::ListTables()
{
    qv::floorplan::TableDialogRequest r;
    r.VenueID = logic_.VenueID;
    r.ServiceItemId = logic_.ServiceItemId;
    r.IsSetup = true;
    const qv::floorplan::TablePickResult picked = qv::floorplan::hooks().ListTables(r);
    if (picked.TableId > 0 && logic_.SelectTableById(picked.TableId)) SelectTable(logic_.SelectedIndex());
}

void frmSetupLayout::BlockTable()
{
    const int i = logic_.SelectedIndex();
    if (logic_.ToggleBlock(i)) DrawTable(i);
}

// ---- picture ----

void frmSetupLayout::LoadPicture()
{
    const QString path = choosePictureFile();
    if (path.isEmpty()) return;
    QImageReader reader(path);
    // The file is decoded before anything is changed, so an unreadable one leaves the current
    // picture and plan as they were.
    const QImage image = reader.read();
    if (image.isNull()) {
        qv::ui().ShowMsg(qvui::Text(42002), qv::vbExclamation, qvui::Text(2042), 0);
        return;
    }
    picture_ = QPixmap::fromImage(image);
    logic_.ChoosePicture(path);
    // A new picture starts at the canvas origin. This comes before ActualSize, which draws using
    // this position and marks the plan as changed.
    logic_.Plan().XPos = logic_.Plan().YPos = 0;
    ActualSize();
}

void frmSetupLayout::RemovePicture()
{
    logic_.RemovePicture();
    picture_ = QPixmap();
    // Zeroed before DrawPicture, which would otherwise store the old size in the plan again.
    // Setting text from code does not emit textEdited, so the draw has to be called.
    txtLayoutWidth_->setText(QStringLiteral("0"));
    txtLayoutHeight_->setText(QStringLiteral("0"));
    DrawPicture();
}

void frmSetupLayout::ActualSize()
{
    const double tpp = TwipsPerPixel(this);
    // At 96 dpi a picture 800 pixels wide becomes 800 * 15 = 12000 twips. With no picture loaded
    // the width is 0, and so is the result.
    txtLayoutWidth_->setText(QString::number(std::lround(picture_.width() * tpp)));
    txtLayoutHeight_->setText(QString::number(std::lround(picture_.height() * tpp)));
    DrawPicture();
    logic_.SetDirty(true);
}

void frmSetupLayout::PictureStep(int button, bool up)
{
    QLineEdit* box = button < 2 ? txtLayoutHeight_ : txtLayoutWidth_;
    box->setText(QString::number(cv::PictureStep(cv::BoxTwips(box->text()), button, up)));
    DrawPicture();
    logic_.SetDirty(true);
}

void frmSetupLayout::PictureDragged(const QPointF& offset)
{
    if (moveMode_) return;
    // The offset is added to the present position, so successive drags add up: at 100, a drag of
    // 49.6 rounds to 50 and gives 150.
    logic_.Plan().XPos += std::lround(offset.x());
    logic_.Plan().YPos += std::lround(offset.y());
    DrawPicture();
    logic_.SetDirty(true);
}

// ---- save and close ----

void frmSetupLayout::ShowDirty(bool dirty)
{
    // Changes reported during move mode do not enable Save; it becomes available when the mode
    // ends.
    if (cmdSaveLayout_) cmdSaveLayout_->setEnabled(dirty && !moveMode_);
}

// Returns true only when the plan was stored, and reject relies on that to stay open after a
// refused save.
bool frmSetupLayout::SaveLayout()
{
    DrawPicture(); // the boxes hold the picture's size, typed or not yet applied
    const auto outcome = logic_.Save(txtFloorPlanName_->text());
    if (outcome == SetupLayoutLogic::SaveOutcome::BlankName) qvui::MaintenanceFrame::FocusField(txtFloorPlanName_);
    if (outcome != SetupLayoutLogic::SaveOutcome::Saved) {
        DrawTables(); // a refused save may put a table in use back on the plan
        return false;
    }
    // A new plan is saved once per opening.
    if (logic_.ActionMode == 0) Finish(false);
    return true;
}

void frmSetupLayout::reject()
{
    // Drops mark nothing until the move mode is left: closing in it leaves it first, so tables
    // moved there are not dropped without the question.
    if (moveMode_) ToggleMoveMode();
    // Yes closes only if the save succeeds, any other answer closes without saving, and a clean
    // plan closes without a question.
    if (logic_.Dirty()) {
        if (qv::ui().ShowMsg(qvui::Text(3063), qv::vbYesNo | qv::vbQuestion, QString(), 0) == qv::vbYes && !SaveLayout()) return;
        // Clears the state before closing, so a further pass through this method would not ask
        // again.
        logic_.SetDirty(false);
    }
    TouchDialog::reject();
}

void ShowSetupLayout(const LayoutRequest& request, QWidget* parent)
{
    // The dialog lives on the stack, and exec returns only once it has closed, so it outlasts its
    // own use.
    frmSetupLayout f(request, parent);
    f.exec();
}
