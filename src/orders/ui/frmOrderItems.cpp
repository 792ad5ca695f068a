/*
 * Turns touches into calls on logic_, funcs_ or, in design mode, the designer panel, then redraws
 * from what they hold; the form keeps only drawing state of its own. The constructor makes most
 * controls without places; Load fills the logic, makes the controls that depend on it, and then
 * runs Layout and Render for the first time. Layout computes every rectangle in twips from the
 * window's size, while Render compares version numbers and redraws only the parts that changed.
 * Dialogs opened from here hold ownDialogOpen_, so the activation that follows their closing does
 * not start the menu chooser again.
 */
#include "orders/ui/frmOrderItems.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/PadKeys.h"
#include "menu/Broadcast.h"
#include "orders/OrderLayout.h"
#include "orders/ui/DesignerPanel.h"
#include "orders/ui/MenuButton.h"
#include "orders/ui/frmSelectMenu.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <cmath>

using orders_ui::MenuButton;
using namespace qv::orders;

namespace {

// The design is laid out in twips; the screen shows it at one and a half times its 96-dpi
// size, so its buttons are touch-sized on the workstations' screens.
constexpr double kPxPerTwip = 1.5 / 15.0;

// One twip is a tenth of a pixel here, so 1350 twips give 135 pixels. Halves round away from zero:
// 255 twips are 25.5 and give 26.
int Px(double twips) { return static_cast<int>(std::lround(twips * kPxPerTwip)); }

// The rectangle is relative to the control's parent. Left and width are rounded apart from each
// other, so neighbours can differ by a pixel: left 255 and width 255 end at 26 + 26 = 52, while a
// neighbour starting at 510 begins at 51.
void Place(QWidget* w, const TwipRect& r)
{
    // A size the window would refuse leaves the control where it was.
    if (!w || !r.Valid()) return;
    w->setGeometry(Px(r.left), Px(r.top), Px(r.width), Px(r.height));
}

// An invalid colour, QColor(), leaves the frame without a background of its own, so its parent's
// shows through.
QFrame* MakeFrame(const char* name, QWidget* parent, const QColor& colour)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    if (colour.isValid()) qvui::Colour(f, colour);
    return f;
}

QLabel* MakeLabel(const char* name, QWidget* parent, double points, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(qvui::TouchFont(points));
    l->setAlignment(align);
    return l;
}

// Captions may hold Windows line ends; the buttons get a single line feed instead. The caption is
// taken by value, so the caller's string is not changed.
QString Shown(QString caption) { return caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Rows of touch height, so a finger picks the line it means.
constexpr int kGridRowHeight = 40;

} // namespace

