/*
 * Builds and runs the dialogs that pick a folder, name and make a backup set, restore from one and
 * choose what to purge. Each constructor creates the controls and gives them object names; Load
 * then fills in the texts and starting values, and finds controls that have no member by those
 * names. A caller sets the public fields before Load reads them and collects the answer after
 * Finish, whose argument says whether the dialog was cancelled. Checks and copies are left to the
 * qv::datamaint classes, which get RunCopyWithProgress as the way to run a copy while the window
 * keeps responding.
 */
#include "settings/ui/DataMaintenanceForms.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "core/ui/DateEditFormat.h"
#include "settings/PurgeDataLogic.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <atomic>
#include <thread>

namespace settings_ui {

using qv::datamaint::BackupStep;
using qvui::Text;

namespace {

// The object name is also the key by which the Load methods find labels that have no member. A
// name changed in a constructor has to change in the matching findChild as well, which returns
// null for a name it does not know.
QLabel* NewLabel(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

QLineEdit* NewEdit(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    return e;
}

// OK and Cancel at the bottom right.
QHBoxLayout* OkCancelRow(QPushButton* ok, QPushButton* cancel)
{
    // Made without a parent: the layout that the caller adds the row to takes ownership of it.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    ok->setDefault(true);
    return row;
}

} // namespace

bool RunCopyWithProgress(const qv::datamaint::CopyWork& work, QWidget* parent)
{
    // Both threads use these four, hence the atomics. The plain result is enough for the answer
    // because it is read only after the join.
    std::atomic<int> done{0}, total{0};
    std::atomic<bool> cancel{false}, finished{false};
    bool result = false;
    std::thread worker([&] {
        // This callback runs on the worker thread, so it stores numbers and touches no widget.
        // Returning false asks the work to stop, which means a cancel takes effect at the next
        // progress call and not at once.
        result = work([&](int d, int t) {
            done = d;
            total = t;
            return !cancel.load();
        });
        // Set after result holds the answer. The timer polls this flag, so work that ends before
        // loop.exec() begins is still noticed on the first tick; a quit sent that early would be
        // lost.
        finished = true;
    });
    QProgressDialog bar(Text(49006), Text(3164), 0, 100, parent);
    bar.setObjectName(QStringLiteral("frmCopyProgress"));
    bar.setWindowModality(Qt::ApplicationModal);
    constexpr int kShowAfterMs = 400;
    bar.setMinimumDuration(kShowAfterMs);
    bar.setMinimumSize(420, 160);
    // Cancel only raises the flag. The loop goes on until the work has returned, so the function's
    // result is the work's own answer even after a cancel.
    QObject::connect(&bar, &QProgressDialog::canceled, [&] { cancel = true; });
    QEventLoop loop;
    QTimer tick;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (finished) {
            loop.quit();
            return;
        }
        // The total is 0 until the first progress call, and the division must wait for it. With 30
        // of 120 done the bar stands at 100 * 30 / 120 = 25; the long long factor keeps the
        // product from overflowing an int.
        const int t = total;
        if (t > 0) bar.setValue(static_cast<int>(100LL * done / t));
        // A copy that waits for another workstation moves no page: its bar comes all the same,
        // with the Cancel that stops the wait.
        if (!bar.isVisible() && !cancel && clock.elapsed() >= kShowAfterMs) bar.show();
    });
    tick.start(50);
    loop.exec();
    // The thread holds references to this function's locals, so it has to end before they go out
    // of scope.
    worker.join();
    bar.reset();
    return result;
}

// ---- frmSelDir ----

