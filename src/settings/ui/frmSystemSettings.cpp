/*
 * Builds and runs the system settings dialog and keeps its widgets in step with the objects that
 * hold the values. The constructor creates the tabs and gives the widgets object names; those
 * names are the link between a control, its settings key, and the enable and visibility rules.
 * Load fills logic_, colors_, close_, the optional pages and, for system type 2, tickets_, then
 * copies their values to the screen. User changes go into those objects in memory, and ApplyRules
 * then refreshes what depends on them. OK validates, saves through one list of steps in a single
 * transaction, and lets the parts run their AfterCommit once that has succeeded.
 */
#include "settings/ui/frmSystemSettings.h"

#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/LangText.h"
#include "core/Settings.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "menu/MenuHooks.h"
#include "printing/ui/frmMntPrinter.h"
#include "register/ui/RegisterScreens.h"
#include "settings/ui/SettingsPage.h"
#include "tables/ui/frmSelectFlag.h"

#include "core/VbFunctions.h"
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace qv::syssettings;

namespace settings_ui {

namespace {

constexpr int kRow = 44; // height of a touch row: boxes, lists, options
using qvui::Text;

QString Name(const char* n) { return QString::fromLatin1(n); }
// Sets an option button without running its click and without moving its group's choice.
void SetOption(QRadioButton* o, bool on)
{
    // Null is accepted, so callers can pass a findChild result straight in even when no such
    // button exists.
    if (!o || o->isChecked() == on) return;
    const QSignalBlocker b(o);
    // Qt refuses to uncheck the chosen button of an exclusive group, so exclusivity is lifted for
    // the change. The neighbours are then left as they are, which means a caller has to set the
    // buttons of a group one by one.
    o->setAutoExclusive(false);
    o->setChecked(on);
    o->setAutoExclusive(true);
}

// A tab holding one frame at its top; returns the frame's layout.
QVBoxLayout* FramedTab(QWidget* tab, QGroupBox* frame)
{
    auto* outer = new QVBoxLayout(tab);
    frame->setParent(tab);
    outer->addWidget(frame);
    outer->addStretch(1);
    return new QVBoxLayout(frame);
}

// A button at the left of its own row.
void AddButtonRow(QVBoxLayout* v, QPushButton* button)
{
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addStretch(1);
    v->addLayout(row);
}

// A caption of the start-up cache, or its text when the cache is not filled.
QString Cached(const QString& cached, long n) { return cached.isEmpty() ? Text(n) : cached; }

// The object name makes the label reachable for the layout and rule lists, which look widgets up
// by name.
QLabel* Label(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(Name(name));
    l->setWordWrap(true);
    return l;
}

// The format box takes only the characters of a format, "a" as "A".
class FormatKeys : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key press before the line edit sees it; returning false lets the
    // line edit handle it as usual.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        auto* edit = qobject_cast<QLineEdit*>(o);
        // Keys without text, such as the arrows, and the editing and confirming keys pass through,
        // so the box can still be corrected and left.
        if (!edit || k->text().isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete ||
            k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Escape)
            return false;
        // The filter sees the text already in the box as well as the new character, and may return
        // a different character from the one typed. A null result means the key is refused.
        const QChar c = FilterFormatKey(edit->text(), k->text().at(0));
        if (!c.isNull()) edit->insert(QString(c));
        // The key is consumed even when it was accepted, because the character has already been
        // inserted here and would otherwise appear twice.
        return true;
    }
};

} // namespace

frmSystemSettings::frmSystemSettings(QWidget* parent) : qvui::TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSystemSettings"));
    setWindowTitle(Text(154));
    setStyleSheet(QStringLiteral("QCheckBox, QRadioButton { min-height: %1px; }"
                                 "QCheckBox::indicator, QRadioButton::indicator { width: 28px; height: 28px; }"
                                 "QComboBox, QLineEdit { min-height: %1px; }")
                      .arg(kRow));
    // The dialog starts out as cancelled, so leaving it without a completed OK makes
    // ShowSystemSettings return false.
    cancelForm_ = true;
    auto* root = new QVBoxLayout(this);
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: %1px; padding: 0 10px; }").arg(kRow));
    SSTab1_->setUsesScrollButtons(true);
    root->addWidget(SSTab1_, 1);

    // printerItems_ holds the texts for the lists and printerNames_ goes to the logic objects. The
    // ticket printer is reported by its position in the list, so both must stay in the same order.
    bas_common::FillPrinterList(printerItems_, printerNames_);
    // The order of these calls fixes the tab numbers used elsewhere: 0 for the membership number,
    // 3 and 5 for the pages from the factory, 8 for the check number digits. Inserting or moving a
    // tab means changing those numbers, the layout's hidden tabs and the InitTab values of
    // callers.
    SSTab1_->addTab(BuildGeneral(), Text(597));
    SSTab1_->addTab(BuildReservation(), Text(3019));
    SSTab1_->addTab(BuildColor(), Text(238));
    SSTab1_->addTab(BuildPage(3), Text(263));
    SSTab1_->addTab(BuildPreference(), Text(3979));
    SSTab1_->addTab(BuildPage(5), Text(617));
    SSTab1_->addTab(BuildSystem(), Text(3616));
    SSTab1_->addTab(BuildDineIn(), Text(3018));
    SSTab1_->addTab(BuildOrderEntry(), Text(4780));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = qvui::TouchButton(QStringLiteral("cmdOk"), Cached(qv::g().gLangCap301, 301), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), Cached(qv::g().gLangCap3164, 3164), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Connected after the tabs were added, because adding the first tab to an empty tab widget
    // already emits currentChanged.
    connect(SSTab1_, &QTabWidget::currentChanged, this, [this](int i) { TabChanged(i); });
    // Fits a 1024 x 768 terminal; more room is used when there is some.
    resize(1000, 720);
}

