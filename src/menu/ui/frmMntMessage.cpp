/*
 * Browsing and editing share one form. RefreshGrid fills the table from logic_, SelectRow picks a
 * row, and ShowDetail reads that row's id back out of the table and loads the message into the
 * right pane. NewMessage and EditMessage unlock the pane and lock the list; SaveDB and CancelEdit
 * reload the list and turn both back, unless logic_ refuses, in which case the input stays open.
 * The flag filling_ silences the table's selection signal while code changes the rows, so the
 * detail is not reloaded halfway through.
 */
#include "menu/ui/frmMntMessage.h"

#include "core/AppState.h"
#include "core/ui/DateEditFormat.h"

#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Sorts by the value behind the text: numbers as numbers, moments in time order.
class SortItem : public QTableWidgetItem {
public:
    // The sort key sits in UserRole beside the shown text, so the display format of a moment has
    // no influence on the order.
    SortItem(const QString& text, const QVariant& key) : QTableWidgetItem(text) { setData(Qt::UserRole, key); }
    bool operator<(const QTableWidgetItem& other) const override
    {
        const QVariant a = data(Qt::UserRole), b = other.data(Qt::UserRole);
        // Ids must compare as numbers: as text, "10" would come before "9". Both keys have to be
        // LongLong for this, which is why RefreshGrid stores the id as qlonglong.
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) return a.toLongLong() < b.toLongLong();
        // Moments arrive here as the text made by qv::ToDbDateTime, so their order is the order of
        // that text.
        return a.toString() < b.toString();
    }
};

} // namespace

