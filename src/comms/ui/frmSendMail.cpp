/*
 * Lists bookings by filter and sends their mails on a worker thread. Load creates logic_ for the
 * mail type, fills the filters and calls refreshGrid, which queries again after each filter change
 * and keeps rows_ in step with the grid. cmdSend_Click gathers booking ids, prepares the mails on
 * the calling thread and starts worker_; what the job reports comes back through signals or Post.
 * RunEnded then reloads the list and frees the buttons. The public inputs, such as SendMailType,
 * must be set before Load runs.
 */
#include "comms/ui/frmSendMail.h"

#include "comms/CommsHooks.h"
#include "comms/ui/frmEditMail.h"
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/ui/DateEditFormat.h"
#include "core/ui/ListGrid.h"
#include "core/ui/OptionalDateEdit.h"
#include "rules/CustomerDisplay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qv::comms;

namespace {
const QString kForm = QStringLiteral("frmSendMail");
// Column numbers from 0 to 11. The titles in Load and the cells in refreshGrid follow the same
// order, so a new column goes into all three places.
enum Column { cId, cStamp, cDate, cTime, cTitle, cName, cLastName, cEmail, cCc, cCategory, cService, cMailType };
} // namespace

frmSendMail::frmSendMail(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(kForm);
    resize(1000, 720);
    auto* root = new QVBoxLayout(this);
    fraEnterRange_ = BuildRange();
    root->addWidget(fraEnterRange_);
    hfxg_ = qvui::NewListGrid(QStringLiteral("hfxg"), this);
    root->addWidget(hfxg_, 1);
    root->addWidget(BuildControl());
    connect(&worker_, &comms_ui::MailWorker::Status, this, &frmSendMail::AddStatus);
    connect(&worker_, &comms_ui::MailWorker::Progress, this,
            [this](int percent) { lblProgress_->setText(QString::number(percent) + qvui::Text(48002)); });
    connect(&worker_, &comms_ui::MailWorker::SendSuccesful, this, [this] { lblProgress_->setText(qvui::Text(2140)); });
    connect(&worker_, &comms_ui::MailWorker::SendFailed, this, [this](const QString& why) {
        // Tells RunEnded to leave out the summary, which would otherwise be shown for a failed run
        // as well.
        failed_ = true;
        lblProgress_->clear();
        qv::ui().ShowMsg(qvui::Text(2089) + QStringLiteral("\r\n") + why, 0, QString(), 0);
    });
    connect(&worker_, &comms_ui::MailWorker::Finished, this, &frmSendMail::RunEnded);
}