// Returns null for a tab that has no factory page, which callers must test before use.
SettingsPage* frmSystemSettings::Page(int tab) const
{
    const auto it = pages_.find(tab);
    return it == pages_.end() ? nullptr : it->second;
}

// Searches the key table by control name and returns the first match. An empty string means the
// control is not bound to a setting, and Check and Combo then leave it unconnected.
QString frmSystemSettings::KeyOf(const QString& control) const
{
    for (const KeySpec& k : Keys())
        if (control == QLatin1String(k.control)) return Name(k.key);
    return QString();
}

// A text number of 0 gives a box without a caption. For a bound box, a toggle writes the flag to
// logic_ first and then applies the rules, so the rules see the new value. toggled also fires for
// changes made by code, which is why ShowValues blocks signals while it fills the boxes.
QCheckBox* frmSystemSettings::Check(const char* name, long textId, QWidget* parent)
{
    auto* c = new QCheckBox(textId ? Text(textId) : QString(), parent);
    c->setObjectName(Name(name));
    const QString key = KeyOf(c->objectName());
    if (!key.isEmpty())
        connect(c, &QCheckBox::toggled, this, [this, key](bool on) {
            logic_.SetFlag(key, on);
            ApplyRules();
        });
    return c;
}

QComboBox* frmSystemSettings::Combo(const char* name, QWidget* parent, bool editable)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(Name(name));
    c->setEditable(editable);
    const QString key = KeyOf(c->objectName());
    // An editable list is left unconnected here because its text can be typed as well as picked;
    // the caller has to store it. For the others, activated fires on a choice by the user and not
    // on setCurrentIndex, so filling the list does not write back.
    if (!key.isEmpty() && !editable)
        connect(c, &QComboBox::activated, this, [this, key, c](int i) {
            // The report printer is stored by device name; the list shows the same names.
            logic_.Set(key, c->itemText(i) == QLatin1String("(No Printer Installed)") ? QString() : c->itemText(i));
            ApplyRules();
        });
    return c;
}

// The name must have the form control, underscore, number, since the setting and the stored value
// are both worked out from it. clicked is used so that the button losing the choice does not
// report as well.
QRadioButton* frmSystemSettings::Option(const QString& name, const QString& caption, QWidget* parent)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    // The split is at the last underscore: "optTimeBar_1" gives the control "optTimeBar" and the
    // index 1.
    const int cut = static_cast<int>(name.lastIndexOf(u'_'));
    const QString control = name.left(cut);
    const int index = name.mid(cut + 1).toInt();
    connect(o, &QRadioButton::clicked, this, [this, control, index] {
        // This choice is kept in two flags instead of one key, so the logic object sets it as a
        // whole.
        if (control == QLatin1String("optDepleteWhen")) {
            logic_.SelectDepletion(index);
        } else {
            const QString key = KeyOf(control);
            const KeySpec* keyDef = FindKey(key);
            if (!keyDef) return;
            // A numeric setting stores the button's index as text, so button 2 stores "2".
            // Otherwise the group is an on/off pair, where button 0 stores true and button 1
            // false.
            if (keyDef->form == Form::Number)
                logic_.Set(key, QString::number(index));
            else
                logic_.SetFlag(key, index == 0); // button 0 is the "on" choice of a pair
        }
        ApplyRules();
    });
    return o;
}

QGroupBox* frmSystemSettings::Frame(const char* name, long textId, QWidget* parent)
{
    auto* g = new QGroupBox(textId ? Text(textId) : QString(), parent);
    g->setObjectName(Name(name));
    return g;
}

QWidget* frmSystemSettings::BuildGeneral()
{
    auto* tab = new QWidget;
    auto* fraResv = Frame("fraResv", 0, tab);
    auto* v = FramedTab(tab, fraResv);

    auto* fraMbrNo = Frame("fraMbrNo", 251, fraResv);
    auto* g = new QGridLayout(fraMbrNo);
    g->addWidget(Label("lbpMbrNoFormat", Text(601), fraMbrNo), 0, 0);
    // Being editable, this list gets no handler from Combo; MembershipFormatLeft stores its text,
    // whether typed or picked.
    auto* format = Combo("cboMembershipNoFormat", fraMbrNo, true);
    format->setMinimumWidth(220);
    // The filter sits on the inner line edit, which is what receives the key presses, and is owned
    // by the list, so it is destroyed along with it.
    format->lineEdit()->installEventFilter(new FormatKeys(format));
    g->addWidget(format, 0, 1);
    g->addWidget(Label("lbpMbrNoFormatHints", Text(602), fraMbrNo), 0, 2, 1, 2);
    auto* fix = Check("ckFixMembershipNoLength", 603, fraMbrNo);
    auto* autoGen = Check("ckAutoGenMbrNum", 604, fraMbrNo);
    g->addWidget(fix, 1, 0);
    g->addWidget(autoGen, 1, 1);
    g->addWidget(Label("lbpNextNumber", Text(605), fraMbrNo), 1, 2);
    auto* next = new QLineEdit(fraMbrNo);
    next->setObjectName(QStringLiteral("txtNextMembershipNo"));
    next->setMaxLength(8);
    // The pattern accepts an empty box too. Qt holds back editingFinished while a validator
    // rejects the text, so a pattern demanding a digit would keep the leave handler from running
    // on a cleared box.
    next->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), next));
    g->addWidget(next, 1, 3);
    g->setColumnStretch(3, 1);
    v->addWidget(fraMbrNo);
    connect(format->lineEdit(), &QLineEdit::editingFinished, this, [this] { MembershipFormatLeft(); });
    // Picking an entry from the list need not end an edit in the line edit, so it is handled
    // separately.
    connect(format, &QComboBox::activated, this, [this] { MembershipFormatLeft(); });
    connect(next, &QLineEdit::editingFinished, this, [this] { NextMembershipNoLeft(); });
    // The next number follows "Fix length" and "Auto generate" as they change.
    for (QCheckBox* c : {fix, autoGen})
        connect(c, &QCheckBox::toggled, this, [this] {
            // Qt runs slots in the order they were connected, and Check connected its own first. A
            // bound flag is therefore already in logic_ when the number is formatted again.
            // Changes made while Load is running are skipped.
            if (ready_) NextMembershipNoLeft();
        });

    auto* bar = new QHBoxLayout;
    bar->addWidget(Label("lbpTimeBarFormat", Text(608), fraResv));
    bar->addWidget(Option(QStringLiteral("optTimeBar_0"), QStringLiteral("hh:mm - hh:mm"), fraResv));
    bar->addWidget(Option(QStringLiteral("optTimeBar_1"), QStringLiteral("hh:mm AM/PM"), fraResv));
    bar->addStretch(1);
    v->addLayout(bar);
    v->addWidget(Check("ckAllowTableSharing", 3986, fraResv));
    v->addWidget(Check("ckShowLastName", 4601, fraResv));
    v->addWidget(Check("ckLastNameFirst", 4791, fraResv));
    auto* flag = qvui::TouchButton(QStringLiteral("cmdSetFlag"), Text(4617), fraResv, 200, kRow);
    connect(flag, &QPushButton::clicked, this, [this] {
        frmSelectFlag f(this);
        f.SetInitFlagType(-1);
        f.exec();
    });
    AddButtonRow(v, flag);
    return tab;
}