frmMntMessage::frmMntMessage(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMntMessage"));
    resize(qvui::Px(9285) * 3 / 2, qvui::Px(6855) * 3 / 2);
    auto* root = new QVBoxLayout(this);

    lbpTitle_ = new QLabel(this);
    lbpTitle_->setObjectName(QStringLiteral("lbpTitle"));
    lbpTitle_->setFont(qvui::TouchFont(24));
    qvui::Colour(lbpTitle_, QColor(0, 0, 128));
    lbpTitle_->setStyleSheet(QStringLiteral("color: white; padding: 4px;"));
    root->addWidget(lbpTitle_);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    // The table starts with one blank row, and RefreshGrid keeps one when there are no messages;
    // such a row has no items in its cells.
    flex_ = new QTableWidget(1, 3, this);
    flex_->setObjectName(QStringLiteral("flex"));
    flex_->setSelectionBehavior(QAbstractItemView::SelectRows);
    flex_->setSelectionMode(QAbstractItemView::SingleSelection);
    flex_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flex_->verticalHeader()->setVisible(false);
    // Sorting runs from the header click alone. Qt's automatic sorting stays off, since it would
    // move rows while RefreshGrid is still filling them cell by cell.
    flex_->horizontalHeader()->setSectionsClickable(true);
    flex_->horizontalHeader()->setSortIndicatorShown(false);
    flex_->setMinimumSize(qvui::Px(3795), qvui::Px(4725));
    left->addWidget(flex_, 1);
    auto* listButtons = new QHBoxLayout;
    cmdNew_ = qvui::TouchButton(QStringLiteral("cmdNew"), QStringLiteral("&New"), this, qvui::kMinTouch * 3 / 2);
    cmdEdit_ = qvui::TouchButton(QStringLiteral("cmdEdit"), QStringLiteral("&Edit"), this, qvui::kMinTouch * 3 / 2);
    cmdDelete_ = qvui::TouchButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), this, qvui::kMinTouch * 3 / 2);
    listButtons->addWidget(cmdNew_);
    listButtons->addWidget(cmdEdit_);
    listButtons->addWidget(cmdDelete_);
    listButtons->addStretch();
    left->addLayout(listButtons);
    body->addLayout(left, 4);

    auto* detail = new QGridLayout;
    auto* lbpID = new QLabel(qvui::Text(13016), this);
    lbpID->setObjectName(QStringLiteral("lbpID"));
    lblId_ = new QLabel(this);
    lblId_->setObjectName(QStringLiteral("lblId"));
    lbpMessageBody_ = new QLabel(this);
    lbpMessageBody_->setObjectName(QStringLiteral("lbpMessageBody"));
    txtMessageBody_ = new QPlainTextEdit(this);
    txtMessageBody_->setObjectName(QStringLiteral("txtMessageBody"));
    txtMessageBody_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    // This gives 11.7 points.
    mono.setPointSizeF(9.75 * 1.2);
    txtMessageBody_->setFont(mono);
    txtMessageBody_->setMinimumSize(qvui::Px(3405), qvui::Px(2655));
    auto makeDate = [this](const char* name) {
        auto* d = new QDateEdit(QDate::currentDate(), this);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        return d;
    };
    auto makeTime = [this](const char* name) {
        auto* t = new QTimeEdit(QTime(0, 0), this);
        t->setObjectName(QString::fromLatin1(name));
        qvui::ShowTimesAsScreens(t, false);
        t->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        return t;
    };
    lbpShowTime_ = new QLabel(this);
    lbpShowTime_->setObjectName(QStringLiteral("lbpShowTime"));
    dtpShowDate_ = makeDate("dtpShowDate");
    dtpShowTime_ = makeTime("dtpShowTime");
    lbpExpireTime_ = new QLabel(this);
    lbpExpireTime_->setObjectName(QStringLiteral("lbpExpireTime"));
    dtpExpireDate_ = makeDate("dtpExpireDate");
    dtpExpireTime_ = makeTime("dtpExpireTime");
    detail->addWidget(lbpID, 0, 0);
    detail->addWidget(lblId_, 0, 1, 1, 2);
    detail->addWidget(lbpMessageBody_, 1, 0, Qt::AlignTop);
    detail->addWidget(txtMessageBody_, 1, 1, 1, 2);
    detail->addWidget(lbpShowTime_, 2, 0);
    detail->addWidget(dtpShowDate_, 2, 1);
    detail->addWidget(dtpShowTime_, 2, 2);
    detail->addWidget(lbpExpireTime_, 3, 0);
    detail->addWidget(dtpExpireDate_, 3, 1);
    detail->addWidget(dtpExpireTime_, 3, 2);
    auto* editButtons = new QHBoxLayout;
    cmdSave_ = qvui::TouchButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    cmdClose_ = qvui::TouchButton(QStringLiteral("cmdClose"), QStringLiteral("&Exit"), this);
    editButtons->addStretch();
    editButtons->addWidget(cmdSave_);
    editButtons->addWidget(cmdCancel_);
    editButtons->addWidget(cmdClose_);
    detail->addLayout(editButtons, 4, 0, 1, 3);
    body->addLayout(detail, 5);
    root->addLayout(body, 1);

    // Each call places its second widget right after its first, so the calls must follow the chain
    // from start to end.
    setTabOrder(flex_, txtMessageBody_);
    setTabOrder(txtMessageBody_, dtpShowDate_);
    setTabOrder(dtpShowDate_, dtpShowTime_);
    setTabOrder(dtpShowTime_, dtpExpireDate_);
    setTabOrder(dtpExpireDate_, dtpExpireTime_);
    setTabOrder(dtpExpireTime_, cmdNew_);
    setTabOrder(cmdNew_, cmdEdit_);
    setTabOrder(cmdEdit_, cmdDelete_);
    setTabOrder(cmdDelete_, cmdSave_);
    setTabOrder(cmdSave_, cmdCancel_);
    setTabOrder(cmdCancel_, cmdClose_);

    // Selection changes made by code are skipped here; SelectRow calls ShowDetail itself once the
    // row is settled.
    connect(flex_, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!filling_) ShowDetail();
    });
    connect(flex_->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmMntMessage::HeaderClicked);
    connect(cmdNew_, &QPushButton::clicked, this, &frmMntMessage::NewMessage);
    connect(cmdEdit_, &QPushButton::clicked, this, &frmMntMessage::EditMessage);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmMntMessage::DeleteMessage);
    connect(cmdSave_, &QPushButton::clicked, this, &frmMntMessage::SaveDB);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmMntMessage::CancelEdit);
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Finish(false); });
}