frmSendMail::~frmSendMail()
{
    // The tick is stored whenever the dialog is destroyed, however it was closed, and Load reads
    // it back as a number.
    if (ckConfirmedOnly_)
        qv::registry::SaveSetting(qv::g().gExeName, kForm, QStringLiteral("ConfirmOnly"), ckConfirmedOnly_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

QWidget* frmSendMail::BuildRange()
{
    auto* box = new QGroupBox(qvui::Text(552), this);
    box->setObjectName(QStringLiteral("fraEnterRange"));
    auto* grid = new QGridLayout(box);
    auto label = [box](const char* name, long text) {
        auto* l = new QLabel(qvui::Text(text), box);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    dtpFromDate_ = new QDateEdit(box);
    dtpFromDate_->setObjectName(QStringLiteral("dtpFromDate"));
    dtpFromDate_->setCalendarPopup(true);
    dtpFromDate_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    dtpToDate_ = new qvui::OptionalDateEdit(QStringLiteral("dtpToDate"), box);
    dtpToDate_->SetOptional(true);
    dbcService_ = new QComboBox(box);
    dbcService_->setObjectName(QStringLiteral("dbcService"));
    dbcService_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    ckConfirmedOnly_ = new QCheckBox(qvui::Text(4666), box);
    ckConfirmedOnly_->setObjectName(QStringLiteral("ckConfirmedOnly"));
    ckConfirmedOnly_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    lblCustomer_ = new QLabel(box);
    lblCustomer_->setObjectName(QStringLiteral("lblCustomer"));
    auto* cmdListCustomer = qvui::TouchButton(QStringLiteral("cmdListCustomer"), qvui::Text(48013), box);
    auto* cmdAllCust = qvui::TouchButton(QStringLiteral("cmdAllCust"), qvui::Text(163), box, qvui::kMinTouch);
    grid->addWidget(label("lbpFrom", 444), 0, 0);
    grid->addWidget(dtpFromDate_, 0, 1);
    grid->addWidget(label("lbpTo", 206), 0, 2);
    grid->addWidget(dtpToDate_, 0, 3);
    grid->addWidget(label("lbpService", 3034), 0, 4);
    grid->addWidget(dbcService_, 0, 5);
    grid->addWidget(label("lbpCustName", 252), 1, 0);
    grid->addWidget(lblCustomer_, 1, 1, 1, 2);
    grid->addWidget(cmdListCustomer, 1, 3);
    grid->addWidget(cmdAllCust, 1, 4);
    grid->addWidget(ckConfirmedOnly_, 1, 5);
    grid->setColumnStretch(5, 1);
    connect(cmdListCustomer, &QPushButton::clicked, this, &frmSendMail::cmdListCustomer_Click);
    connect(cmdAllCust, &QPushButton::clicked, this, &frmSendMail::cmdAllCust_Click);
    // From here on each filter leads to refreshGrid, which ignores calls until Load has set
    // loaded_.
    connect(dtpFromDate_, &QDateEdit::dateChanged, this, [this] { refreshGrid(); });
    connect(dtpToDate_, &qvui::OptionalDateEdit::changed, this, [this] { refreshGrid(); });
    connect(dbcService_, &QComboBox::currentIndexChanged, this, [this] { refreshGrid(); });
    // clicked is sent for a user's click but not for setChecked, unlike the change signals of the
    // filters above.
    connect(ckConfirmedOnly_, &QCheckBox::clicked, this, [this] { refreshGrid(); });
    return box;
}

QWidget* frmSendMail::BuildControl()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("fraControl"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* cmdMailSettings = qvui::TouchButton(QStringLiteral("cmdMailSettings"), qvui::Text(435), box);
    ckInclude_ = new QCheckBox(qvui::Text(553), box);
    ckInclude_->setObjectName(QStringLiteral("ckInclude"));
    ckInclude_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    cmdViewMail_ = qvui::TouchButton(QStringLiteral("cmdViewMail"), qvui::Text(554), box);
    cmdSend_ = qvui::TouchButton(QStringLiteral("cmdSend"), qvui::Text(48000), box);
    cmdStop_ = qvui::TouchButton(QStringLiteral("cmdStop"), qvui::Text(48012), box);
    // Stop is usable only during a run: cmdSend_Click turns it on and RunEnded turns it off.
    cmdStop_->setEnabled(false);
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), qvui::Text(113), box);
    lstStatus_ = new QListWidget(box);
    lstStatus_->setObjectName(QStringLiteral("lstStatus"));
    lstStatus_->setMaximumHeight(120);
    lblProgress_ = new QLabel(box);
    lblProgress_->setObjectName(QStringLiteral("lblProgress"));
    lblTime_ = new QLabel(box);
    lblTime_->setObjectName(QStringLiteral("lblTime"));
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdMailSettings, ckInclude_, cmdViewMail_, cmdSend_, cmdStop_}) buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(cmdExit_);
    grid->addLayout(buttons, 0, 0, 1, 2);
    grid->addWidget(lstStatus_, 1, 0, 1, 2);
    grid->addWidget(lblProgress_, 2, 0);
    grid->addWidget(lblTime_, 2, 1);
    connect(cmdMailSettings, &QPushButton::clicked, this, [] { qv::comms::hooks().ShowSystemSettings(3); });
    connect(cmdViewMail_, &QPushButton::clicked, this, &frmSendMail::cmdViewMail_Click);
    connect(cmdSend_, &QPushButton::clicked, this, &frmSendMail::cmdSend_Click);
    // Only asks the worker to stop. The buttons change back when Finished arrives, not here.
    connect(cmdStop_, &QPushButton::clicked, this, [this] { worker_.Cancel(); });
    connect(cmdExit_, &QPushButton::clicked, this, [this] { reject(); });
    return box;
}

