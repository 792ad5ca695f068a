/*
 * Puts the fields of one table record into a shared maintenance frame, which runs the list and the
 * edit mode and calls back here to show, clear, save or delete a record. The frame and the logic
 * work on the same list object, so the frame's current row is also the logic's current record.
 * Values travel from the logic to the widgets in ShowDetail and back in SaveDB. The venue list is
 * loaded before any record is shown, because a record's venue is found in it by id.
 */
#include "floorsetup/ui/frmMntTables.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using qv::floorsetup::MntTablesLogic;
using qv::floorsetup::TableRecord;

namespace {
QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
QComboBox* NewList(const QString& name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    return c;
}
} // namespace

frmMntTables::frmMntTables(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMntTables"));
    setWindowTitle(qvui::Text(4284));
    resize(1000, 700);
    auto* root = new QVBoxLayout(this);
    auto* lbpTitle = NewLabel(QStringLiteral("lbpTitle"), qvui::Text(4284), this);
    lbpTitle->setFont(qvui::TouchFont(20));
    root->addWidget(lbpTitle);
    frame_ = new qvui::MaintenanceFrame(logic_.List(), qvui::MaintenanceFrame::RecordNames(), this);
    frame_->setObjectName(QStringLiteral("fraMaintenance"));
    root->addWidget(frame_, 1);
    connect(frame_, &qvui::MaintenanceFrame::closeRequested, this, [this] { Finish(false); });
    // Needs frame_, as the fields are laid out in the frame's own grid and registered with it.
    BuildFields();

    const QStringList heads = qvui::Text(4255).split(u'|');
    // A heading text with fewer than five parts gives empty headings instead of an index past the
    // end of the list.
    auto head = [&](int i) { return i < heads.size() ? heads[i] : QString(); };
    frame_->SetColumns({{QStringLiteral("id"), head(0), 0},
                        {QStringLiteral("VenueName"), head(1), 1600},
                        {QStringLiteral("TableName"), head(2), 1400},
                        {QStringLiteral("Covers"), head(3), 1000},
                        {QStringLiteral("rec_status"), head(4), 1000}});
    // The frame passes the column's name from SetColumns, so these names must match the ones
    // above. Covers and status are put into display form, and other columns show their value as it
    // is.
    frame_->cellText = [](const QString& column, const qv::Value& v) {
        if (column == QLatin1String("Covers")) return QString::number(MntTablesLogic::ListedCovers(v));
        // Only A counts as active; any other status shows text 319. The status list in the fields
        // uses the same two texts.
        if (column == QLatin1String("rec_status")) return qvui::Text(v.toString() == QLatin1String("A") ? 236 : 319);
        return v.toString();
    };
    // These callbacks capture this and look the widgets up when called, which works because the
    // frame is a child of the form. They have to be in place before Load starts the frame.
    frame_->showRecord = [this] { ShowDetail(); };
    frame_->clearForNew = [this] { ClearDetail(); };
    frame_->save = [this] { return SaveDB(); };
    frame_->focusName = [this] { qvui::MaintenanceFrame::FocusField(txtTableName_); };
    frame_->deleteRecord = [this] { return logic_.Delete(); };
}