frmSelDir::frmSelDir(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelDir"));
    setMinimumSize(560, 520);
    auto* box = new QVBoxLayout(this);
    lbpDest_ = NewLabel(QStringLiteral("lbpDest"), this);
    auto* lbpSelDir = NewLabel(QStringLiteral("lbpSelDir"), this);
    lblSelDir_ = NewLabel(QStringLiteral("lblSelDir"), this);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QStringLiteral("/"));
    Dir1_ = new QTreeView(this);
    Dir1_->setObjectName(QStringLiteral("Dir1"));
    Dir1_->setModel(model_);
    // Column 0 is the folder name and stays; the model's further columns, such as size and date,
    // are hidden.
    for (int c = 1; c < model_->columnCount(); ++c) Dir1_->hideColumn(c);
    Dir1_->header()->hide();
    Dir1_->setStyleSheet(QStringLiteral("QTreeView::item { min-height: 40px; }"));
    auto* ok = qvui::TouchButton(QStringLiteral("OKButton"), QStringLiteral("OK"), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("CancelButton"), QString(), this);
    box->addWidget(lbpDest_);
    box->addWidget(Dir1_, 1);
    auto* sel = new QHBoxLayout;
    sel->addWidget(lbpSelDir);
    sel->addWidget(lblSelDir_, 1);
    box->addLayout(sel);
    box->addLayout(OkCancelRow(ok, cancel));
    // setModel creates the selection model, so this connection has to follow it. Setting another
    // model later would replace the selection model and leave the label without updates.
    connect(Dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShowCurrent(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        // The path comes from the model and not from the label, which may be shortened. It is
        // stored on OK only, so after Cancel in a new dialog Path() is empty.
        path_ = model_->filePath(Dir1_->currentIndex());
        Finish(false);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

// A path of 35 characters stays whole; one of 36 becomes its first 35 plus the dots, 38 in all.
// The limit is where cutting starts, not the longest result.
QString frmSelDir::ShortPath(const QString& path) { return path.size() >= 36 ? path.left(35) + QStringLiteral("...") : path; }

void frmSelDir::Load()
{
    setWindowTitle(Text(338));
    lbpDest_->setText(Prompt.isEmpty() ? Text(335) : Prompt);
    findChild<QLabel*>(QStringLiteral("lbpSelDir"))->setText(Text(338));
    findChild<QPushButton*>(QStringLiteral("CancelButton"))->setText(Text(3081));
    // An InitDir that is empty, missing or not a folder falls back to the program's current
    // directory, and absolutePath then turns a relative start into a path the model can look up.
    const QString start = !InitDir.isEmpty() && QFileInfo(InitDir).isDir() ? InitDir : QDir::currentPath();
    const QModelIndex index = model_->index(QDir(start).absolutePath());
    Dir1_->setCurrentIndex(index);
    Dir1_->scrollTo(index);
    Dir1_->expand(index);
    // Selecting the index above already runs ShowCurrent. This line comes after it, so the
    // starting folder shows in full and shortening begins with the next selection.
    lblSelDir_->setText(model_->filePath(index));
}

void frmSelDir::ShowCurrent() { lblSelDir_->setText(ShortPath(model_->filePath(Dir1_->currentIndex()))); }

// ---- frmBkupName ----

frmBkupName::frmBkupName(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmBkupName"));
    setMinimumWidth(560);
    auto* grid = new QGridLayout(this);
    grid->addWidget(NewLabel(QStringLiteral("lbpPrompt"), this), 0, 0, 1, 2);
    grid->addWidget(NewLabel(QStringLiteral("lbpSelFolder"), this), 1, 0);
    lblFolder_ = NewLabel(QStringLiteral("lblFolder"), this);
    grid->addWidget(lblFolder_, 1, 1);
    grid->addWidget(NewLabel(QStringLiteral("lbpFileName"), this), 2, 0);
    txtBackupSetName_ = NewEdit(QStringLiteral("txtBackupSetName"), this);
    grid->addWidget(txtBackupSetName_, 2, 1);
    auto* ok = qvui::TouchButton(QStringLiteral("cmdOk"), QStringLiteral("OK"), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    grid->addLayout(OkCancelRow(ok, cancel), 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    connect(ok, &QPushButton::clicked, this, &frmBkupName::OnOk);
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmBkupName::Load()
{
    setWindowTitle(Text(687));
    findChild<QLabel*>(QStringLiteral("lbpPrompt"))->setText(Text(337));
    findChild<QLabel*>(QStringLiteral("lbpSelFolder"))->setText(Text(338));
    findChild<QLabel*>(QStringLiteral("lbpFileName"))->setText(Text(687));
    findChild<QPushButton*>(QStringLiteral("cmdCancel"))->setText(Text(3164));
    // PathName has to be set before this point; it is shown here and handed to the logic again in
    // OnOk.
    lblFolder_->setText(PathName);
    txtBackupSetName_->setText(qv::datamaint::DefaultSetName(QDate::currentDate()));
    txtBackupSetName_->setFocus();
}

void frmBkupName::OnOk()
{
    // The logic decides and the dialog only follows its step. The lambda makes this dialog the
    // parent of the progress bar.
    qv::datamaint::BkupNameLogic logic(PathName);
    const BackupStep step = logic.Proceed(txtBackupSetName_->text(),
                                          [this](const qv::datamaint::CopyWork& w) { return RunCopyWithProgress(w, this); });
    // Stay keeps the dialog open with the typed name, ready to be changed.
    if (step == BackupStep::Stay) {
        txtBackupSetName_->setFocus();
        return;
    }
    // Every step other than Stay closes the dialog as not cancelled, even when no set was made.
    // The caller therefore has to ask Made() and not rely on the cancel state.
    made_ = step == BackupStep::Made;
    Finish(false);
}

// ---- frmRestoreConfirm ----

frmRestoreConfirm::frmRestoreConfirm(QWidget* parent) : frmSafeConfirm(parent)
{
    setObjectName(QStringLiteral("frmRestoreConfirm"));
    // The base constructor has already built the layout. The cast is unchecked and relies on that
    // layout being a grid; if the base moves to another kind, this has to change with it.
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* row = new QHBoxLayout;
    row->addWidget(NewLabel(QStringLiteral("lbpSource"), this));
    lblBackupSetName_ = NewLabel(QStringLiteral("lblBackupSetName"), this);
    row->addWidget(lblBackupSetName_, 1);
    // rowCount() is the first row after the existing ones: with rows 0 to 2 in use it gives 3.
    // Spanning columnCount() lets the file name use the full width.
    grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount());
}

void frmRestoreConfirm::Load()
{
    SetPrompt(Text(49007));
    frmSafeConfirm::Load();
    // Set after the base class's Load, so this title stands whatever that Load puts there.
    setWindowTitle(Text(653));
    findChild<QLabel*>(QStringLiteral("lbpSource"))->setText(Text(688));
    lblBackupSetName_->setText(qv::datamaint::RestoreLogic::ShortSource(SourceBackupSetName));
    // The label holds a short form, so the tool tip carries the full name of the file about to
    // replace the database.
    lblBackupSetName_->setToolTip(SourceBackupSetName);
}

// ---- frmRestore ----

frmRestore::frmRestore(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmRestore"));
    setMinimumWidth(620);
    auto* grid = new QGridLayout(this);
    grid->addWidget(NewLabel(QStringLiteral("lbpPrompt"), this), 0, 0, 1, 3);
    grid->addWidget(NewLabel(QStringLiteral("lbpBackupsetName"), this), 1, 0);
    txtResSetName_ = NewEdit(QStringLiteral("txtResSetName"), this);
    grid->addWidget(txtResSetName_, 1, 1);
    auto* browse = qvui::TouchButton(QStringLiteral("cmdBrowse"), QString(), this);
    grid->addWidget(browse, 1, 2);
    auto* ok = qvui::TouchButton(QStringLiteral("OKButton"), QStringLiteral("OK"), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("CancelButton"), QString(), this);
    grid->addLayout(OkCancelRow(ok, cancel), 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    connect(browse, &QPushButton::clicked, this, &frmRestore::OnBrowse);
    connect(ok, &QPushButton::clicked, this, &frmRestore::OnOk);
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmRestore::Load()
{
    setWindowTitle(Text(111));
    findChild<QLabel*>(QStringLiteral("lbpPrompt"))->setText(Text(651));
    findChild<QLabel*>(QStringLiteral("lbpBackupsetName"))->setText(Text(688));
    findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->setText(Text(652));
    findChild<QPushButton*>(QStringLiteral("CancelButton"))->setText(Text(3164));
}

void frmRestore::OnBrowse()
{
    const QString file =
        QFileDialog::getOpenFileName(this, Text(111), QString(), QStringLiteral("Dataset name (*.mdb);;All Files(*)"));
    // The file dialog returns an empty string when it is cancelled; a name already typed then
    // stays.
    if (!file.isEmpty()) txtResSetName_->setText(file);
}

void frmRestore::OnOk()
{
    qv::datamaint::RestoreLogic logic;
    const QString source = txtResSetName_->text();
    // Typed and browsed names both pass through this check. A refused one leaves the dialog open,
    // before anything is hidden or confirmed.
    if (!logic.CheckSource(source)) {
        txtResSetName_->setFocus();
        return;
    }
    // This dialog is hidden from here on, so the confirmation and the progress bar take its parent
    // widget as theirs.
    hide();
    frmRestoreConfirm confirm(parentWidget());
    confirm.SourceBackupSetName = source;
    confirm.exec();
    if (!confirm.CancelForm())
        logic.Restore(source, [this](const qv::datamaint::CopyWork& w) { return RunCopyWithProgress(w, parentWidget()); });
    // Passes on whether the confirmation was cancelled, not how the restore went.
    Finish(confirm.CancelForm());
}

// ---- frmPurgeData ----

frmPurgeData::frmPurgeData(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmPurgeData"));
    setMinimumWidth(qvui::Px(5385) + 80);
    auto* box = new QVBoxLayout(this);
    auto* prompt = NewLabel(QStringLiteral("lbpPrompt"), this);
    prompt->setBackgroundRole(QPalette::ToolTipBase);
    prompt->setForegroundRole(QPalette::ToolTipText);
    prompt->setAutoFillBackground(true);
    box->addWidget(prompt);
    auto* dates = new QHBoxLayout;
    dtpFromDate_ = new QDateEdit(this);
    dtpFromDate_->setObjectName(QStringLiteral("dtpFromDate"));
    dtpToDate_ = new QDateEdit(this);
    dtpToDate_->setObjectName(QStringLiteral("dtpToDate"));
    for (QDateEdit* d : {dtpFromDate_, dtpToDate_}) {
        d->setCalendarPopup(true);
        d->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    }
    dates->addWidget(NewLabel(QStringLiteral("lbpFrom"), this));
    dates->addWidget(dtpFromDate_, 1);
    dates->addWidget(NewLabel(QStringLiteral("lbpTo"), this));
    dates->addWidget(dtpToDate_, 1);
    box->addLayout(dates);
    // The index is a box's identity: the texts, ShownBoxes and Ticked() all use it. The order on
    // screen is separate and set by the lists below.
    for (int i = 0; i < 5; ++i) {
        ckPurge_[static_cast<size_t>(i)] = new QCheckBox(this);
        ckPurge_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("ckPurge%1").arg(i));
        ckPurge_[static_cast<size_t>(i)]->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        ckPurge_[static_cast<size_t>(i)]->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));
        ckPurge_[static_cast<size_t>(i)]->setChecked(true);
    }
    for (int i : {0, 3, 1, 2, 4}) box->addWidget(ckPurge_[static_cast<size_t>(i)]);
    auto* ok = qvui::TouchButton(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    box->addLayout(OkCancelRow(ok, cancel));
    // Focus runs Cancel, OK, the two dates, then the boxes. The list in the loop below repeats the
    // order in which the boxes were laid out, 0, 3, 1, 2, 4; change both together or Tab will jump
    // about.
    setTabOrder(cancel, ok);
    setTabOrder(ok, dtpFromDate_);
    setTabOrder(dtpFromDate_, dtpToDate_);
    QWidget* previous = dtpToDate_;
    for (int i : {0, 3, 1, 2, 4}) {
        setTabOrder(previous, ckPurge_[static_cast<size_t>(i)]);
        previous = ckPurge_[static_cast<size_t>(i)];
    }
    connect(ok, &QPushButton::clicked, this, &frmPurgeData::OnOk);
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmPurgeData::Load()
{
    findChild<QLabel*>(QStringLiteral("lbpPrompt"))->setText(Text(443));
    findChild<QLabel*>(QStringLiteral("lbpFrom"))->setText(Text(444));
    findChild<QLabel*>(QStringLiteral("lbpTo"))->setText(Text(206));
    findChild<QPushButton*>(QStringLiteral("cmdCancel"))->setText(Text(3164));
    const long texts[5] = {3913, 3912, 4187, 3340, 4511};
    const auto shown = qv::datamaint::PurgeDataLogic::ShownBoxes(qv::g().gSystemType);
    for (size_t i = 0; i < 5; ++i) {
        ckPurge_[i]->setText(Text(texts[i]));
        ckPurge_[i]->setVisible(shown[i]);
        // Boxes start ticked, so one hidden for this system type has to be cleared.
        if (!shown[i]) ckPurge_[i]->setChecked(false);
    }
    const QString format = qvui::DateEditFormat(qv::g().gDateFormat);
    const QDate today = QDate::currentDate();
    dtpFromDate_->setDisplayFormat(format);
    dtpToDate_->setDisplayFormat(format);
    // A default QDate is invalid, so a caller that sets no range gets today in both boxes.
    dtpFromDate_->setDate(FromDate.isValid() ? FromDate : today);
    dtpToDate_->setDate(toDate.isValid() ? toDate : today);
}

std::array<bool, 5> frmPurgeData::Ticked() const
{
    std::array<bool, 5> out{};
    const auto shown = qv::datamaint::PurgeDataLogic::ShownBoxes(qv::g().gSystemType);
    // Asks for the shown boxes again instead of relying on Load having cleared the hidden ones. A
    // box with shown false and a tick still gives false.
    for (size_t i = 0; i < 5; ++i) out[i] = shown[i] && ckPurge_[i]->isChecked();
    return out;
}

void frmPurgeData::OnOk()
{
    // The result is 0 when the choice is accepted, otherwise the number of the text that explains
    // the refusal.
    const long refusal =
        qv::datamaint::PurgeDataLogic::Check(dtpFromDate_->date(), dtpToDate_->date(), Ticked(), qv::g().gSystemType);
    // This refusal has its own title and sends the user back to the first date; the others show
    // their text and leave the focus alone.
    if (refusal == 2006) {
        qv::ui().ShowMsg(Text(2006), qv::vbExclamation, Text(2074), 0);
        dtpFromDate_->setFocus();
        return;
    }
    if (refusal != 0) {
        qv::ui().ShowMsg(Text(refusal), qv::vbExclamation, QString(), 0);
        return;
    }
    // The public dates change only once the check has passed, so Cancel or a refusal leaves the
    // caller's values as they were.
    FromDate = dtpFromDate_->date();
    toDate = dtpToDate_->date();
    Finish(false);
}

} // namespace settings_ui