void frmSendMail::Load()
{
    // Must come first, since the window title, the column widths and refreshGrid all use logic_.
    logic_ = std::make_unique<SendMailLogic>(SendMailType);
    allText_ = QStringLiteral(" --") + qvui::Text(163) + QStringLiteral("-- ");
    lblCustomer_->setText(allText_);
    setWindowTitle(qvui::Text(logic_->Notification() ? 656 : 657));
    {
        // Filling the controls would send their change signals. They are blocked here and loaded_
        // is still false, so the list is queried just once, at the end of Load.
        const QSignalBlocker b1(ckConfirmedOnly_), b2(dtpFromDate_), b3(dtpToDate_), b4(dbcService_);
        ckConfirmedOnly_->setChecked(qv::registry::GetNumber(qv::g().gExeName, kForm, QStringLiteral("ConfirmOnly"), 0) != 0);
        fraEnterRange_->setVisible(SendRange);
        dtpFromDate_->setDisplayFormat(qvui::DateEditFormat(qv::g().gDateFormat));
        dtpToDate_->SetDisplayFormat(qv::g().gDateFormat);
        // A caller that gives no valid date gets a list starting today.
        dtpFromDate_->setDate(ApptDate.isValid() ? ApptDate : QDate::currentDate());
        dtpToDate_->SetDate(dtpFromDate_->date());
        dtpToDate_->SetTicked(false); // no end date
        // The item data is the service id that refreshGrid puts into the filter. The entry for all
        // services carries 0.
        dbcService_->addItem(allText_, 0);
        for (const auto& [id, name] : SendMailLogic::ServiceList()) dbcService_->addItem(name, static_cast<qlonglong>(id));
    }
    const QStringList titles = {QString(), qvui::Text(200), qvui::Text(352), qvui::Text(353), qvui::Text(267),
                                qv::rules::GetCustNameLabel(), qvui::Text(4572), qvui::Text(263), qvui::Text(432),
                                qvui::Text(382), qvui::Text(3034), qvui::Text(488)};
    qvui::SetFormatString(hfxg_, titles.join(u'|'));
    qvui::SetColWidth(hfxg_, cId, 0);
    // The status column is given width only when the logic sends notifications.
    if (!logic_->Notification()) qvui::SetColWidth(hfxg_, cMailType, 0);
    // Limits the highlighting to one unbroken block of rows, which cmdSend_Click reads back as
    // ranges.
    hfxg_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    loaded_ = true;
    refreshGrid();
}

void frmSendMail::refreshGrid()
{
    if (!loaded_) return;
    SendFilter f;
    f.bookingId = BookingId;
    f.from = dtpFromDate_->date();
    // Without a ticked end date, f.to keeps its default value.
    if (const auto to = dtpToDate_->Date()) f.to = *to;
    f.custId = custId_;
    f.isMember = isMember_;
    f.serviceItemId = static_cast<long>(dbcService_->currentData().toLongLong());
    f.confirmedOnly = ckConfirmedOnly_->isChecked();
    // A failed query is treated like one without hits: the list is emptied, the buttons go off and
    // the message below appears.
    rows_ = logic_->Select(f).value_or(std::vector<SendListRow>{});
    std::vector<QStringList> cells;
    const QString& dateFormat = qv::g().gDateFormat;
    for (const SendListRow& r : rows_)
        cells.push_back({QString::number(r.bookingId), r.stamp.isValid() ? qv::vb::Format(r.stamp, dateFormat + QStringLiteral(" hh:nn")) : QString(),
                         qv::vb::Format(r.date, dateFormat), qv::vb::Format(r.time, QStringLiteral("hh:mm am/pm")), r.title, r.custName,
                         r.custLastName, r.email, r.emailCc, r.category, r.service, bas_common::GetResvStatusText(r.handleStatus)});
    // Grid row n now shows rows_[n]. CurrentBookingId and cmdSend_Click depend on this, so the
    // grid must not be reordered on its own.
    qvui::SetRows(hfxg_, cells);
    qvui::FitColumns(hfxg_);
    const bool any = !rows_.empty();
    ckInclude_->setEnabled(any);
    cmdViewMail_->setEnabled(any);
    // The filters stay usable during a run, so a refresh must not turn Send back on while the
    // worker is busy.
    cmdSend_->setEnabled(any && !worker_.Running());
    if (!any) qv::ui().ShowMsg(qvui::Text(2083), qv::vbExclamation, qvui::Text(305), 0);
}

long frmSendMail::CurrentBookingId() const
{
    const int row = hfxg_->currentRow();
    // Gives 0 when no row is current or the row lies beyond rows_. The callers take 0 as no
    // booking.
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].bookingId : 0;
}

void frmSendMail::cmdListCustomer_Click()
{
    long id = 0;
    bool member = true;
    // When the search gives no customer, the previous choice and its label stay. The list is read
    // again in both cases.
    if (qv::comms::hooks().SearchCust(id, member)) {
        custId_ = id;
        isMember_ = member;
        lblCustomer_->setText(SendMailLogic::CustomerName(id, member));
    }
    refreshGrid();
}

void frmSendMail::cmdAllCust_Click()
{
    // An id of 0 means no customer was chosen. isMember_ keeps its last value.
    custId_ = 0;
    lblCustomer_->setText(allText_);
    refreshGrid();
}

void frmSendMail::cmdViewMail_Click()
{
    const long id = CurrentBookingId();
    if (!id) return;
    frmEditMail view(this);
    view.MailType = logic_->ViewMailType(id);
    view.Id = id;
    view.exec();
    // A cancelled view leaves the list alone; otherwise it is read again, because the booking's
    // row may have changed.
    if (!view.CancelForm()) refreshGrid();
}