// The form opens in browse mode. RefreshGrid selects the first row, as no row is current yet, and
// EnableDetail(false) then locks the inputs and frees the close button.
void frmMntMessage::Load()
{
    SetLangCaptions();
    lblId_->clear();
    const QString& fmt = qv::g().gDateFormat;
    // With no format set, the date editors keep Qt's own display format.
    if (!fmt.isEmpty()) {
        dtpShowDate_->setDisplayFormat(qvui::DateEditFormat(fmt));
        dtpExpireDate_->setDisplayFormat(qvui::DateEditFormat(fmt));
    }
    SetColWidths();
    RefreshGrid();
    EnableDetail(false);
}

// Replaces the provisional English button texts given in the constructor.
void frmMntMessage::SetLangCaptions()
{
    setWindowTitle(qvui::Text(4143));
    lbpTitle_->setText(qvui::Text(4143));
    lbpMessageBody_->setText(qvui::Text(4145));
    lbpExpireTime_->setText(qvui::Text(4147));
    lbpShowTime_->setText(qvui::Text(4146));
    cmdCancel_->setText(qvui::Text(3164));
    cmdClose_->setText(qvui::Text(3007));
    cmdDelete_->setText(qvui::Text(3155));
    cmdEdit_->setText(qvui::Text(3154));
    cmdNew_->setText(qvui::Text(3153));
    cmdSave_->setText(qvui::Text(3163));
}

void frmMntMessage::SetColWidths()
{
    flex_->setColumnWidth(0, qvui::Px(500) * 3 / 2);
    flex_->setColumnWidth(1, qvui::Px(1800) * 3 / 2);
    flex_->setColumnWidth(2, qvui::Px(1800) * 3 / 2);
}

// Close takes the opposite state to Save and Cancel, so an open message is left through one of
// those two. The list is not touched: a change of mode needs EnableList with the opposite value as
// well.
void frmMntMessage::EnableDetail(bool on)
{
    // The element type is spelled out because the pointers are of different widget classes and no
    // common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{txtMessageBody_, dtpShowDate_, dtpShowTime_, dtpExpireDate_, dtpExpireTime_,
                                                      cmdSave_, cmdCancel_})
        w->setEnabled(on);
    cmdClose_->setEnabled(!on);
}

// Edit and Delete also need a real row, so hasRows_ must be up to date: after a save or cancel,
// RefreshGrid runs before this.
void frmMntMessage::EnableList(bool on)
{
    cmdNew_->setEnabled(on);
    cmdEdit_->setEnabled(on && hasRows_);
    cmdDelete_->setEnabled(on && hasRows_);
    flex_->setEnabled(on);
}

void frmMntMessage::ClearDetail()
{
    txtMessageBody_->clear();
    lblId_->clear();
    dtpShowDate_->setDate(QDate::currentDate());
    dtpExpireDate_->setDate(QDate::currentDate());
}

// The result has exactly three titles, one for each column: "A|B" becomes A, B and an empty title,
// while "A|B|C|D" loses D.
QStringList frmMntMessage::PlainTitles() const
{
    QStringList titles = qvui::Text(4148).split(u'|');
    while (titles.size() < 3) titles << QString();
    return titles.mid(0, 3);
}