QWidget* frmSystemSettings::BuildReservation()
{
    auto* tab = new QWidget;
    auto* fra = Frame("fraDefaultSetting", 3592, tab);
    auto* v = FramedTab(tab, fra);
    v->addWidget(Check("ckResvPhoneMandatory", 4669, fra));
    auto* fraFloor = Frame("fraFloorPlan", 4263, fra);
    (new QVBoxLayout(fraFloor))->addWidget(Check("ckShowArriveButtonLayout", 4396, fraFloor));
    v->addWidget(fraFloor);

    auto* cols = new QHBoxLayout;
    auto* fraWait = Frame("fraWaitingList", 3447, fra);
    auto* w = new QGridLayout(fraWait);
    w->addWidget(Label("lbpWaitingListRefInterval", Text(3601), fraWait), 0, 0);
    w->addWidget(Combo("cboWaitingListRefInterval", fraWait), 0, 1);
    w->addWidget(Label("lbpSeconds_1", Text(702), fraWait), 0, 2);
    int r = 1;
    for (auto [n, t] : {std::pair{"ckResetWaitingListTicket", 3604L}, std::pair{"ckAllowSelectVenue", 4414L},
                        std::pair{"ckSelectMutlTable", 4415L}, std::pair{"ckShowTimeInTicket", 4416L}})
        w->addWidget(Check(n, t, fraWait), r++, 0, 1, 3);
    // After four boxes in rows 1 to 4, r is 5, an empty row that takes the spare height and keeps
    // the boxes together at the top.
    w->setRowStretch(r, 1);
    cols->addWidget(fraWait, 1);

    auto* fraGreet = Frame("fraGreeting", 4031, fra);
    auto* gr = new QGridLayout(fraGreet);
    gr->addWidget(Check("ckAutoNoShowMgt", 4570, fraGreet), 0, 0, 1, 3);
    struct Line {
        const char* label;
        long text;
        const char* list;
        const char* unit;
        long unitText;
    };
    const Line lines[] = {{"lbpReleaseTable", 3597, "cboPassInterval", "lbpMin_1", 3299},
                          {"lbpSetResAsPast", 3598, "cboKeepInterval", "lbpMin_2", 3299},
                          {"lbpMaxTimeToKeep", 3599, "cboKeepCounts", "lbpMin_3", 3299},
                          {"lbpReservationListRefInterval", 3600, "cboRefreshListRefInterval", "lbpSeconds_0", 702}};
    // Row 0 is taken by the check box above, so the interval lines start in row 1.
    r = 1;
    for (const Line& l : lines) {
        gr->addWidget(Label(l.label, Text(l.text), fraGreet), r, 0);
        gr->addWidget(Combo(l.list, fraGreet), r, 1);
        // The count of KEEP presses has no unit.
        if (QLatin1String(l.list) != QLatin1String("cboKeepCounts"))
            gr->addWidget(Label(l.unit, Text(l.unitText), fraGreet), r, 2);
        ++r;
    }
    gr->setColumnStretch(0, 1);
    cols->addWidget(fraGreet, 1);
    v->addLayout(cols);
    return tab;
}

QWidget* frmSystemSettings::BuildColor()
{
    auto* tab = new QWidget;
    auto* v = new QVBoxLayout(tab);
    v->addWidget(Label("lbpPromptColor", Text(3608), tab));
    fxgColor_ = new QTableWidget(0, 2, tab);
    fxgColor_->setObjectName(QStringLiteral("fxgColor"));
    fxgColor_->setHorizontalHeaderLabels({Text(44002), Text(44003)});
    fxgColor_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fxgColor_->setSelectionMode(QAbstractItemView::SingleSelection);
    fxgColor_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxgColor_->verticalHeader()->hide();
    fxgColor_->verticalHeader()->setDefaultSectionSize(kRow);
    fxgColor_->setColumnWidth(0, qvui::Px(2500));
    fxgColor_->setColumnWidth(1, qvui::Px(1000));
    v->addWidget(fxgColor_, 1);
    auto* change = qvui::TouchButton(QStringLiteral("cmdChangeColor"), Text(3609), tab, 200, kRow);
    AddButtonRow(v, change);
    connect(change, &QPushButton::clicked, this, [this] { ChangeColor(); });
    // FillColorGrid finishes by selecting the first row, which fires this on the first fill and so
    // gives the button its starting state. Without a current row, r is -1, and CanChange has to
    // answer for that value too.
    connect(fxgColor_, &QTableWidget::currentCellChanged, this,
            [this, change](int r) { change->setEnabled(colors_.CanChange(r)); });
    return tab;
}

