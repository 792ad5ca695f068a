/*
 * Lets the user pick a report and its criteria, then previews or prints it. Load opens the
 * databases if needed and fills the groups; a group fills the list through InitList, and the
 * selected row decides in ShowCriteriaPanel which criteria panel is visible. RunSelected gathers
 * the fields with Input and hands them to logic_, which builds the filter and runs the report. The
 * rows of lvReport_ and the elements of entries_ share their index, so both have to be refilled
 * together.
 */
#include "reportlib/ui/frmShowReport.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "core/ui/DateEditFormat.h"
#include "core/ui/EmptyDateCalendar.h"
#include "reportlib/clsReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace qv::reportlib;
using qvui::kMinTouch;
using qvui::Text;

namespace {

// An empty date field shows nothing: its minimum date stands for "no date".
const QDate kNoDate(1900, 1, 1);

// Turns the sentinel back into "no date". A field that has not been created yet counts as empty
// too.
std::optional<QDate> DateOf(const QDateEdit* e)
{
    if (!e || e->date() == kNoDate) return std::nullopt;
    return e->date();
}

// The application's own clock comes first; the system date serves only while that clock is not
// set.
QDate Today() { return qv::g().gCurrentTime.isValid() ? qv::g().gCurrentTime.date() : QDate::currentDate(); }

QFrame* Panel(const QString& name, QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QLabel* Label(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setMinimumHeight(40);
    return l;
}

} // namespace

frmShowReport::frmShowReport(RptContext& ctx, QWidget* parent) : TouchDialog(parent), ctx_(ctx), logic_(ctx)
{
    setObjectName(QStringLiteral("frmShowReport"));
    setWindowTitle(Text(4771));
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    body->addWidget(BuildList(), 3);
    body->addWidget(BuildPanels(), 2);
    root->addLayout(body, 1);
    root->addWidget(BuildButtons());
    resize(900, 620);
    setMinimumSize(760, 520);
}

frmShowReport::~frmShowReport()
{
    // Closes the context only if this window opened it; a context that was open before belongs to
    // the caller and stays open.
    if (opened_) ctx_.Close();
}

QWidget* frmShowReport::BuildList()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Label(QStringLiteral("lbpReportType"), Text(4023), w));
    cboReportType_ = new QComboBox(w);
    cboReportType_->setObjectName(QStringLiteral("cboReportType"));
    cboReportType_->setMinimumHeight(kMinTouch);
    v->addWidget(cboReportType_);
    lvReport_ = new QListWidget(w);
    lvReport_->setObjectName(QStringLiteral("lvReport"));
    lvReport_->setStyleSheet(QStringLiteral("QListWidget::item { min-height: %1px; }").arg(kMinTouch - 8));
    v->addWidget(lvReport_, 1);
    lblNoRights_ = Label(QStringLiteral("lblNoRights"), Text(50001), w);
    lblNoRights_->setWordWrap(true);
    lblNoRights_->hide();
    v->addWidget(lblNoRights_);
    // Fires on any change of the index, also one made in code, which is why Load blocks the signal
    // while it fills the box.
    connect(cboReportType_, &QComboBox::currentIndexChanged, this, [this](int) { InitList(); });
    connect(lvReport_, &QListWidget::currentRowChanged, this, [this](int) { ShowCriteriaPanel(SelectedReport()); });
    return w;
}

QDateEdit* frmShowReport::DateField(const QString& name)
{
    auto* d = new QDateEdit(this);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setMinimumDate(kNoDate);
    // Qt shows this text in place of the minimum date, which makes kNoDate look blank. It has to
    // hold at least a space, because Qt treats an empty text as none set and would show the date
    // itself.
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDisplayFormat(qvui::DateEditFormat(ctx_.Settings().DateFormat));
    d->setMinimumHeight(kMinTouch);
    // Date fields start at today; BuildDateRange then empties the upper one.
    d->setDate(Today());
    // A to date is picked near its from date.
    qvui::OpenEmptyCalendarNear(d, [this, d] { return d == dtpToDate_ ? DateOf(dtpFromDate_).value_or(Today()) : Today(); });
    return d;
}