// The id is parsed from the text in column 0, so it stays right after the rows have been sorted.
// The result is 0 when no row is current, the row is the blank one, or the text is no number.
long frmMntMessage::CurrentId() const
{
    const int row = flex_->currentRow();
    if (row < 0 || !flex_->item(row, 0)) return 0;
    bool ok = false;
    const long id = flex_->item(row, 0)->text().toLong(&ok);
    return ok ? id : 0;
}

void frmMntMessage::ShowDetail()
{
    const long id = CurrentId();
    const auto message = logic_.Find(id);
    // An id without a message, such as the 0 from CurrentId, leaves an empty, locked pane. When a
    // message is found the enabled state is left as it is.
    if (!message) {
        ClearDetail();
        EnableDetail(false);
        return;
    }
    lblId_->setText(QString::number(message->id));
    txtMessageBody_->setPlainText(message->body);
    dtpShowDate_->setDate(message->show.date());
    dtpShowTime_->setTime(message->show.time());
    dtpExpireDate_->setDate(message->expire.date());
    dtpExpireTime_->setTime(message->expire.time());
}

// Makes a row current and shows its message. An index outside the table, such as -1, leaves no row
// current, which empties the detail through CurrentId's 0.
void frmMntMessage::SelectRow(int row)
{
    filling_ = true;
    flex_->clearSelection();
    if (row >= 0 && row < flex_->rowCount()) {
        flex_->setCurrentCell(row, 0);
        flex_->selectRow(row);
    } else {
        // Clearing the selection does not clear the current cell, and CurrentId goes by the
        // current cell.
        flex_->setCurrentCell(-1, -1);
    }
    filling_ = false;
    ShowDetail();
}

void frmMntMessage::RefreshGrid()
{
    // Taken before the row count changes, which can move the current row; -1 for no current row
    // becomes 0.
    const int keep = std::max(0, flex_->currentRow());
    const auto rows = logic_.List();
    filling_ = true;
    flex_->clearContents();
    // The rows come back in List's order, so the state of an earlier header click is dropped
    // together with its titles.
    sort_.Reset();
    flex_->setHorizontalHeaderLabels(PlainTitles());
    hasRows_ = !rows.empty();
    flex_->setRowCount(hasRows_ ? static_cast<int>(rows.size()) : 1);
    int r = 0;
    for (const auto& m : rows) {
        flex_->setItem(r, 0, new SortItem(QString::number(m.id), QVariant::fromValue<qlonglong>(m.id)));
        flex_->setItem(r, 1, new SortItem(CommonRoutines::FormatMessageMoment(m.show), qv::ToDbDateTime(m.show)));
        flex_->setItem(r, 2, new SortItem(CommonRoutines::FormatMessageMoment(m.expire), qv::ToDbDateTime(m.expire)));
        ++r;
    }
    filling_ = false;
    cmdNew_->setEnabled(true);
    cmdEdit_->setEnabled(hasRows_);
    cmdDelete_->setEnabled(hasRows_);
    // The position is kept, not the message: with row 4 current and four rows left, min(4, 3)
    // selects row 3. SelectRow clears filling_ when it ends, so it must come after the fill and
    // not inside it.
    SelectRow(hasRows_ ? std::min(keep, flex_->rowCount() - 1) : -1);
    SetColWidths();
}