QWidget* frmSystemSettings::BuildPreference()
{
    auto* tab = new QWidget;
    auto* v = new QVBoxLayout(tab);
    auto* day = Frame("fraDayClose", 4345, tab);
    auto* dv = new QVBoxLayout(day);
    dv->addWidget(Option(QStringLiteral("optChangeDayCloseMode_0"), Text(4133), day));
    dv->addWidget(Option(QStringLiteral("optChangeDayCloseMode_1"), Text(4349), day));
    dv->addWidget(Check("ckResTableStatDayClose", 4134, day));
    v->addWidget(day);
    auto* period = Frame("fraPeriodChange", 4344, tab);
    auto* pv = new QVBoxLayout(period);
    pv->addWidget(Option(QStringLiteral("optChangePeriodMode_0"), Text(4346), period));
    pv->addWidget(Option(QStringLiteral("optChangePeriodMode_1"), Text(4347), period));
    pv->addWidget(Label("lbpPrompt", Text(4348), period));
    lvPeriod_ = new QTreeWidget(period);
    lvPeriod_->setObjectName(QStringLiteral("lvPeriod"));
    lvPeriod_->setHeaderLabels({Text(3182)});
    lvPeriod_->setRootIsDecorated(false);
    lvPeriod_->setStyleSheet(
        QStringLiteral("QTreeView::item { min-height: 40px; } QTreeView::indicator { width: 28px; height: 28px; }"));
    // The item's position in the tree is used as the index of the period in close_, so the tree
    // must not be sorted or filtered apart from it.
    connect(lvPeriod_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        close_.SetAutoChange(lvPeriod_->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
    });
    pv->addWidget(lvPeriod_, 1);
    v->addWidget(period, 1);
    return tab;
}

QWidget* frmSystemSettings::BuildSystem()
{
    auto* tab = new QWidget;
    auto* v = new QVBoxLayout(tab);
    auto* g = new QGridLayout;
    g->addWidget(Label("lbpDateFormat", Text(599), tab), 0, 0);
    g->addWidget(Combo("cboDateFormat", tab), 0, 1);
    g->addWidget(Label("lbpReportPrinter", Text(4533), tab), 1, 0);
    g->addWidget(Combo("cboReportPrinterDevice", tab), 1, 1, 1, 3);
    g->addWidget(Check("ckMaximizeWindows", 4521, tab), 2, 0, 1, 4);
    g->addWidget(Label("lbpAutoLogout", Text(3921), tab), 3, 0);
    g->addWidget(Combo("cboAutoLogoutMin", tab), 3, 1);
    g->addWidget(Label("Label1", QStringLiteral("min"), tab), 3, 2);
    g->addWidget(Label("lbpTimeOutPrompt", Text(3922), tab), 3, 3);
    g->addWidget(Label("lbpInetEnable", Text(609), tab), 4, 0);
    auto* fraInet = Frame("fraInet", 0, tab);
    auto* ih = new QHBoxLayout(fraInet);
    ih->addWidget(Option(QStringLiteral("OptInetEnable_0"), Text(610), fraInet));
    ih->addWidget(Option(QStringLiteral("OptInetEnable_1"), Text(611), fraInet));
    g->addWidget(fraInet, 4, 1, 1, 3);
    g->setColumnStretch(3, 1);
    v->addLayout(g);

    auto* fraPrint = Frame("fraPrint", 4390, tab);
    auto* p = new QGridLayout(fraPrint);
    p->addWidget(Label("lbpPrintWaitingList", Text(3962), fraPrint), 0, 0);
    p->addWidget(Label("lbpPrintTableTicket", Text(3984), fraPrint), 1, 0);
    // These boxes belong to tickets_ and not to the keys of logic_, so they are created and
    // connected by hand instead of through Check.
    for (int i = 0; i < 2; ++i) {
        const int row = i == 0 ? 4 : 5; // the waiting-list and table-ticket rows of the workstation settings
        auto* dis = new QCheckBox(Text(3978), fraPrint);
        dis->setObjectName(QStringLiteral("ckDisablePrint_%1").arg(i));
        auto* pre = new QCheckBox(Text(3974), fraPrint);
        pre->setObjectName(QStringLiteral("ckPreviewPrint_%1").arg(i));
        // Switching printing off or on can change whether a preview is possible, so the preview
        // box of the same row is refreshed right after the new value is stored.
        connect(dis, &QCheckBox::toggled, this, [this, row, pre](bool on) {
            tickets_.SetDisable(row, on);
            pre->setEnabled(tickets_.PreviewEnabled(row));
        });
        connect(pre, &QCheckBox::toggled, this, [this, row](bool on) { tickets_.SetPreview(row, on); });
        p->addWidget(dis, i, 1);
        p->addWidget(pre, i, 2);
    }
    p->addWidget(Label("lbpTicketPrinter", Text(4534), fraPrint), 2, 0);
    cboPrinterDevice_ = new QComboBox(fraPrint);
    cboPrinterDevice_->setObjectName(QStringLiteral("cboPrinterDevice"));
    p->addWidget(cboPrinterDevice_, 2, 1, 1, 2);
    // Passes on the list position, not the printer's name; tickets_ was loaded with the names and
    // finds the device from that.
    connect(cboPrinterDevice_, &QComboBox::activated, this, [this](int i) { tickets_.SelectTicketPrinter(i); });
    v->addWidget(fraPrint);
    v->addStretch(1);
    return tab;
}