QFrame* frmShowReport::BuildDateRange()
{
    auto* f = Panel(QStringLiteral("fraCriteria1"), this);
    auto* g = new QGridLayout(f);
    fraCriteria1Caption_ = Label(QStringLiteral("lblCriteria1Caption"), QString(), f);
    g->addWidget(fraCriteria1Caption_, 0, 0, 1, 2);
    dtpFromDate_ = DateField(QStringLiteral("dtpFromDate"));
    dtpToDate_ = DateField(QStringLiteral("dtpToDate"));
    // An empty upper date reaches the criteria as no value, not as the year 1900.
    dtpToDate_->setDate(kNoDate);
    g->addWidget(Label(QStringLiteral("lbpFromDate"), Text(3425), f), 1, 0);
    g->addWidget(dtpFromDate_, 1, 1);
    g->addWidget(Label(QStringLiteral("lbpTo"), Text(3426), f), 2, 0);
    g->addWidget(dtpToDate_, 2, 1);
    g->setRowStretch(3, 1);
    return f;
}

QFrame* frmShowReport::BuildMonthRange()
{
    auto* f = Panel(QStringLiteral("fraCriteria2"), this);
    auto* g = new QGridLayout(f);
    txtFromMM_ = new QLineEdit(f);
    txtFromMM_->setObjectName(QStringLiteral("txtFromMM"));
    txtToMM_ = new QLineEdit(f);
    txtToMM_->setObjectName(QStringLiteral("txtToMM"));
    for (QLineEdit* e : {txtFromMM_, txtToMM_}) {
        e->setMinimumHeight(kMinTouch);
        // Six characters hold a year and a month without a separator, as in 202403.
        e->setMaxLength(6);
    }
    g->addWidget(Label(QStringLiteral("lbpFrom2"), Text(3425), f), 0, 0);
    g->addWidget(txtFromMM_, 0, 1);
    g->addWidget(Label(QStringLiteral("lblyyyymm"), Text(50003), f), 0, 2);
    g->addWidget(Label(QStringLiteral("lbpTo2"), Text(3426), f), 1, 0);
    g->addWidget(txtToMM_, 1, 1);
    g->addWidget(Label(QStringLiteral("lblyyyymm2"), Text(50003), f), 1, 2);
    g->setRowStretch(2, 1);
    return f;
}

QFrame* frmShowReport::BuildSingleDate()
{
    auto* f = Panel(QStringLiteral("fraCriteria3"), this);
    auto* g = new QGridLayout(f);
    // The caption here is only a start value; ShowCriteriaPanel changes it with the report.
    lbpDate_ = Label(QStringLiteral("lbpDate"), Text(3897), f);
    dtpDate_ = DateField(QStringLiteral("dtpDate"));
    g->addWidget(lbpDate_, 0, 0);
    g->addWidget(dtpDate_, 0, 1);
    g->setRowStretch(1, 1);
    return f;
}

QFrame* frmShowReport::BuildMember()
{
    auto* f = Panel(QStringLiteral("fraCritCheckbox"), this);
    auto* v = new QVBoxLayout(f);
    ckExpireMember_ = new QCheckBox(Text(4070), f);
    ckExpireMember_->setObjectName(QStringLiteral("ckExpireMember"));
    ckExpireMember_->setMinimumHeight(kMinTouch);
    ckExpireMember_->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 40px; height: 40px; }"));
    v->addWidget(ckExpireMember_);
    v->addStretch(1);
    return f;
}

// Caption and choices stay empty at first, since both depend on the report and are filled in by
// ShowCriteriaPanel.
QFrame* frmShowReport::BuildListChoice()
{
    auto* f = Panel(QStringLiteral("fraListBox1"), this);
    auto* v = new QVBoxLayout(f);
    lbpCboCriteria_ = Label(QStringLiteral("lbpCboCriteria"), QString(), f);
    cboCriteria1_ = new QComboBox(f);
    cboCriteria1_->setObjectName(QStringLiteral("cboCriteria1"));
    cboCriteria1_->setMinimumHeight(kMinTouch);
    v->addWidget(lbpCboCriteria_);
    v->addWidget(cboCriteria1_);
    v->addStretch(1);
    return f;
}