// Ignored while the list is empty or locked by an open message, since the closing SelectRow would
// wipe the typed text.
void frmMntMessage::HeaderClicked(int column)
{
    if (!hasRows_ || !flex_->isEnabled()) return;
    const bool ascending = sort_.Click(column);
    filling_ = true;
    // The order comes from SortItem's comparison of the keys, not from the shown texts.
    flex_->sortItems(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    flex_->setHorizontalHeaderLabels(sort_.Titles(PlainTitles()));
    filling_ = false;
    // The header line is now current: no message is shown.
    SelectRow(-1);
}

// Date and time come from separate editors and are joined as local time.
QDateTime frmMntMessage::ShowMoment() const { return QDateTime(dtpShowDate_->date(), dtpShowTime_->time()); }
QDateTime frmMntMessage::ExpireMoment() const { return QDateTime(dtpExpireDate_->date(), dtpExpireTime_->time()); }

void frmMntMessage::NewMessage()
{
    logic_.New();
    // The inputs must be enabled before the focus is set, because a disabled widget does not take
    // it. The list is locked last, so the pressed button no longer holds the focus when it is
    // disabled.
    EnableDetail(true);
    ClearDetail();
    txtMessageBody_->setFocus();
    EnableList(false);
}

// The pane already holds the selected message from ShowDetail, so it is unlocked without being
// filled again.
void frmMntMessage::EditMessage()
{
    const long id = CurrentId();
    if (id <= 0) return;
    logic_.Edit(id);
    EnableDetail(true);
    txtMessageBody_->setFocus();
    EnableList(false);
}

void frmMntMessage::SaveDB()
{
    // Read before Save, so that the choice of row below does not depend on what Save does to this
    // state.
    const bool wasNew = logic_.IsNew();
    using R = CommonRoutines::MntMessageLogic::SaveResult;
    const R r = logic_.Save(lbpMessageBody_->text(), txtMessageBody_->toPlainText(), ShowMoment(), ExpireMoment());
    if (r == R::Invalid) {
        if (logic_.LastInvalid() == CommonRoutines::MntMessageLogic::Invalid::ShowDate)
            dtpShowDate_->setFocus();
        else
            txtMessageBody_->setFocus();
        return;
    }
    if (r == R::Failed) return; // reported; the input stays for another try or Cancel
    RefreshGrid();
    // Relies on List returning the new message last; otherwise the row kept by RefreshGrid stays
    // selected.
    if (wasNew) SelectRow(flex_->rowCount() - 1);
    EnableDetail(false);
    EnableList(true);
    flex_->setFocus();
}

// A false result from Cancel keeps the form in edit mode with the text untouched. Otherwise the
// reload puts the stored message back in the pane in place of what was typed.
void frmMntMessage::CancelEdit()
{
    const bool wasNew = logic_.IsNew();
    if (!logic_.Cancel(lbpMessageBody_->text(), txtMessageBody_->toPlainText(), ShowMoment(), ExpireMoment())) {
        // The input stays as typed; the focus goes where it needs mending.
        if (logic_.LastInvalid() == CommonRoutines::MntMessageLogic::Invalid::ShowDate)
            dtpShowDate_->setFocus();
        else if (logic_.LastInvalid() == CommonRoutines::MntMessageLogic::Invalid::Body)
            txtMessageBody_->setFocus();
        return;
    }
    RefreshGrid();
    EnableDetail(false);
    EnableList(true);
    if (wasNew) SelectRow(flex_->rowCount() - 1);
    flex_->setFocus();
    ShowDetail();
}

void frmMntMessage::reject()
{
    // Exit is disabled while a message is open; the close box must not throw the typing away
    // either. It asks as Cancel does and closes only once the form is back in browse mode.
    if (logic_.CurrentMode() == CommonRoutines::MntMessageLogic::Mode::Edit) {
        CancelEdit();
        // CancelEdit returns nothing, so the mode is asked again to learn whether it left the
        // message open.
        if (logic_.CurrentMode() == CommonRoutines::MntMessageLogic::Mode::Edit) return;
    }
    TouchDialog::reject();
}

void frmMntMessage::DeleteMessage()
{
    // After a deletion the same row position is selected again, so the message that moved up into
    // it is shown; if the last row went, the new last one is.
    if (logic_.Delete(CurrentId())) RefreshGrid();
    ShowDetail();
    EnableDetail(false);
}

void ShowMntMessage(QWidget* parent)
{
    {
        // The inner block destroys the form before the broadcast message is read again.
        frmMntMessage f(parent);
        f.exec();
    }
    CommonRoutines::GetBroadcastMessage(qv::g().gCurrentTime);
}