QWidget* frmSystemSettings::BuildDineIn()
{
    auto* tab = new QWidget;
    auto* v = new QVBoxLayout(tab);
    v->addWidget(Check("ckAllServeBeforeCheck", 4507, tab));
    // Option buttons exclude one another among siblings of the same parent, so the pair gets a
    // frame of its own. Placed directly on the tab, it would join any other option button put
    // there later.
    auto* frame = Frame("Frame2", 0, tab);
    auto* fh = new QHBoxLayout(frame);
    fh->addWidget(Option(QStringLiteral("optDepleteWhen_0"), Text(4508), frame));
    fh->addWidget(Option(QStringLiteral("optDepleteWhen_1"), Text(4509), frame));
    v->addWidget(frame);
    for (auto [n, t] : {std::pair{"ckAutoDepleteInventory", 4466L}, std::pair{"ckShowSettleCheckInLayout", 4433L},
                        std::pair{"ckPrintInvoiceRequestCheck", 4434L}, std::pair{"ckAllowOpenTableNoRes", 3605L},
                        std::pair{"ckConfirmOpenTableNoRes", 3606L}})
        v->addWidget(Check(n, t, tab));
    v->addStretch(1);
    return tab;
}

QWidget* frmSystemSettings::BuildOrderEntry()
{
    auto* tab = new QWidget;
    auto* fra = Frame("fraQuickService", 3866, tab);
    auto* v = FramedTab(tab, fra);
    v->addWidget(Check("ckBlindSettle", 4781, fra));
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(Label("lbpFoodMenuGridSize", Text(3620), fra));
    auto* dims = Frame("fraOrderMenuDimension", 0, fra);
    auto* dh = new QHBoxLayout(dims);
    const char* sizes[] = {"6 x 7", "7 x 7", "8 x 8"};
    for (int i = 0; i < 3; ++i)
        dh->addWidget(Option(QStringLiteral("optOrderMenuGridSize_%1").arg(i), QString::fromLatin1(sizes[i]), dims));
    sizeRow->addWidget(dims);
    sizeRow->addStretch(1);
    v->addLayout(sizeRow);

    auto* fraCheckNo = Frame("fraCheckNo", 3618, fra);
    auto* ch = new QHBoxLayout(fraCheckNo);
    ch->addWidget(Label("lbpCheckNoDigits", Text(3619), fraCheckNo));
    auto* digits = new QLineEdit(fraCheckNo);
    digits->setObjectName(QStringLiteral("txtCheckNoDigits"));
    digits->setMaximumWidth(100);
    ch->addWidget(digits);
    auto* down = qvui::TouchButton(QStringLiteral("UpDown1_down"), QStringLiteral("-"), fraCheckNo, kRow, kRow);
    auto* up = qvui::TouchButton(QStringLiteral("UpDown1_up"), QStringLiteral("+"), fraCheckNo, kRow, kRow);
    ch->addWidget(down);
    ch->addWidget(up);
    ch->addWidget(Check("ckFixCheckNoLength", 603, fraCheckNo));
    ch->addStretch(1);
    v->addWidget(fraCheckNo);
    connect(digits, &QLineEdit::editingFinished, this, [this] { CheckDigitsLeft(); });
    // textEdited fires for typing and not for setText. The raw text is stored with each edit, so
    // OK checks what is in the box even if the leave handler has not run.
    connect(digits, &QLineEdit::textEdited, this, [this](const QString& t) { logic_.Set(QStringLiteral("CHECK_NO_DIGITS"), t); });
    connect(down, &QPushButton::clicked, this, [this] { StepDigits(-1); });
    connect(up, &QPushButton::clicked, this, [this] { StepDigits(1); });

    auto* cash = qvui::TouchButton(QStringLiteral("cmdMntCashUnit"), Text(4532), fra, 200, kRow);
    connect(cash, &QPushButton::clicked, this, [this] { register_ui::ShowMntCashUnit(this); });
    AddButtonRow(v, cash);
    v->addWidget(Check("ckShowExtra", 4638, fra));
    v->addWidget(Check("ckShowSurcharge", 4639, fra));
    return tab;
}

// Makes a tab whose content comes from a factory. If there is no factory or it yields no page, the
// holder stays empty and pages_ gets no entry, which Load takes as the sign to hide the tab.
QWidget* frmSystemSettings::BuildPage(int tab)
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("tab_%1").arg(tab));
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    if (const PageFactory f = SettingsPageFactory(tab)) {
        SettingsPage* page = f(holder);
        if (page) {
            v->addWidget(page);
            pages_[tab] = page;
        }
    }
    return holder;
}