// Stacks the five criteria panels in one column, all hidden. Hidden widgets take no room in a
// layout, so the one shown later sits at the top, with the stretch below it.
QWidget* frmShowReport::BuildPanels()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    fraCriteria1_ = BuildDateRange();
    fraCriteria2_ = BuildMonthRange();
    fraCriteria3_ = BuildSingleDate();
    fraCritCheckbox_ = BuildMember();
    fraListBox1_ = BuildListChoice();
    for (QFrame* f : {fraCriteria1_, fraCriteria2_, fraCriteria3_, fraCritCheckbox_, fraListBox1_}) {
        f->hide();
        v->addWidget(f);
    }
    v->addStretch(1);
    return w;
}

QWidget* frmShowReport::BuildButtons()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    cmdShowReport_ = qvui::TouchButton(QStringLiteral("cmdShowReport"), Text(3323), w, 160);
    cmdPrint_ = qvui::TouchButton(QStringLiteral("cmdPrint"), Text(3407), w, 160);
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), Text(3129), w, 160);
    h->addStretch(1);
    h->addWidget(cmdShowReport_);
    h->addWidget(cmdPrint_);
    h->addWidget(cmdExit_);
    // Both buttons take the same path; the flag alone decides between preview and printer.
    connect(cmdShowReport_, &QPushButton::clicked, this, [this] { RunSelected(false); });
    connect(cmdPrint_, &QPushButton::clicked, this, [this] { RunSelected(true); });
    connect(cmdExit_, &QPushButton::clicked, this, [this] { Finish(true); });
    return w;
}

// Fills the window in a fixed order: the databases first, then the groups, then the reports of the
// first group. The notice about missing rights comes last, over a finished window.
void frmShowReport::Load()
{
    // Remembers who has to close the context. It is true only if the context was closed before and
    // Open succeeded; after a failed Open the destructor leaves it alone.
    opened_ = !ctx_.IsOpen();
    if (opened_ && !ctx_.Open()) opened_ = false;
    {
        // Without the blocker, clearing the box and adding its first item would each run InitList
        // on a half-filled box. One explicit call follows when the block ends.
        const QSignalBlocker block(cboReportType_);
        cboReportType_->clear();
        for (const auto& grp : logic_.Groups()) cboReportType_->addItem(grp.name, static_cast<qlonglong>(grp.id));
        cboReportType_->setCurrentIndex(0);
    }
    InitList();
    if (logic_.NoRights()) qv::ui().ShowMsg(Text(50001), qv::vbInformation, QString(), 0);
}

void frmShowReport::InitList()
{
    // With no groups the current data is an invalid QVariant, which converts to 0.
    const long group = cboReportType_->currentData().toLongLong();
    entries_ = logic_.Reports(group);
    {
        // entries_ already holds the new group here. A row change sent while the old rows are
        // being removed would look up an old row number in the new entries.
        const QSignalBlocker block(lvReport_);
        lvReport_->clear();
        for (const auto& e : entries_) lvReport_->addItem(e.name);
    }
    lblNoRights_->setVisible(logic_.NoRights());
    if (!entries_.empty()) lvReport_->setCurrentRow(0);
    // Called directly as well, because an empty list sends no row change; the panel of the
    // previous group's report would otherwise stay visible.
    ShowCriteriaPanel(SelectedReport());
}

// Gives -1 when no row is selected. Zero cannot serve for that, since it is a valid report number.
int frmShowReport::SelectedReport() const
{
    const int row = lvReport_->currentRow();
    if (row < 0 || row >= static_cast<int>(entries_.size())) return -1;
    return entries_[static_cast<size_t>(row)].reportId;
}