void frmSendMail::cmdSend_Click()
{
    std::vector<long> ids;
    const auto ranges = hfxg_->selectedRanges();
    if (ckInclude_->isChecked() && ranges.isEmpty()) {
        // "Highlighted only" never widens to the whole list: with no block highlighted (a click
        // on the grid's empty space clears it) the block is the row the cursor is on.
        if (const long id = CurrentBookingId()) ids.push_back(id);
    } else if (ckInclude_->isChecked()) {
        for (const auto& r : ranges)
            for (int row = r.topRow(); row <= r.bottomRow(); ++row) ids.push_back(rows_[static_cast<size_t>(row)].bookingId);
        // Puts the ids back into list order, whatever order the ranges came in. The comparison
        // uses the position in rows_ and not the id: with ids 30, 10, 20 in the list, a selection
        // of 20 and 30 is sent as 30, 20. Each comparison searches rows_ from the start.
        std::sort(ids.begin(), ids.end(), [this](long a, long b) {
            auto pos = [this](long id) { return std::find_if(rows_.begin(), rows_.end(), [id](auto& r) { return r.bookingId == id; }); };
            return pos(a) < pos(b);
        });
    } else {
        // With the box unticked the whole list is sent, whatever is highlighted.
        for (const auto& r : rows_) ids.push_back(r.bookingId);
    }
    // Leaves before the busy state is set, since without a run no Finished signal would come to
    // end it.
    if (ids.empty()) return;
    cmdSend_->setEnabled(false);
    cmdStop_->setEnabled(true);
    // The results of the previous run are cleared before the worker starts, so that nothing the
    // new run reports is overwritten.
    failed_ = false;
    counter_ = 0;
    lstStatus_->clear();
    lblTime_->clear();
    setCursor(Qt::BusyCursor);
    const MailSettings settings = MailSettings::Load();
    // The mails are built here, where the database is; the worker only talks to the server.
    auto mails = logic_->Prepare(ids, settings.bcc);
    // Started after the mails are built, so the summary's time covers the run and not the
    // preparation.
    clock_.start();
    // logic_ keeps ownership and must outlive the run, because the posted stamps still use this
    // pointer.
    const SendMailLogic* logic = logic_.get();
    // The mails are moved into the job, which then owns them, and ids is free to end with this
    // function.
    worker_.Start(settings, [this, logic, mails = std::move(mails)](MailSender& sender, const std::atomic<bool>& cancel) {
        SendMailLogic::RunEvents ev;
        ev.mailStarted = [this](int counter) {
            // Widgets may be touched only on the GUI thread, so the job posts this update and does
            // not write the label itself.
            worker_.Post([this, counter] {
                counter_ = counter;
                lblTime_->setText(qvui::Text(2138) + u' ' + QString::number(counter));
            });
        };
        // Each booking is stamped as its own mail is accepted, not at the end of the run. Mails
        // accepted before a stop or a later failure therefore still get their stamp.
        ev.accepted = [this, logic](long id) { worker_.Post([logic, id] { logic->Stamp(id); }); };
        ev.skipped = [this](long id, const QString& problem) {
            worker_.Post([this, id, problem] {
                // A skipped mail counts as a failure for the summary even when the others went
                // out. The status list names its booking id and the problem.
                failed_ = true;
                AddStatus(QString::number(id) + QStringLiteral(": ") + problem);
            });
        };
        SendMailLogic::Run(sender, mails, cancel, ev);
    });
}

void frmSendMail::RunEnded()
{
    // Comes first, so the grid shows the new stamps and the test for the Send button below sees
    // the fresh rows_.
    refreshGrid();
    // After 3 mails in 4500 ms SummaryText gets 3 and 4.5. When something failed, the label keeps
    // the last text it was given.
    if (!failed_) lblTime_->setText(SendMailLogic::SummaryText(counter_, clock_.elapsed() / 1000.0));
    cmdStop_->setEnabled(false);
    // Depends on the rows alone, because the run is over, whereas refreshGrid also asks whether
    // the worker is running.
    cmdSend_->setEnabled(!rows_.empty());
    unsetCursor();
}

void frmSendMail::reject()
{
    // The job uses this dialog and its logic_, so the dialog may not close under it.
    if (worker_.Running()) return; // Stop first; the current mail finishes
    TouchDialog::reject();
}

void frmSendMail::AddStatus(const QString& line)
{
    lstStatus_->addItem(line);
    // Keeps the newest line in view, and the next call removes any highlight from the list.
    lstStatus_->scrollToBottom();
    lstStatus_->clearSelection();
}