// Reads the stored values first, then fills the widgets, then shows and hides parts for the system
// type. The order matters because the widgets are filled from the objects loaded just before.
void frmSystemSettings::Load()
{
    auto& g = qv::g();
    // While this is false, TabChanged and the membership number's toggle handler do nothing, so
    // filling the dialog is not mistaken for user input.
    ready_ = false;
    cancelForm_ = true;
    QStringList printers(printerNames_.begin(), printerNames_.end());
    logic_.Load(printers);
    colors_.Load(g.gSystemType);
    close_.Load();
    // tickets_ is loaded for system type 2 alone. ShowValues and cmdOk_Click test the same
    // condition and must keep doing so, or they would show or save an object that was not loaded.
    if (g.gSystemType == 2) tickets_.Load(printerNames_);
    for (auto& [tab, page] : pages_) page->Load();
    ShowValues();
    ApplyRules();
    FillColorGrid();
    FillPeriods();

    const Layout layout = LayoutFor(g.gSystemType);
    for (const QString& n : layout.shown)
        if (auto* w = findChild<QWidget*>(n)) w->setVisible(true);
    // The hidden list is applied after the shown list, so a name that appears in both ends up
    // hidden.
    for (const QString& n : layout.hidden)
        if (auto* w = findChild<QWidget*>(n)) w->setVisible(false);
    for (int t = 0; t < SSTab1_->count(); ++t) {
        const bool pageTab = t == 3 || t == 5;
        // Tabs 3 and 5 need a page from the factory as well as permission from the layout; the
        // others depend on the layout alone.
        SSTab1_->setTabVisible(t, !layout.hiddenTabs.count(t) && (!pageTab || pages_.count(t)));
    }
    // The layout may just have shown a widget that a rule wants hidden, so the rules are applied
    // once more and have the last word.
    ApplyRules();
    // A requested tab that is out of range or hidden is ignored, and the dialog opens on whichever
    // tab is current.
    if (InitTab >= 0 && InitTab < SSTab1_->count() && SSTab1_->isTabVisible(InitTab)) SSTab1_->setCurrentIndex(InitTab);
    ready_ = true;
}

// Walks the key table and finds the widget for each key by name; the widget's type decides how the
// value is shown. Signals are blocked along the way, since otherwise showing a value would store
// it again and run the rules on a half-filled dialog.
void frmSystemSettings::ShowValues()
{
    for (const KeySpec& keyDef : Keys()) {
        const QString key = Name(keyDef.key);
        const QString value = logic_.Text(key);
        const QString control = Name(keyDef.control);
        if (auto* c = findChild<QCheckBox*>(control)) {
            const QSignalBlocker b(c);
            c->setChecked(logic_.Flag(key));
        } else if (auto* c = findChild<QComboBox*>(control)) {
            const QSignalBlocker b(c);
            c->clear();
            QStringList entries = logic_.Entries(key);
            if (key == QLatin1String("REPORT_PRINT_DEVICE")) {
                entries = printerItems_;
                // A saved report printer that is not among the installed ones is added to the
                // list, so it stays visible and selected instead of showing as a blank choice.
                if (!printerNames_.empty() && !std::count(printerNames_.begin(), printerNames_.end(), value)) entries << value;
            }
            c->addItems(entries);
            if (c->isEditable())
                c->setEditText(value);
            else {
                int i = c->findText(value, Qt::MatchExactly);
                // With no report printer saved, the first entry is shown. For any other setting a
                // value missing from the list leaves i at -1, so nothing is selected while logic_
                // keeps the value it loaded.
                if (i < 0 && value.isEmpty() && key == QLatin1String("REPORT_PRINT_DEVICE")) i = 0;
                c->setCurrentIndex(i);
            }
        } else if (auto* e = findChild<QLineEdit*>(control)) {
            const QSignalBlocker b(e);
            // setText also clears the line edit's modified mark, which NextMembershipNoLeft and
            // cmdOk_Click use to recognise typing by the user.
            e->setText(value);
        }
        // Option pairs and groups: "<control>_<i>".
        for (int i = 0; i < 3; ++i) {
            auto* o = findChild<QRadioButton*>(control + QStringLiteral("_%1").arg(i));
            // For a numeric setting with the value "2", button 2 is checked and the others are
            // cleared. For a flag, true checks button 0 and false checks button 1, the reverse of
            // what Option stores on a click.
            SetOption(o, keyDef.form == Form::Number ? value == QString::number(i) : logic_.Flag(key) == (i == 0));
        }
    }
    if (qv::g().gSystemType == 2) {
        for (int i = 0; i < 2; ++i) {
            const int row = i == 0 ? 4 : 5;
            auto* dis = findChild<QCheckBox*>(QStringLiteral("ckDisablePrint_%1").arg(i));
            auto* pre = findChild<QCheckBox*>(QStringLiteral("ckPreviewPrint_%1").arg(i));
            // Without the blockers, setting the boxes would run the handlers from BuildSystem and
            // write back into tickets_ while it is being read.
            const QSignalBlocker b1(dis), b2(pre);
            dis->setChecked(tickets_.Disable(row));
            pre->setChecked(tickets_.Preview(row));
            pre->setEnabled(tickets_.PreviewEnabled(row));
        }
        const QSignalBlocker b(cboPrinterDevice_);
        cboPrinterDevice_->clear();
        cboPrinterDevice_->addItems(printerItems_);
        cboPrinterDevice_->setCurrentIndex(tickets_.TicketPrinterIndex());
    }
}

// Carries the current rules over to the widgets, and can be run at any time after the values are
// loaded. It changes no bound check box and blocks the signals of the option buttons it sets, so
// the toggle handlers that call it are not started again by it.
void frmSystemSettings::ApplyRules()
{
    for (const auto& [name, on] : logic_.Enabled()) {
        // This name stands for a whole tab, so the tab widget is told. Disabling only the holder
        // found under that name would bypass the tab widget's own record of which tabs can be
        // selected.
        if (name == QLatin1String("tab_5")) {
            SSTab1_->setTabEnabled(5, on);
        } else if (auto* w = findChild<QWidget*>(name)) {
            w->setEnabled(on);
        }
    }
    for (const auto& [name, on] : logic_.Visible())
        if (auto* w = findChild<QWidget*>(name)) w->setVisible(on);
    // The depletion pair is named by its two keys; a rule may have moved its choice.
    for (int i = 0; i < 2; ++i)
        SetOption(findChild<QRadioButton*>(QStringLiteral("optDepleteWhen_%1").arg(i)),
                  logic_.Flag(i == 0 ? QStringLiteral("DEPLETE_INV_WHEN_SERVE") : QStringLiteral("DEPLETE_INV_WHEN_CLOSECHECK")));
}