// Makes the controls once and connects them; the parent widgets own them, so nothing is deleted by
// hand. The item buttons and the pad's keys are missing here because their number or presence
// depends on the loaded logic and its mode. Nothing has a place until Layout runs.
frmOrderItems::frmOrderItems(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmOrderItems"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    qvui::Colour(this, QColor(180, 214, 254));

    fraButtons_ = MakeFrame("fraButtons", this, QColor(255, 224, 192));
    for (int i = 0; i < 10; ++i) {
        cmdFunction_[static_cast<size_t>(i)] = new MenuButton(QStringLiteral("cmdFunction_%1").arg(i), fraButtons_);
        // The size of the list's keys; a caption too long for its key is drawn smaller.
        cmdFunction_[static_cast<size_t>(i)]->SetPointSize(12);
        // The index is captured by value, since the loop variable is gone by the time a key is
        // pressed.
        connect(cmdFunction_[static_cast<size_t>(i)], &QAbstractButton::clicked, this, [this, i] { cmdFunction_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        cmdFixButton_[static_cast<size_t>(i)] = new MenuButton(QStringLiteral("cmdFixButton_%1").arg(i), this);
        cmdFixButton_[static_cast<size_t>(i)]->SetPointSize(11);
        connect(cmdFixButton_[static_cast<size_t>(i)], &QAbstractButton::clicked, this, [this, i] { cmdFixButton_Click(i); });
    }

    fraListItem_ = MakeFrame("fraListItem", this, QColor(180, 214, 254));
    fraListButtons_ = MakeFrame("fraListButtons", fraListItem_, QColor());
    for (int i = 0; i < 4; ++i) {
        auto* b = new MenuButton(QStringLiteral("cmdListFunction_%1").arg(i), fraListButtons_);
        b->SetPointSize(12);
        cmdListFunction_[static_cast<size_t>(i)] = b;
        connect(b, &QAbstractButton::clicked, this, [this, i] { cmdListFunction_Click(i); });
    }
    // The table starts without rows; RenderGrid sets the row count and makes the cells as they are
    // needed.
    fxgSelectedItems_ = new QTableWidget(0, kGridColumns, fraListItem_);
    fxgSelectedItems_->setObjectName(QStringLiteral("fxgSelectedItems"));
    fxgSelectedItems_->setFont(qvui::TouchFont(13));
    fxgSelectedItems_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxgSelectedItems_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fxgSelectedItems_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Scrolling by item makes the scroll bar's value a row number, which is what RenderGrid relies
    // on when it sets the bar to TopRow().
    fxgSelectedItems_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    fxgSelectedItems_->horizontalHeader()->hide();
    fxgSelectedItems_->verticalHeader()->hide();
    fxgSelectedItems_->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    fxgSelectedItems_->setShowGrid(false);
    fxgSelectedItems_->setWordWrap(false);
    // The item column takes what the others leave of the list's inner width, with its scroll
    // bar or without, so a selected line is marked from edge to edge.
    fxgSelectedItems_->horizontalHeader()->setSectionResizeMode(kColItem, QHeaderView::Stretch);
    // cellClicked comes from a touch only, not from the selectRow call in RenderGrid, so drawing
    // the selection does not report itself as a new choice.
    connect(fxgSelectedItems_, &QTableWidget::cellClicked, this, [this](int row, int) { GridClicked(row); });

    fraNavButtons_ = MakeFrame("fraNavButtons", fraListItem_, QColor());
    // The position of a caption is the number handed to logic_.Navigate, so the order of this list
    // must not change on its own.
    static const char* const navCaptions[] = {"\u21C8", "\u21CA", "\u25B2", "\u25BC"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new MenuButton(QStringLiteral("cmdNav_%1").arg(i), fraNavButtons_);
        b->SetPointSize(14);
        b->SetLook(QString::fromUtf8(navCaptions[i]), -1);
        cmdNav_[static_cast<size_t>(i)] = b;
        connect(b, &QAbstractButton::clicked, this, [this, i] {
            logic_.Navigate(i);
            Render();
        });
    }

    fraTotal_ = MakeFrame("fraTotal", fraListItem_, QColor(255, 255, 230));
    lbpSubTotal_ = MakeLabel("lbpSubTotal", fraTotal_, 11);
    lbpExtra_ = MakeLabel("lbpExtra", fraTotal_, 11);
    lbpSurchargeTotal_ = MakeLabel("lbpSurchargeTotal", fraTotal_, 11);
    lbpTotalDiscount_ = MakeLabel("lbpTotalDiscount", fraTotal_, 11);
    lbpNet_ = MakeLabel("lbpNet", fraTotal_, 14);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    lblSubTotal_ = MakeLabel("lblSubTotal", fraTotal_, 11, right);
    lblExtraTotal_ = MakeLabel("lblExtraTotal", fraTotal_, 11, right);
    lblSurchargeTotal_ = MakeLabel("lblSurchargeTotal", fraTotal_, 11, right);
    lblDiscountTotal_ = MakeLabel("lblDiscountTotal", fraTotal_, 11, right);
    lblNet_ = MakeLabel("lblNet", fraTotal_, 18, right);
    // The widget's font is read as a copy, so it has to be set again for the bold to take effect.
    QFont bold = lblNet_->font();
    bold.setBold(true);
    lblNet_->setFont(bold);

    fraCheckInfo_ = MakeFrame("fraCheckInfo", fraListItem_, QColor());
    lbpTableName_ = MakeLabel("lbpTableName", fraCheckInfo_, 11);
    lblTableName_ = MakeLabel("lblTableName", fraCheckInfo_, 11);
    lbpNumOfCovers_ = MakeLabel("lbpNumOfCovers", fraCheckInfo_, 11);
    lblNumOfCovers_ = MakeLabel("lblNumOfCovers", fraCheckInfo_, 11);

    fraItemCategory_ = MakeFrame("fraItemCategory", this, QColor(0, 192, 192));
    for (int i = 0; i < OrderItemsLogic::kCatButtons; ++i) {
        auto* b = new MenuButton(QStringLiteral("optItemCat_%1").arg(i), fraItemCategory_);
        b->setCheckable(true);
        b->SetPointSize(12);
        optItemCat_.push_back(b);
        connect(b, &QAbstractButton::clicked, this, [this, i] { optItemCat_Click(i); });
    }
    cmdNavItemCat_ = new MenuButton(QStringLiteral("cmdNavItemCat"), fraItemCategory_);
    connect(cmdNavItemCat_, &QAbstractButton::clicked, this, [this] {
        logic_.ClickCategoryArrow();
        Render();
    });

    fraItem_ = MakeFrame("fraItem", this, QColor(0, 192, 192));

    picInformation_ = MakeFrame("picInformation", this, QColor(255, 255, 255));
    lbpCheckSerial_ = MakeLabel("lbpCheckSerial", picInformation_, 10);
    lblCheckSerial_ = MakeLabel("lblCheckSerial", picInformation_, 10);
    lblMealPeriod_ = MakeLabel("lblMealPeriod", picInformation_, 10);
    lbpMenuLevel_ = MakeLabel("lbpMenuLevel", picInformation_, 10);
    lblMenuLevel_ = MakeLabel("lblMenuLevel", picInformation_, 10);
    // The path of menu levels and the check's customer show in the status bar along the lower
    // edge: the information strip holds the check and the level, and the way up.
    StatusBar1_ = MakeFrame("StatusBar1", this, QColor(230, 230, 230));
    lblCustomerName_ = MakeLabel("lblCustomerName", StatusBar1_, 9);
    lblMenuLine_ = MakeLabel("lblMenuLine", StatusBar1_, 9);
    cmdPageOne_ = new MenuButton(QStringLiteral("cmdPageOne"), picInformation_);
    cmdPageOne_->SetPointSize(10);
    connect(cmdPageOne_, &QAbstractButton::clicked, this, [this] {
        logic_.GoUpOneLevel();
        Render();
    });

    fraNumPad_ = MakeFrame("fraNumPad", this, QColor(0, 192, 192));
    lblNumDisplay_ = MakeLabel("lblNumDisplay", fraNumPad_, 24, Qt::AlignRight | Qt::AlignVCenter);
    lblNumDisplay_->setFrameShape(QFrame::Box);
    qvui::Colour(lblNumDisplay_, QColor(255, 255, 255));
    fraNumPad2_ = MakeFrame("fraNumPad2", fraNumPad_, QColor(98, 98, 253));
    // The pad stays hidden until Render finds that the logic wants it.
    fraNumPad_->hide();
    // The pad reaches a little below the item frame; the information strip stays in front.
    picInformation_->raise();

    // The timer is only prepared here. Load starts it outside design mode and done() stops it.
    tmr1Min_ = new QTimer(this);
    tmr1Min_->setObjectName(QStringLiteral("tmr1Min"));
    tmr1Min_->setInterval(60000);
    connect(tmr1Min_, &QTimer::timeout, this, &frmOrderItems::Tick1Min);
}

// Covers a form that was loaded but destroyed without passing through done(), for example after
// EnsureLoaded without a showing. unloaded_ keeps the logic from being unloaded twice.
frmOrderItems::~frmOrderItems()
{
    if (loaded_ && !unloaded_) logic_.Unload();
}

// The flag is set before Load runs, so a second call from inside the loading returns at once
// instead of loading again.
void frmOrderItems::EnsureLoaded()
{
    if (loaded_) return;
    loaded_ = true;
    Load();
}

// The order matters. Size changes that arrive before logic_.Load() find Loaded() false in Layout
// and are ignored, so Layout has to be called by hand near the end. The item buttons need the
// loaded logic for their number, and the designer must exist before Layout, which places it.
void frmOrderItems::Load()
{
    resize(qvui::Px(12000) * 3 / 2, qvui::Px(8895) * 3 / 2);
    FormRoutines::MaximizeForm(this);
    SetLangCaptions();
    logic_.Load();
    BuildItemButtons();
    const long mode = logic_.Mode();
    const bool design = mode == kModeDesign;
    // The fixed buttons: home, and exit (pay in quick service).
    cmdFixButton_[0]->SetLook(QString(), -1, QStringLiteral("HOME"));
    // The second fixed button has two faces: the pay caption and picture in quick service, the
    // exit ones in every other mode.
    if (mode == kModeQuickService)
        cmdFixButton_[1]->SetLook(logic_.PayCaption(), -1, QStringLiteral("MONEY"));
    else
        cmdFixButton_[1]->SetLook(qv::g().gLangCap113, -1, QStringLiteral("EXIT"));
    for (auto* b : cmdFixButton_) b->setVisible(!design);
    for (auto* b : cmdNav_) b->setVisible(!design);
    fraButtons_->setVisible(!design);
    fraCheckInfo_->setVisible(mode == kModeFromBill || mode == kModeTable);
    fxgSelectedItems_->setVisible(!design);
    fraTotal_->setVisible(!design);
    fraListButtons_->setVisible(!design);
    lbpCheckSerial_->setVisible(!design);
    lblCheckSerial_->setVisible(!design);
    if (design) {
        // The designer shows one background: the strips along the lower edge draw none of their
        // own, so the keypad's colour runs down to the window's edge behind them (see Layout)
        // and the window's colour to the left of it.
        picInformation_->setAutoFillBackground(false);
        StatusBar1_->setAutoFillBackground(false);
    }
    // The number pad's keys, made once.
    if (!design) {
        // Design mode gets no keys, so cmdNumPad_ stays empty there and Render never shows the pad
        // in that mode. The key's index is the number CodeKey receives.
        for (int i = 0; i < 15; ++i) {
            auto* k = new MenuButton(QStringLiteral("cmdNumPad_%1").arg(i), fraNumPad2_);
            const bool word = i == 9 || i == 11 || i == 13;
            k->SetPointSize(word ? 16 : 24);
            k->SetLook(OrderItemsLogic::CodeKeyCaption(i), 0xFFC0C0);
            // A key without a caption does nothing: not drawn as one to press.
            qvui::SetPadKey(k, OrderItemsLogic::CodeKeyCaption(i));
            cmdNumPad_.push_back(k);
            connect(k, &QAbstractButton::clicked, this, [this, i] { cmdNumPad_Click(i); });
        }
    }
    // The callbacks let funcs_ open the chooser and renew the captions through the form. They are
    // handed over before Start, so they are in place when it runs.
    funcs_.SetScreen({[this] { return ChooseOrderMenu(); }, [this] { SetLangCaptions(); }});
    funcs_.Start();
    // From here on a non-null designer_ diverts the item and category touches to the panel and
    // gives it a say in closing the screen. The callback lets the panel ask for a redraw.
    if (design) designer_ = new orders_ui::DesignerPanel(*this, logic_, [this] { Render(); });
    // Layout goes first because it tells the logic how many grid rows fit, and Render then draws
    // from the logic's state.
    Layout();
    Render();
    if (!design) tmr1Min_->start();
}

// Only adds what is missing, so it can be called again whenever the buttons are drawn: with 30
// buttons made and 42 wanted, it makes numbers 30 to 41.
void frmOrderItems::BuildItemButtons()
{
    const int n = logic_.ItemButtonCount();
    for (int i = static_cast<int>(cmdItem_.size()); i < n; ++i) {
        auto* b = new MenuButton(QStringLiteral("cmdItem_%1").arg(i), fraItem_);
        b->SetPointSize(11);
        // A child added to a parent that is already on the screen stays hidden until it is shown
        // explicitly.
        b->show();
        cmdItem_.push_back(b);
        connect(b, &QAbstractButton::clicked, this, [this, i] { cmdItem_Click(i); });
    }
}

// Runs at loading and again whenever funcs_ calls it back, so it sets each text anew rather than
// relying on an earlier state.
void frmOrderItems::SetLangCaptions()
{
    const auto& s = qv::g();
    cmdListFunction_[0]->SetLook(QStringLiteral("+1"), -1);
    cmdListFunction_[1]->SetLook(QStringLiteral("-1"), -1);
    cmdListFunction_[2]->SetLook(qvui::Text(3155), -1);
    cmdListFunction_[3]->SetLook(qvui::Text(3089), -1);
    lbpMenuLevel_->setText(qvui::Text(3106));
    lbpCheckSerial_->setText(qvui::Text(3105));
    lbpSubTotal_->setText(qvui::Text(3098));
    lbpTotalDiscount_->setText(qvui::Text(3101));
    lbpNet_->setText(qvui::Text(3102));
    lbpTableName_->setText(s.gLangCap3066);
    lbpNumOfCovers_->setText(qvui::Text(3104));
    cmdPageOne_->SetLook(qvui::Text(3902), -1);
    lbpExtra_->setText(qvui::Text(3099));
    lbpSurchargeTotal_->setText(qvui::Text(3100));
    // This puts the charge lines back to the settings alone; the next RenderGrid replaces that
    // with what the grid says for the current check.
    ShowChargeTotals(s.gShowExtra, s.gShowSurcharge);
}

void frmOrderItems::ShowChargeTotals(bool extra, bool surcharge)
{
    // The extra and surcharge lines show where the settings show them, and on a check that is
    // charged one whatever the settings say; a line that comes or goes moves the lines below it.
    const bool moved = extra != showExtraTotal_ || surcharge != showSurchargeTotal_;
    // The members are stored before Layout is called below, because Layout reads them to find the
    // places of the total lines.
    showExtraTotal_ = extra;
    showSurchargeTotal_ = surcharge;
    lbpExtra_->setVisible(extra);
    lblExtraTotal_->setVisible(extra);
    lbpSurchargeTotal_->setVisible(surcharge);
    lblSurchargeTotal_->setVisible(surcharge);
    // Without this test every redraw of the grid would place all the controls again.
    if (moved) Layout();
}

// Converts the window's size back to twips, has ComputeOrderLayout work out the rectangles, and
// places every control from them. Before the logic is loaded the button columns and rows are not
// known, and a minimized window has no useful size, so both cases return early.
void frmOrderItems::Layout()
{
    if (!logic_.Loaded() || isMinimized()) return;
    OrderLayoutInput in;
    // The division undoes Px: a window 1200 pixels wide counts as 12000 twips.
    in.innerWidth = width() / kPxPerTwip;
    in.innerHeight = height() / kPxPerTwip;
    in.mode = logic_.Mode();
    in.itemCols = logic_.ItemCols();
    in.itemRows = logic_.ItemRows();
    in.showExtra = showExtraTotal_;
    in.showSurcharge = showSurchargeTotal_;
    const OrderLayout L = ComputeOrderLayout(in);
    if (designer_) designer_->Place(L, kPxPerTwip);

    Place(fraButtons_, L.fraButtons);
    for (size_t i = 0; i < cmdFunction_.size(); ++i) Place(cmdFunction_[i], L.cmdFunction[i]);
    for (size_t i = 0; i < cmdFixButton_.size(); ++i) Place(cmdFixButton_[i], L.cmdFixButton[i]);
    Place(fraListItem_, L.fraListItem);
    Place(fraListButtons_, L.fraListButtons);
    for (size_t i = 0; i < cmdListFunction_.size(); ++i) {
        TwipRect r = L.cmdListFunction[i];
        r.left += 15; // the design's first button sits 15 twips outside its frame
        Place(cmdListFunction_[i], r);
    }
    Place(fxgSelectedItems_, L.grid);
    Place(fraNavButtons_, L.fraNavButtons);
    for (size_t i = 0; i < cmdNav_.size(); ++i) {
        TwipRect r = L.cmdNav[i];
        // The same shift as for the list keys: a left of -15 twips becomes 0, the frame's edge.
        r.left += 15;
        Place(cmdNav_[i], r);
    }
    // A width of 0 in the layout means that the column is hidden in this mode.
    for (int c = 0; c < kGridColumns; ++c) {
        const int w = L.gridColumns[static_cast<size_t>(c)];
        fxgSelectedItems_->setColumnHidden(c, w == 0);
        if (w > 0) fxgSelectedItems_->setColumnWidth(c, Px(w));
    }
    // The item column already takes the spare width; a stretched last column would compete with
    // it.
    fxgSelectedItems_->horizontalHeader()->setStretchLastSection(false);
    // Comes after the loop, which shows any column with a width. The item id stays in the table
    // but is never seen.
    fxgSelectedItems_->setColumnHidden(kColItemId, true);
    Place(fraTotal_, L.fraTotal);
    // A total line is a caption and a value of 255 twips, or 26 pixels, in height. The value's
    // width is fixed at 1365 twips, so the right-aligned amounts line up when the layout gives
    // them the same left edge.
    auto placeLine = [](QLabel* cap, QLabel* val, const TotalLine& t, double capW) {
        Place(cap, {t.captionLeft, t.captionTop, capW, 255});
        Place(val, {t.valueLeft, t.valueTop, 1365, 255});
    };
    placeLine(lbpSubTotal_, lblSubTotal_, L.subTotal, 1350);
    placeLine(lbpExtra_, lblExtraTotal_, L.extra, 1350);
    placeLine(lbpSurchargeTotal_, lblSurchargeTotal_, L.surcharge, 1350);
    placeLine(lbpTotalDiscount_, lblDiscountTotal_, L.discount, 1350);
    placeLine(lbpNet_, lblNet_, L.net, 1350);
    // The net amount has the largest type and needs 42 pixels instead of 26. This must follow
    // placeLine, which would set the lower height again.
    lblNet_->resize(lblNet_->width(), Px(420));
    Place(fraCheckInfo_, L.fraCheckInfo);
    // Places are relative to the frame, and each label starts where the one before ends: 90 + 510
    // = 600, 600 + 1230 = 1830, 1830 + 1020 = 2850.
    Place(lbpTableName_, {90, 165, 510, 300});
    Place(lblTableName_, {600, 165, 1230, 300});
    Place(lbpNumOfCovers_, {1830, 165, 1020, 300});
    Place(lblNumOfCovers_, {2850, 165, 800, 300});

    Place(fraItemCategory_, L.fraItemCategory);
    // Stops at the shorter of the two lists, so a button without a rectangle is left where it is.
    for (size_t i = 0; i < optItemCat_.size() && i < L.optItemCat.size(); ++i) Place(optItemCat_[i], L.optItemCat[i]);
    Place(cmdNavItemCat_, L.cmdNavItemCat);
    Place(fraItem_, L.fraItem);
    // In the designer the keypad's frame reaches the window's lower edge (its buttons keep their
    // places): the level strip and the status line stand on it instead of on bands of their own.
    if (logic_.Mode() == kModeDesign) fraItem_->resize(fraItem_->width(), height() - fraItem_->y());
    for (size_t i = 0; i < cmdItem_.size() && i < L.cmdItem.size(); ++i) Place(cmdItem_[i], L.cmdItem[i]);
    Place(picInformation_, L.picInformation);
    Place(lbpCheckSerial_, {45, 30, 800, 315});
    Place(lblCheckSerial_, {870, 30, 900, 315});
    Place(lblMealPeriod_, {1800, 45, 2200, 315});
    Place(lbpMenuLevel_, {4050, 30, 1050, 315});
    Place(lblMenuLevel_, {5115, 30, 600, 315});
    // The way-up button sits at the strip's right end, at most 1800 twips wide, and keeps clear of
    // the first 5820 twips, where the level label ends at 5115 + 600 = 5715. A strip of 7000 twips
    // gives it 1180, one of 9000 gives the full 1800.
    const double pageOneW = std::min(1800.0, L.picInformation.width - 5820);
    Place(cmdPageOne_, {L.picInformation.width - pageOneW, 0, pageOneW, L.picInformation.height});
    const double innerH = height() / kPxPerTwip;
    Place(StatusBar1_, {0, innerH - kStatusBarHeight, width() / kPxPerTwip, kStatusBarHeight});
    // The bar starts at the window's left edge, so horizontal places taken from the window's
    // frames can be used inside it unchanged. The customer lines up with the list and the menu
    // path with the item buttons.
    Place(lblCustomerName_, {L.fraListItem.left + 90, 0, L.fraListItem.width - 90, kStatusBarHeight});
    Place(lblMenuLine_, {L.fraItem.left, 0, L.fraItem.width, kStatusBarHeight});
    if (L.numPadPlaced) {
        Place(fraNumPad_, L.fraNumPad);
        Place(fraNumPad2_, L.fraNumPad2);
        for (size_t i = 0; i < cmdNumPad_.size() && i < L.cmdNumPad.size(); ++i) Place(cmdNumPad_[i], L.cmdNumPad[i]);
    }
    Place(lblNumDisplay_, L.lblNumDisplay);
    // Counts whole rows only: 430 pixels hold 430 / 40 = 10. At least one is reported, even while
    // the table has no height yet. The grid must have its new place before this is read.
    const int rows = std::max(1, fxgSelectedItems_->viewport()->height() / kGridRowHeight);
    logic_.SetVisibleRows(rows);
}

void frmOrderItems::resizeEvent(QResizeEvent* e)
{
    TouchDialog::resizeEvent(e);
    Layout();
}

void frmOrderItems::showEvent(QShowEvent* e)
{
    TouchDialog::showEvent(e);
    // Deferred until the event loop runs again, so the chooser's own loop does not start inside
    // the show event.
    QTimer::singleShot(0, this, [this] { Activate(); });
}

void frmOrderItems::changeEvent(QEvent* e)
{
    TouchDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !ownDialogOpen_)
        QTimer::singleShot(0, this, [this] { Activate(); });
}

// The conditions are tested here and not when the call was queued, since both showing and
// activation can queue one. If the first opens the chooser, the second fires inside the chooser's
// event loop, finds ownDialogOpen_ set and returns.
void frmOrderItems::Activate()
{
    // A screen without a menu offers the chooser; a cancelled chooser comes again at the next
    // activation from outside, not on the return from the chooser itself.
    if (!logic_.Loaded() || ownDialogOpen_ || !isVisible() || !logic_.WantsMenuChooser()) return;
    ChooseOrderMenu();
}

bool frmOrderItems::ChooseOrderMenu()
{
    ownDialogOpen_ = true;
    frmSelectMenu chooser(this);
    chooser.SetServiceItemId(logic_.ServiceItemId());
    chooser.exec();
    // A cancelled chooser counts as menu 0. ApplyChosenMenu is called in that case too and decides
    // what it means for the screen.
    const long chosen = chooser.CancelForm() ? 0 : chooser.MenuIdSelected();
    const bool shown = logic_.ApplyChosenMenu(chosen);
    Render();
    // The flag is cleared by a zero timer and not at once, so the activation change caused by the
    // closing chooser still finds it set.
    QTimer::singleShot(0, this, [this] { ownDialogOpen_ = false; });
    return shown;
}

void frmOrderItems::Tick1Min()
{
    if (timerBusy_) return;
    timerBusy_ = true;
    // RenderHeader writes the title as well, from Caption(), so the window shows whichever of the
    // two ran last.
    setWindowTitle(logic_.CaptionWithMessage(CommonRoutines::DisplayedBroadcast()));
    timerBusy_ = false;
}

void frmOrderItems::reject()
{
    // The close box leaves the screen as the exit function does, or not at all.
    // The designer closes once its menu's name is free and its header is written.
    if (designer_ && !designer_->Close()) return;
    // The order of the tests matters: ExitOrderScreen is asked only for a loaded screen outside
    // design mode. When it refuses, the screen stays open and Render shows the state it left.
    if (!logic_.Loaded() || logic_.Mode() == kModeDesign || logic_.ExitOrderScreen()) {
        Finish(false);
        return;
    }
    Render();
}

// unloaded_ is set before Unload is called, so neither a nested call nor the destructor unloads
// again. A form that was never loaded skips the step.
void frmOrderItems::done(int r)
{
    tmr1Min_->stop();
    if (loaded_ && !unloaded_) {
        unloaded_ = true;
        logic_.Unload();
    }
    TouchDialog::done(r);
}

// ---- drawing ----

void frmOrderItems::Render()
{
    // A call that arrives while a draw is at work does nothing; GridClicked tests the same flag.
    if (rendering_) return;
    rendering_ = true;
    // Each part is redrawn only when its version differs from the one last drawn: with grid
    // version 7 drawn and 7 current it is skipped, with 8 it is drawn. The drawn versions start at
    // ~0u to force the first draw. What follows these five tests is cheap and is set on every
    // call.
    if (drawnCats_ != logic_.CategoriesVersion()) RenderCategories();
    if (drawnButtons_ != logic_.ButtonsVersion()) RenderButtons();
    if (drawnGrid_ != logic_.GridVersion()) RenderGrid();
    if (drawnHeader_ != logic_.HeaderVersion()) RenderHeader();
    if (drawnFunctions_ != funcs_.Version()) RenderFunctionButtons();
    const bool entry = logic_.EntryEnabled();
    const bool pad = logic_.CodePadShown() && logic_.Mode() != kModeDesign;
    fraNumPad_->setVisible(pad);
    // The pad and the two button frames take turns: whenever one side is shown the other is
    // hidden.
    fraItemCategory_->setVisible(!pad);
    fraItem_->setVisible(!pad);
    // The designer works on the buttons without a check.
    fraItem_->setEnabled(entry || logic_.Mode() == kModeDesign);
    fraNumPad_->setEnabled(entry);
    fraListButtons_->setEnabled(entry);
    cmdFixButton_[0]->setEnabled(entry);
    // These two also depend on their frame: Qt keeps a child disabled while its parent is, so both
    // entry and the line functions must be allowed.
    cmdListFunction_[0]->setEnabled(logic_.LineFunctionsEnabled());
    cmdListFunction_[1]->setEnabled(logic_.LineFunctionsEnabled());
    lblNumDisplay_->setText(logic_.CodeDisplay());
    rendering_ = false;
}

void frmOrderItems::RenderCategories()
{
    drawnCats_ = logic_.CategoriesVersion();
    const auto& cats = logic_.CatButtons();
    for (size_t i = 0; i < optItemCat_.size() && i < cats.size(); ++i) {
        optItemCat_[i]->SetLook(cats[i].Caption, 0xFF8080);
        // A checkable button toggles itself when pressed, so the mark is written from the logic's
        // current category. If that matches no button, none is marked.
        optItemCat_[i]->setChecked(static_cast<int>(i) == logic_.CurCatButton());
    }
    cmdNavItemCat_->SetLook(QString(), 0xFFC0C0, logic_.CatArrowIcon());
}

void frmOrderItems::RenderButtons()
{
    drawnButtons_ = logic_.ButtonsVersion();
    // The logic may now offer more buttons than have been made, so the missing ones are added
    // before the captions are set.
    BuildItemButtons();
    const auto& buttons = logic_.ItemButtons();
    for (size_t i = 0; i < cmdItem_.size() && i < buttons.size(); ++i) {
        const ButtonInfo& b = buttons[i];
        cmdItem_[i]->SetLook(Shown(b.Caption), b.BackColour, b.Pending ? QStringLiteral("PENDING") : QString());
        cmdItem_[i]->setEnabled(b.Enabled);
    }
    // The level, its path and the way up are drawn along with the buttons, so a change of level
    // shows only if it also changes ButtonsVersion().
    cmdPageOne_->setEnabled(logic_.UpOneLevelEnabled());
    lblMenuLevel_->setText(QString::number(logic_.CurMenuLevel()));
    lblMenuLine_->setText(logic_.MenuLine());
}

void frmOrderItems::RenderGrid()
{
    // The version is noted before drawing. Should it move meanwhile, for instance through the
    // Layout that ShowChargeTotals can start, the next Render sees the difference and draws again.
    drawnGrid_ = logic_.GridVersion();
    const OrderGrid& grid = logic_.Grid();
    const auto& rows = grid.Rows();
    auto* t = fxgSelectedItems_;
    // Painting is held back until all cells are filled, so the list does not flicker row by row.
    t->setUpdatesEnabled(false);
    t->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const GridRow& row = rows[static_cast<size_t>(r)];
        for (int c = 0; c < kGridColumns; ++c) {
            QTableWidgetItem* item = t->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                t->setItem(r, c, item);
            }
            if (item->text() != row.cells[static_cast<size_t>(c)]) item->setText(row.cells[static_cast<size_t>(c)]);
            // Starts from the table's own font for each cell, because cells are reused and would
            // otherwise keep the strike-out or bold of an earlier line.
            QFont f = t->font();
            f.setStrikeOut(row.struck);
            if (c == 0 && grid.HeadingOnly()) f.setBold(true);
            item->setFont(f);
            item->setForeground(row.red ? QColor(255, 0, 0) : QColor(0, 0, 0));
            item->setTextAlignment(c == kColPrice || c == kColQty ? (Qt::AlignRight | Qt::AlignVCenter)
                                                                  : (Qt::AlignLeft | Qt::AlignVCenter));
        }
    }
    if (!rows.empty()) {
        t->selectRow(grid.CurrentRow());
        // Set after selectRow, which can scroll the list to bring the row into view; the logic's
        // top row has the last word.
        t->verticalScrollBar()->setValue(grid.TopRow());
    }
    t->setUpdatesEnabled(true);
    const auto& totals = grid.Totals();
    ShowChargeTotals(grid.ExtrasShown(), grid.SurchargeShown());
    lblSubTotal_->setText(OrderGrid::FormatTotal(totals.SubTotal));
    lblExtraTotal_->setText(OrderGrid::FormatTotal(totals.ExtraTotal));
    lblDiscountTotal_->setText(OrderGrid::FormatTotal(totals.DiscountTotal));
    lblSurchargeTotal_->setText(OrderGrid::FormatTotal(totals.SurchargeTotal));
    lblNet_->setText(OrderGrid::FormatTotal(totals.Total));
}