void frmMntTables::BuildFields()
{
    QGridLayout* g = frame_->Fields();
    // The label uses row as it stands and the field beside it moves it on, so each pair shares a
    // line. After the notes in row 5 it is 6, an empty row that takes the stretch.
    int row = 0;
    g->addWidget(NewLabel(QStringLiteral("lbpID"), QStringLiteral("ID"), this), row, 0);
    lblId_ = NewLabel(QStringLiteral("lblId"), QString(), this);
    g->addWidget(lblId_, row++, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpVenue"), qvui::Text(3009), this), row, 0);
    cboVenue_ = NewList(QStringLiteral("cboVenue"), this);
    g->addWidget(cboVenue_, row++, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpTableName"), qvui::Text(3748), this), row, 0);
    txtTableName_ = new QLineEdit(this);
    txtTableName_->setObjectName(QStringLiteral("txtTableName"));
    // Limits typing to 10 characters.
    txtTableName_->setMaxLength(10);
    txtTableName_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    g->addWidget(txtTableName_, row++, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpNoCovers"), qvui::Text(4283), this), row, 0);
    cboCovers_ = NewList(QStringLiteral("cboCovers"), this);
    // Number n sits at index n - 1 and is also the item's data; ShowDetail selects by the first,
    // SaveDB reads the second.
    for (int n = 1; n <= MntTablesLogic::kMaxCovers; ++n) cboCovers_->addItem(QString::number(n), n);
    g->addWidget(cboCovers_, row++, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpStatus"), qvui::Text(3199), this), row, 0);
    cboStatus_ = NewList(QStringLiteral("cboStatus"), this);
    // The order matters: index 0 is active and 1 is not, in ShowDetail, ClearDetail and SaveDB
    // alike.
    cboStatus_->addItems({qvui::Text(236), qvui::Text(319)});
    g->addWidget(cboStatus_, row++, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpNotes"), qvui::Text(3262), this), row, 0, Qt::AlignTop);
    txtNotes_ = new QPlainTextEdit(this);
    txtNotes_->setObjectName(QStringLiteral("txtNotes"));
    g->addWidget(txtNotes_, row++, 1);
    g->setRowStretch(row, 1);
    // The list type is spelled out because the pointers differ in class and could not be deduced
    // as one. The ID label is left out, being no input.
    for (QWidget* w : std::initializer_list<QWidget*>{cboVenue_, txtTableName_, cboCovers_, cboStatus_, txtNotes_})
        frame_->AddField(w);
}

void frmMntTables::Load()
{
    // Prepare and the venue fill come before the frame's Load, which may show a record and then
    // needs the venues in the box.
    logic_.Prepare();
    FillVenues();
    if (logic_.Venues().empty()) {
        // Nothing to keep tables of: the screen only offers Close.
        frame_->Refill();
        frame_->SetEditMode(false);
        frame_->NewButton()->setEnabled(false);
        return;
    }
    frame_->Load();
}

void frmMntTables::ShowDetail()
{
    // With no current row there is no record to read, so the fields are emptied as for a new one.
    if (logic_.List().CurrentRow() < 0) {
        ClearDetail();
        return;
    }
    const TableRecord r = logic_.Current();
    lblId_->setText(QString::number(logic_.List().CurrentKey()));
    // The id is cast to the same type FillVenues stores, so that findData compares like with like.
    int venue = cboVenue_->findData(static_cast<long long>(r.venueId));
    // A venue added at another workstation since the screen opened: with the selection left
    // as it was, a save of this table would move it to the venue shown before.
    if (venue < 0 && logic_.LoadVenues()) {
        FillVenues();
        venue = cboVenue_->findData(static_cast<long long>(r.venueId));
    }
    if (venue >= 0) cboVenue_->setCurrentIndex(venue);
    txtTableName_->setText(r.name);
    // Covers start at 1 in the list, so 4 covers select index 3.
    cboCovers_->setCurrentIndex(r.covers - 1);
    txtNotes_->setPlainText(r.notes);
    cboStatus_->setCurrentIndex(r.active ? 0 : 1);
}

void frmMntTables::FillVenues()
{
    // The choice is remembered by venue id, since a refill can shift positions: with venues 3 and
    // 5 and 5 chosen, a refill to 2, 3, 5 moves it from index 1 to 2. If that venue is gone, the
    // first one stays selected, as a combo box selects the first item added after clear.
    const QVariant chosen = cboVenue_->currentData();
    cboVenue_->clear();
    for (const auto& [id, name] : logic_.Venues()) cboVenue_->addItem(name, static_cast<long long>(id));
    const int again = chosen.isValid() ? cboVenue_->findData(chosen) : -1;
    if (again >= 0) cboVenue_->setCurrentIndex(again);
}

// The venue and covers keep their choice, so tables of one venue are entered one after another.
void frmMntTables::ClearDetail()
{
    lblId_->clear();
    txtTableName_->clear();
    txtNotes_->clear();
    // A new table starts as active.
    cboStatus_->setCurrentIndex(0);
}

qv::MaintenanceLogic::SaveOutcome frmMntTables::SaveDB()
{
    TableRecord r;
    // An empty venue box has no current data, which reads as venue 0.
    r.venueId = static_cast<long>(cboVenue_->currentData().toLongLong());
    r.name = txtTableName_->text();
    r.covers = cboCovers_->currentData().toInt();
    r.notes = txtNotes_->toPlainText();
    r.active = cboStatus_->currentIndex() == 0;
    const auto outcome = logic_.Save(r);
    // Both outcomes concern the name, so the cursor goes back there for correction.
    if (outcome == qv::MaintenanceLogic::SaveOutcome::BlankName || outcome == qv::MaintenanceLogic::SaveOutcome::Duplicate)
        qvui::MaintenanceFrame::FocusField(txtTableName_);
    // The venues as now stored, after one was deleted elsewhere.
    if (outcome == qv::MaintenanceLogic::SaveOutcome::Failed) FillVenues();
    // The frame gets the outcome as the logic gave it, for its own handling of the edit.
    return outcome;
}

void frmMntTables::reject()
{
    // QDialog calls reject for Escape and for closing the window. During an edit this first acts
    // as the frame's Cancel, and if the frame is still in edit mode afterwards, the screen stays
    // open with its fields.
    if (frame_->EditMode()) {
        frame_->Cancel();
        if (frame_->EditMode()) return;
    }
    TouchDialog::reject();
}

void ShowMntTables(QWidget* parent)
{
    frmMntTables f(parent);
    f.exec();
}