// Row numbers are the indexes of the entries in colors_, and ChangeColor relies on that when it
// passes the current row on.
void frmSystemSettings::FillColorGrid()
{
    fxgColor_->setRowCount(static_cast<int>(colors_.Entries().size()));
    for (int r = 0; r < fxgColor_->rowCount(); ++r) {
        const auto& e = colors_.Entries()[static_cast<size_t>(r)];
        fxgColor_->setItem(r, 0, new QTableWidgetItem(e.captionId ? Text(e.captionId) : QString()));
        auto* swatch = new QTableWidgetItem;
        swatch->setBackground(colors_.Color(r));
        fxgColor_->setItem(r, 1, swatch);
    }
    if (fxgColor_->rowCount() > 0) fxgColor_->setCurrentCell(0, 0);
}

void frmSystemSettings::ChangeColor()
{
    const int r = fxgColor_->currentRow();
    // The rule is tested again here, so the method does not depend on the button having been
    // disabled for a fixed colour.
    if (!colors_.CanChange(r)) return;
    const QColor c = QColorDialog::getColor(colors_.Color(r), this);
    // The colour is invalid when the picker was cancelled, and then nothing changes. The swatch is
    // painted from colors_ and not from c, so it shows what was really stored.
    if (c.isValid() && colors_.SetColor(r, c)) fxgColor_->item(r, 1)->setBackground(colors_.Color(r));
}

void frmSystemSettings::FillPeriods()
{
    // Setting the check state emits itemChanged, whose handler would write to close_ while its
    // periods are being read.
    const QSignalBlocker b(lvPeriod_);
    lvPeriod_->clear();
    for (const auto& p : close_.Periods()) {
        auto* item = new QTreeWidgetItem(lvPeriod_, {p.desc});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, p.autoChange ? Qt::Checked : Qt::Unchecked);
    }
}

// Takes over the format once the user has finished with it. A format that is too long is refused
// with a message and the focus goes back to the box; logic_ keeps the previous format until the
// text is corrected or OK is pressed.
void frmSystemSettings::MembershipFormatLeft()
{
    auto* format = findChild<QComboBox*>(QStringLiteral("cboMembershipNoFormat"));
    const QString text = format->currentText();
    if (FormatTooLong(text)) {
        qv::ui().ShowMsg(Text(2099).replace(QStringLiteral("%s1"), QStringLiteral("8")), qv::vbExclamation, qv::g().gLangCap2074,
                         0);
        format->setFocus();
        return;
    }
    // The format has to be stored before the next call, because NextMembershipNoLeft reads it from
    // logic_ and not from the box.
    logic_.Set(QStringLiteral("MEMBERSHIP_NO_FORMAT"), text);
    NextMembershipNoLeft();
    ApplyRules();
}

// Brings the next number into the shape given by the format and the fixed-length flag, both read
// from logic_, and stores the result.
void frmSystemSettings::NextMembershipNoLeft()
{
    auto* next = findChild<QLineEdit*>(QStringLiteral("txtNextMembershipNo"));
    const QString shown = FormatNextMembershipNo(logic_.Text(QStringLiteral("MEMBERSHIP_NO_FORMAT")),
                                                 logic_.Flag(QStringLiteral("MEMBERSHIP_NO_FIX_LENGTH")), next->text());
    // The next number only moves when the user changed something; an untouched dialog keeps it.
    if (shown != next->text() || next->isModified()) {
        // setText resets the modified mark, so a second call with the same format and flag has
        // nothing left to do if formatting gives the same text again.
        next->setText(shown);
        logic_.Set(QStringLiteral("NEXT_MEMBERSHIP_NO"), shown);
    }
}

void frmSystemSettings::CheckDigitsLeft()
{
    auto* digits = findChild<QLineEdit*>(QStringLiteral("txtCheckNoDigits"));
    // A box that is disabled or hidden is not checked. That includes a box on a tab that is not in
    // front, since the tab widget hides those pages; ValidGeneral still tests a changed value on
    // OK.
    if (!digits->isEnabled() || !digits->isVisibleTo(this)) return;
    // The text is tidied before the range test. Only a difference needs storing, as typed text has
    // already reached logic_ through textEdited.
    const QString n = NormaliseDigits(digits->text());
    if (n != digits->text()) {
        digits->setText(n);
        logic_.Set(QStringLiteral("CHECK_NO_DIGITS"), n);
    }
    // A number out of range gets a message but stays in the box and in logic_; ValidGeneral is
    // what stops it from being saved.
    if (!DigitsInRange(n)) {
        qv::ui().ShowMsg(bas_common::FillPercentMarks(Text(3621), {QStringLiteral("3"), QStringLiteral("12")}), qv::vbExclamation,
                         QString(), 0);
        digits->setFocus();
    }
}

void frmSystemSettings::StepDigits(int delta)
{
    auto* digits = findChild<QLineEdit*>(QStringLiteral("txtCheckNoDigits"));
    // The step is added before limiting, so the result stays within 3 to 12: "12" plus 1 gives 13
    // and ends at 12, and an empty box counts as 0, so a step down gives -1 and ends at 3.
    const int n = std::clamp(static_cast<int>(std::lround(qv::vb::Val(digits->text()))) + delta, 3, 12);
    digits->setText(QString::number(n));
    // setText does not emit textEdited, so the new value has to be stored here or the step would
    // be seen on screen but not saved.
    logic_.Set(QStringLiteral("CHECK_NO_DIGITS"), digits->text());
}