void frmOrderItems::RenderHeader()
{
    drawnHeader_ = logic_.HeaderVersion();
    const CheckHeader& h = logic_.Header();
    lblCheckSerial_->setText(h.CheckSerial);
    lblMealPeriod_->setText(h.MealPeriod);
    lblTableName_->setText(h.TableName);
    lblNumOfCovers_->setText(h.NumOfCovers);
    lblCustomerName_->setText(h.CustomerName);
    setWindowTitle(logic_.Caption());
}

// ---- touches ----

void frmOrderItems::cmdItem_Click(int index)
{
    // No Render follows here, because the panel was given its own callback for redrawing.
    if (designer_) {
        designer_->ItemClick(index);
        return;
    }
    logic_.PressItem(index);
    Render();
}

void frmOrderItems::optItemCat_Click(int index)
{
    if (designer_) {
        designer_->CategoryClick(index);
        return;
    }
    logic_.ClickCategory(index);
    Render();
}

void frmOrderItems::cmdNumPad_Click(int index)
{
    // The typed code is kept by the logic; Render reads it back for the display on every call,
    // without a version test.
    logic_.CodeKey(index);
    Render();
}

void frmOrderItems::GridClicked(int row)
{
    if (rendering_) return;
    logic_.SelectRow(row);
    Render();
}