// Makes the criteria area fit the report: captions and choices are set first, then at most one of
// the five panels is shown. With -1 all of them are hidden.
void frmShowReport::ShowCriteriaPanel(int report)
{
    // The test for a negative number comes first, so CriteriaKindOf is asked about real reports
    // only.
    kind_ = report < 0 ? CriteriaKind::None : CriteriaKindOf(report);
    fraCriteria1Caption_->setText(report == 20 ? Text(4253) : QString());
    fraCriteria1Caption_->setVisible(report == 20);
    // Report 0 shares this panel with other reports but has its own caption. The other branch puts
    // the usual one back, or the caption of report 0 would remain after a change of report.
    if (kind_ == CriteriaKind::SingleDate && report == 0) lbpDate_->setText(Text(4247));
    else if (kind_ == CriteriaKind::SingleDate) lbpDate_->setText(Text(3897));
    if (kind_ == CriteriaKind::ListChoice) {
        lbpCboCriteria_->setText(ListChoiceOf(report) == ListChoiceKind::Menu ? Text(4071) : Text(4069));
        // The box is reused between reports, so the old choices have to go before the new ones are
        // added.
        cboCriteria1_->clear();
        for (const auto& [id, name] : logic_.ListChoices(report)) cboCriteria1_->addItem(name, static_cast<qlonglong>(id));
        // Index 0 is the neutral position: Input treats it as no choice and passes the id 0,
        // whatever the first item holds.
        cboCriteria1_->setCurrentIndex(0);
    }
    fraCriteria1_->setVisible(kind_ == CriteriaKind::DateRange);
    fraCriteria2_->setVisible(kind_ == CriteriaKind::MonthRange);
    fraCriteria3_->setVisible(kind_ == CriteriaKind::SingleDate);
    fraCritCheckbox_->setVisible(kind_ == CriteriaKind::MemberExpiry);
    fraListBox1_->setVisible(kind_ == CriteriaKind::ListChoice);
    // The selection has changed, and with it whether the report can be run.
    UpdateButtons();
}

void frmShowReport::UpdateButtons()
{
    // Preview and Print wait for a report that can run.
    const int report = SelectedReport();
    // A report object is created just to see whether the number has a class; it is destroyed again
    // at the end of the expression. Numbers 10 and 19, for example, give null and keep both
    // buttons disabled.
    const bool runnable = !busy_ && report >= 0 && CreateReportObject(report) != nullptr;
    cmdShowReport_->setEnabled(runnable);
    cmdPrint_->setEnabled(runnable);
}

// Reads all the fields, also those of hidden panels, and leaves it to the logic to use what the
// report needs.
CriteriaInput frmShowReport::Input() const
{
    CriteriaInput in;
    in.fromDate = DateOf(dtpFromDate_);
    in.toDate = DateOf(dtpToDate_);
    in.fromMonth = txtFromMM_->text();
    in.toMonth = txtToMM_->text();
    // This field has no optional type, so an empty date is passed on as an invalid QDate.
    in.date = DateOf(dtpDate_).value_or(QDate());
    in.expiredMembers = ckExpireMember_->isChecked();
    // Both 0 and -1, the index of an empty box, give the id 0; from index 1 on, the id stored with
    // the item is used.
    in.listId = cboCriteria1_->currentIndex() > 0 ? static_cast<long>(cboCriteria1_->currentData().toLongLong()) : 0;
    // The same choice of clock as in Today, but with the time of day.
    in.now = qv::g().gCurrentTime.isValid() ? qv::g().gCurrentTime : QDateTime::currentDateTime();
    in.dateFormat = ctx_.Settings().DateFormat;
    return in;
}

void frmShowReport::RunSelected(bool toPrinter)
{
    const int row = lvReport_->currentRow();
    // The row is checked again because it is used as an index into entries_, and busy_ keeps a
    // second run from starting while one is going on.
    if (busy_ || row < 0 || row >= static_cast<int>(entries_.size())) return;
    // Set before UpdateButtons, which reads it; in the other order the buttons would stay enabled
    // during the run.
    busy_ = true;
    UpdateButtons();
    CriteriaResult built;
    logic_.Run(entries_[static_cast<size_t>(row)], Input(), toPrinter, &built);
    // A from date or month after the to one moved the to one: the field shows what ran.
    if (built.adjustedToDate) dtpToDate_->setDate(*built.adjustedToDate);
    // An empty text means that the month was not changed, so what the user typed stays.
    if (!built.adjustedToMonth.isEmpty()) txtToMM_->setText(built.adjustedToMonth);
    busy_ = false;
    // Enables the buttons again after the run, provided the selected report still has a class.
    UpdateButtons();
}