void frmSystemSettings::TabChanged(int index)
{
    // The tab change that Load may make itself is not reported to the page.
    if (!ready_) return;
    if (SettingsPage* p = Page(index)) p->Shown();
}

// Checks the values that belong to the dialog itself; the pages check their own. At the first
// problem it shows a message, brings up the tab concerned, puts the focus in the box and returns
// false.
bool frmSystemSettings::ValidGeneral()
{
    // The two membership number tests are skipped for system type 1.
    const bool shown = qv::g().gSystemType != 1;
    if (shown && FormatTooLong(logic_.Text(QStringLiteral("MEMBERSHIP_NO_FORMAT")))) {
        qv::ui().ShowMsg(Text(2099).replace(QStringLiteral("%s1"), QStringLiteral("8")), qv::vbExclamation, qv::g().gLangCap2074,
                         0);
        SSTab1_->setCurrentIndex(0);
        findChild<QComboBox*>(QStringLiteral("cboMembershipNoFormat"))->setFocus();
        return false;
    }
    if (shown && !logic_.NextMembershipNoFree()) {
        qv::ui().ShowMsg(Text(4117), qv::vbExclamation, QString(), 0);
        SSTab1_->setCurrentIndex(0);
        findChild<QLineEdit*>(QStringLiteral("txtNextMembershipNo"))->setFocus();
        return false;
    }
    auto* digits = findChild<QLineEdit*>(QStringLiteral("txtCheckNoDigits"));
    // The digits are tested only if they were changed, so an unusual value already stored does not
    // keep the user from saving other settings.
    if (logic_.Changed(QStringLiteral("CHECK_NO_DIGITS")) && !DigitsInRange(logic_.Text(QStringLiteral("CHECK_NO_DIGITS")))) {
        qv::ui().ShowMsg(bas_common::FillPercentMarks(Text(3621), {QStringLiteral("3"), QStringLiteral("12")}), qv::vbExclamation,
                         QString(), 0);
        // The tab can be hidden by the layout, in which case the dialog stays on the current one.
        if (SSTab1_->isTabVisible(8)) SSTab1_->setCurrentIndex(8);
        digits->setFocus();
        return false;
    }
    return true;
}

// Runs in a fixed order: collect pending text, validate, save, then apply. Up to the save any
// failure returns with the dialog still open and the edits still in memory, so the user can
// correct them and press OK again.
void frmSystemSettings::cmdOk_Click()
{
    // A box being edited hands its text over first.
    if (auto* format = findChild<QComboBox*>(QStringLiteral("cboMembershipNoFormat")))
        logic_.Set(QStringLiteral("MEMBERSHIP_NO_FORMAT"), format->currentText());
    // The modified mark limits this to a number typed since the box was last filled by code, so an
    // untouched number is not formatted and stored just because OK was pressed.
    if (auto* next = findChild<QLineEdit*>(QStringLiteral("txtNextMembershipNo")); next && next->isModified())
        NextMembershipNoLeft();
    if (!ValidGeneral()) return;
    // The pages are checked before the first save step is built. The first page that refuses is
    // brought to the front, and showing the reason is left to the page.
    for (auto& [tab, page] : pages_)
        if (!page->Check()) {
            SSTab1_->setCurrentIndex(tab);
            return;
        }
    const bool tickets = qv::g().gSystemType == 2;
    // Each step reports success as its return value and may describe a failure in the outcome.
    // They are gathered in a list so that the dialog's own values, the pages, the colours and the
    // periods share one transaction.
    std::vector<std::function<bool(SaveOutcome&)>> steps;
    steps.push_back([this](SaveOutcome& o) { return logic_.Save(o); });
    for (auto& [tab, page] : pages_) steps.push_back([page](SaveOutcome& o) { return page->Save(o); });
    steps.push_back([this](SaveOutcome& o) { return colors_.Save(o); });
    steps.push_back([this](SaveOutcome& o) { return close_.Save(o); });
    if (tickets) steps.push_back([this](SaveOutcome& o) { return tickets_.Save(o); });
    SaveOutcome outcome;
    if (!SaveInOneTransaction(steps, outcome)) {
        // The outcome supplies the text of the message. The dialog stays open and none of the
        // AfterCommit calls below has run.
        qv::ui().ShowMsg(SaveFailureText(outcome), qv::vbExclamation, QString(), 0);
        return;
    }
    // These calls come after the transaction has succeeded, so nothing that depends on the new
    // settings is changed for a save that failed.
    logic_.AfterCommit();
    for (auto& [tab, page] : pages_) page->AfterCommit();
    colors_.AfterCommit();
    close_.AfterCommit();
    if (tickets) tickets_.AfterCommit();
    // The menu's account date and time are drawn again, as the date format is one of the settings
    // that can be changed here.
    auto& m = menu::hooks();
    m.ShowAccountDate(bas_common::GetAccountDate());
    m.DisplayCurrentTime();
    // Ends the dialog as not cancelled, which ShowSystemSettings turns into true.
    Finish(false);
}

// Shows the dialog modally and returns true when it was finished through a successful OK. Without
// a parent it is attached to the active window, if there is one.
bool ShowSystemSettings(int initTab, QWidget* parent)
{
    frmSystemSettings f(parent ? parent : QApplication::activeWindow());
    // Has to be set before exec, because Load reads it to choose the opening tab.
    f.InitTab = initTab;
    f.exec();
    return !f.CancelForm();
}

} // namespace settings_ui