void frmOrderItems::cmdListFunction_Click(int index)
{
    // The cases must stay in step with the captions that SetLangCaptions gives to the same
    // indexes.
    switch (index) {
    case 0: logic_.ChangeItemQuantity(1); break;
    case 1: logic_.ChangeItemQuantity(-1); break;
    case 2: logic_.DeleteOrderLine(); break;
    case 3: logic_.ItemDiscount(); break;
    default: break;
    }
    Render();
}

void frmOrderItems::cmdFixButton_Click(int index) { AfterFunction(funcs_.FixButtonClick(index)); }

// Closing ends the dialog without another draw; any other outcome may have changed the check or
// the keys, so the screen is redrawn.
void frmOrderItems::AfterFunction(OrderFunctions::Outcome outcome)
{
    if (outcome == OrderFunctions::Outcome::Close) {
        Finish(false);
        return;
    }
    Render();
}

void frmOrderItems::cmdFunction_Click(int index)
{
    // A function may open a dialog of its own, so the flag is held over the call and released by a
    // zero timer, as in ChooseOrderMenu.
    ownDialogOpen_ = true;
    const auto outcome = funcs_.Click(index);
    QTimer::singleShot(0, this, [this] { ownDialogOpen_ = false; });
    AfterFunction(outcome);
}

// This and the two methods below change the key states inside funcs_; the keys on the screen
// follow in Render when funcs_.Version() has moved.
void frmOrderItems::RefreshFunctionButtons()
{
    funcs_.RefreshFunctionButtons();
    Render();
}

void frmOrderItems::EnableFunctionButtons(bool enable, bool allowHome, bool allowPrint)
{
    funcs_.EnableFunctionButtons(enable, allowHome, allowPrint);
    Render();
}

void frmOrderItems::ResetFunctionButtons(bool allowHome)
{
    funcs_.ResetFunctionButtons(allowHome);
    Render();
}

void frmOrderItems::ShowDineCheckInfo(long checkId)
{
    EnsureLoaded();
    funcs_.ShowDineCheckInfo(checkId);
    Render();
}

bool frmOrderItems::QuickCashPayment()
{
    // The result is kept while the screen is redrawn, which happens whether or not the payment
    // went through.
    const bool paid = funcs_.QuickCashPayment();
    Render();
    return paid;
}

void frmOrderItems::RenderFunctionButtons()
{
    drawnFunctions_ = funcs_.Version();
    const auto& buttons = funcs_.Buttons();
    for (size_t i = 0; i < cmdFunction_.size(); ++i) {
        // Buttons() must hold an entry for each of the ten keys, as the index is not checked
        // against its size.
        const auto& b = buttons[i];
        cmdFunction_[i]->SetLook(Shown(b.caption), b.backColour, b.icon);
        cmdFunction_[i]->setProperty("Tag", b.Tag());
        // A key with neither caption nor picture has no function to offer: the pads' rule
        // hides it, and the keys around it keep their places.
        const bool used = !Shown(b.caption).trimmed().isEmpty() || !b.icon.isEmpty();
        qvui::ShowPadKeyIfUsed(cmdFunction_[i], used);
        // A caption made only of blanks counts as none, so without a picture such a key is
        // disabled even if funcs_ marks it enabled.
        cmdFunction_[i]->setEnabled(b.enabled && used);
    }
    // The exit button's state is drawn with the function keys, so it changes only along with
    // funcs_.Version().
    cmdFixButton_[1]->setEnabled(funcs_.FixExitEnabled());
}
