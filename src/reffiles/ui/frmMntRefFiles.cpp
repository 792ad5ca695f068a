/*
 * Builds a tabbed editor in which tab 0 is a hand-made form for one business record and each
 * descriptor from reffiles::Pages() becomes a further tab. On a code tab the MaintenanceFrame
 * drives the work through callbacks: records go from the page's RefPageLogic through PutRecord
 * into the boxes, and ReadRecord collects them again for saving. The constructor builds the
 * widgets and Load fills them. The code pages save through their frame's callback, while the
 * business record is written in CloseClicked, provided LoadBusiness could read it.
 */
#include "reffiles/ui/frmMntRefFiles.h"

#include "core/AppState.h"
#include "core/ui/MaintenanceFrame.h"
#include "reffiles/BusinessInfoLogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using reffiles::FieldDesc;
using reffiles::FieldKind;
using reffiles::RefRecord;

// Ties one page's logic to the widgets made for it. The callbacks set in BuildCodePage capture a
// Page by reference, so its address must stay fixed; pages_ therefore holds pointers, which can
// move as the vector grows while the Page itself stays put.
struct frmMntRefFiles::Page {
    explicit Page(const reffiles::PageDesc& d) : logic(d) {}
    reffiles::RefPageLogic logic;
    qvui::MaintenanceFrame* frame = nullptr;
    QLineEdit* name = nullptr;
    QCheckBox* active = nullptr;
    // PutRecord and ReadRecord cast these pointers back by FieldKind without a check, so the
    // widget class made for a kind in BuildCodePage must agree with both casts.
    QHash<QString, QWidget*> further; // by column
    QRadioButton* lang2 = nullptr;    // the kitchen's second language
};

namespace {

// A phone field takes the phone format as its entry mask while it has the focus and keeps the
// text as shown once left, or nothing when nothing was typed into the mask.
class PhoneMask : public QObject {
public:
    using QObject::QObject;
    // Works in either state of the box: without a mask the text is taken as it is, with one the
    // displayed text goes through StoredPhone. Callers need not know whether the box still has the
    // focus.
    static QString Text(const QLineEdit* e)
    {
        return e->inputMask().isEmpty() ? e->text()
                                        : reffiles::BusinessInfoLogic::StoredPhone(e->displayText(), qv::g().gPhoneNoFormat);
    }

protected:
    // The format is looked up at each event, and an empty one turns the masking off, leaving a
    // plain text box.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* edit = qobject_cast<QLineEdit*>(o);
        const QString format = qv::g().gPhoneNoFormat;
        if (edit && !format.isEmpty() && e->type() == QEvent::FocusIn) {
            // The text is picked up before the mask goes on and set again afterwards, so that it
            // is laid into the mask's positions.
            const QString text = edit->text();
            edit->setInputMask(reffiles::BusinessInfoLogic::InputMask(format));
            edit->setText(text);
            edit->selectAll();
        } else if (edit && !format.isEmpty() && e->type() == QEvent::FocusOut) {
            // This must come before the mask is removed, because Text() applies the phone format
            // only while a mask is set.
            const QString text = Text(edit);
            edit->setInputMask(QString());
            edit->setText(text);
        }
        // Returning false lets the line edit handle the focus event itself; true would swallow it,
        // and the caret and focus handling with it.
        return false;
    }
};

// Like the other helpers here, this sets the object name, by which Qt's findChild and style sheet
// selectors can reach the widget.
QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit* NewLine(const QString& name, int maxLength, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    // A maxLength of 0 means that no limit is set here.
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QPlainTextEdit* NewText(const QString& name, int maxLength, QWidget* parent)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setMinimumHeight(qvui::kMinTouch * 3 / 2);
    // QPlainTextEdit has no length limit of its own, so the text is cut after the change. With a
    // limit of 50, a paste that makes 60 characters is cut to 50; setPlainText fires textChanged
    // again, and that nested call finds 50 and returns, which ends the recursion. The caret is
    // moved to the end because setPlainText puts it at the start.
    if (maxLength > 0)
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, maxLength] {
            const QString t = e->toPlainText();
            if (t.size() <= maxLength) return;
            e->setPlainText(t.left(maxLength));
            e->moveCursor(QTextCursor::End);
        });
    return e;
}

QCheckBox* NewCheck(const QString& name, const QString& text, QWidget* parent)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    c->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));
    return c;
}

// The status legend: what the letters of the status column mean.
QString Legend()
{
    return qvui::Text(3256) + QStringLiteral(":\nA-") + qvui::Text(3095) + QStringLiteral("\nI- ") + qvui::Text(3258);
}

// An empty list hides the field in no system type.
bool HiddenHere(const std::vector<long>& types)
{
    return std::find(types.begin(), types.end(), qv::g().gSystemType) != types.end();
}

} // namespace

frmMntRefFiles::frmMntRefFiles(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMntRefFiles"));
    setWindowTitle(qvui::Text(124));
    resize(1000, 720);
    auto* root = new QVBoxLayout(this);
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->setUsesScrollButtons(true);
    SSTab1_->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 40px; padding: 0 10px; }"));
    root->addWidget(SSTab1_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* cmdClose = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(243), this);
    bottom->addWidget(cmdClose);
    root->addLayout(bottom);
    connect(cmdClose, &QPushButton::clicked, this, &frmMntRefFiles::CloseClicked);

    SSTab1_->addTab(BuildBusinessPage(), qvui::Text(457));
    // The business page was added first, so the code pages take the tab indexes from 1 on in the
    // order of Pages(). LockOtherTabs compares a descriptor's tab with these indexes, so the order
    // of Pages() and the tab numbers must agree.
    for (const reffiles::PageDesc& d : reffiles::Pages()) {
        pages_.push_back(std::make_unique<Page>(d));
        Page& p = *pages_.back();
        // The reservation type uses its own caption where the descriptor has one; 0 there falls
        // back to the common text.
        const long tabText =
            qv::g().gSystemType == reffiles::kReservation && d.tabTextReservation ? d.tabTextReservation : d.tabText;
        SSTab1_->addTab(BuildCodePage(p), qvui::Text(tabText));
    }
}

// Defined here and not in the header, because unique_ptr needs the complete Page type to delete
// it.
frmMntRefFiles::~frmMntRefFiles() = default;

// The number is just remembered. Load uses it both to make the tab visible and to select it, so it
// must be set before Load runs.
void frmMntRefFiles::SetCurrentPage(int tab) { forcedTab_ = tab; }

QWidget* frmMntRefFiles::BuildBusinessPage()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    lbpBusinessName_ = NewLabel(QStringLiteral("lbpBusinessName"), qvui::Text(575), w);
    txtCompanyName_ = NewLine(QStringLiteral("txtCompanyName"), 50, w);
    medContactPhone_ = NewLine(QStringLiteral("medContactPhone"), 0, w);
    medContactPhone2_ = NewLine(QStringLiteral("medContactPhone2"), 0, w);
    medFax_ = NewLine(QStringLiteral("medFax"), 0, w);
    txtAddress_ = NewText(QStringLiteral("txtAddress"), 0, w);
    txtShippingAddress_ = NewText(QStringLiteral("txtShippingAddress"), 0, w);
    lbpShippingAddress_ = NewLabel(QStringLiteral("lbpShippingAddress"), qvui::Text(4499), w);
    // One filter serves all three phone boxes, as it keeps no state and works on the box that sent
    // the event. Being a child of the page, it is deleted along with it.
    auto* mask = new PhoneMask(w);
    for (QLineEdit* e : {medContactPhone_, medContactPhone2_, medFax_}) e->installEventFilter(mask);
    g->addWidget(lbpBusinessName_, 0, 0);
    g->addWidget(txtCompanyName_, 0, 1, 1, 2);
    g->addWidget(NewLabel(QStringLiteral("lbpContactPhone"), qvui::Text(265), w), 1, 0);
    g->addWidget(medContactPhone_, 1, 1);
    g->addWidget(medContactPhone2_, 1, 2);
    g->addWidget(NewLabel(QStringLiteral("lbpFax"), qvui::Text(529), w), 2, 0);
    g->addWidget(medFax_, 2, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpAddress"), qvui::Text(266), w), 3, 0, Qt::AlignTop);
    g->addWidget(txtAddress_, 3, 1, 1, 2);
    g->addWidget(lbpShippingAddress_, 4, 0, Qt::AlignTop);
    g->addWidget(txtShippingAddress_, 4, 1, 1, 2);
    g->setRowStretch(5, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    // Kept and written back, but not shown, in the reservation type.
    const bool reservation = qv::g().gSystemType == reffiles::kReservation;
    lbpShippingAddress_->setVisible(!reservation);
    txtShippingAddress_->setVisible(!reservation);
    return w;
}

// Lays out the name, the descriptor's further fields, the active box and, if asked for, the status
// legend, with row counting the grid lines used. Then it sets the list columns and the callbacks
// through which the frame shows, clears, saves and deletes.
QWidget* frmMntRefFiles::BuildCodePage(Page& p)
{
    const reffiles::PageDesc& d = p.logic.Desc();
    auto* frame = new qvui::MaintenanceFrame(p.logic.List(), {d.grid, d.newButton, d.updateButton, d.deleteButton}, this);
    p.frame = frame;
    QGridLayout* g = frame->Fields();
    int row = 0;
    g->addWidget(NewLabel(d.nameLabel, p.logic.NameCaption(qv::g().gSystemType), frame), row, 0);
    p.name = NewLine(d.nameField, d.nameMaxLength, frame);
    g->addWidget(p.name, row++, 1);
    frame->AddField(p.name);
    for (const FieldDesc& f : d.further) {
        const QString caption = f.labelText ? qvui::Text(f.labelText) + f.labelTail : QString();
        QWidget* field = nullptr;
        switch (f.kind) {
        case FieldKind::Text: field = NewLine(f.control, f.maxLength, frame); break;
        case FieldKind::MultiLine: field = NewText(f.control, f.maxLength, frame); break;
        case FieldKind::Check: field = NewCheck(f.control, caption, frame); break;
        case FieldKind::ServeSequence: {
            auto* c = new QComboBox(frame);
            c->setObjectName(f.control);
            c->setMinimumHeight(qvui::kMinTouch * 3 / 4);
            for (int n = 1; n <= 9; ++n) c->addItem(QString::number(n), n);
            field = c;
            break;
        }
        case FieldKind::LangOption: {
            auto* box = new QGroupBox(caption, frame);
            box->setObjectName(f.label);
            auto* h = new QHBoxLayout(box);
            auto* one = new QRadioButton(qvui::Text(4784), box);
            one->setObjectName(f.control + QStringLiteral("0"));
            p.lang2 = new QRadioButton(qvui::Text(4785), box);
            p.lang2->setObjectName(f.control + QStringLiteral("1"));
            for (QRadioButton* r : {one, p.lang2}) {
                r->setMinimumHeight(qvui::kMinTouch * 3 / 4);
                h->addWidget(r);
                frame->AddField(r);
            }
            g->addWidget(box, row++, 0, 1, 2);
            // The first button stands for the column: checked means 1, otherwise the value is 2.
            // The group box has already been placed and carries the caption, so continue skips the
            // common placement below, where field would still be null.
            p.further[f.column] = one;
            continue;
        }
        }
        p.further[f.column] = field;
        frame->AddField(field);
        // A check box shows its caption itself, so it gets no label in column 0.
        if (f.kind == FieldKind::Check) {
            g->addWidget(field, row++, 1);
        } else {
            g->addWidget(NewLabel(f.label, caption, frame), row, 0, f.kind == FieldKind::MultiLine ? Qt::AlignTop : Qt::Alignment());
            g->addWidget(field, row++, 1);
        }
        field->setVisible(!HiddenHere(f.hiddenIn));
    }
    // The void-reason page's box keeps its fixed caption in every language.
    p.active = NewCheck(d.activeBox, d.tab == 4 ? QStringLiteral("Active") : qvui::Text(3095), frame);
    g->addWidget(p.active, row++, 1);
    frame->AddField(p.active);
    if (d.statusLegend) g->addWidget(NewLabel(QStringLiteral("lbl") + d.grid.mid(2) + QStringLiteral("Prompt"), Legend(), frame), row++, 1);
    g->setColumnStretch(1, 1);

    // The id and the fields hidden in this system type stay in the column list with a width of 0,
    // so the set of columns is the same for every type.
    std::vector<qvui::MaintenanceFrame::Column> cols{{QStringLiteral("id"), QStringLiteral("id"), 0},
                                                     {d.nameColumn, qvui::Text(d.gridNameText), d.nameTwips}};
    for (const FieldDesc& f : d.further)
        cols.push_back({f.column, qvui::Text(f.gridText), HiddenHere(f.hiddenIn) ? 0 : f.gridTwips});
    cols.push_back({QStringLiteral("rec_status"), qvui::Text(3256), d.statusTwips});
    frame->SetColumns(cols);
    frame->cellText = [&d](const QString& column, const qv::Value& v) { return reffiles::CellText(d, column, v); };
    frame->showRecord = [this, &p] { ShowRecord(p); };
    // ForNew receives what is on the screen, and the record it returns fills the boxes for the new
    // entry.
    frame->clearForNew = [this, &p] {
        PutRecord(p, p.logic.ForNew(ReadRecord(p)));
    };
    frame->save = [this, &p] { return p.logic.Save(ReadRecord(p)); };
    frame->deleteRecord = [&p] { return p.logic.Delete(); };
    frame->focusName = [&p] {
        p.name->setFocus();
        p.name->selectAll();
    };
    const int tab = d.tab;
    connect(frame, &qvui::MaintenanceFrame::editModeChanged, this, [this, tab](bool edit) { LockOtherTabs(tab, edit); });
    return frame;
}

// Without a current row, as in an empty list, the boxes are emptied and the active box is cleared,
// and the logic is not asked for a record.
void frmMntRefFiles::ShowRecord(Page& p)
{
    if (p.logic.List().CurrentRow() < 0) {
        PutRecord(p, RefRecord{QString(), false, {}});
        return;
    }
    PutRecord(p, p.logic.Current());
}

// The counterpart of ReadRecord. A new FieldKind needs a case in both switches and in
// BuildCodePage, or its value is lost on the way.
void frmMntRefFiles::PutRecord(Page& p, const RefRecord& r)
{
    p.name->setText(r.name);
    p.active->setChecked(r.active);
    for (const FieldDesc& f : p.logic.Desc().further) {
        QWidget* w = p.further.value(f.column);
        const qv::Value v = r.values.value(f.column);
        switch (f.kind) {
        case FieldKind::Text: static_cast<QLineEdit*>(w)->setText(v.toString()); break;
        case FieldKind::MultiLine: static_cast<QPlainTextEdit*>(w)->setPlainText(v.toString()); break;
        case FieldKind::Check: static_cast<QCheckBox*>(w)->setChecked(v.toBool()); break;
        case FieldKind::LangOption:
            // Qt does not let the checked button of an exclusive group be unchecked directly, so
            // for a value of 2 it is the second call, checking lang2, that flips the pair.
            // Anything but 1 selects the second button: a stored 0 is shown there and read back as
            // 2.
            static_cast<QRadioButton*>(w)->setChecked(v.toInt() == 1);
            p.lang2->setChecked(v.toInt() != 1);
            break;
        case FieldKind::ServeSequence: {
            auto* c = static_cast<QComboBox*>(w);
            c->setCurrentIndex(c->findData(static_cast<int>(v.toInt()))); // none for a value outside 1 to 9
            break;
        }
        }
    }
}

// Reads hidden fields as well, so a value that the system type does not show still goes back to
// the logic.
RefRecord frmMntRefFiles::ReadRecord(const Page& p) const
{
    RefRecord r;
    r.name = p.name->text();
    r.active = p.active->isChecked();
    for (const FieldDesc& f : p.logic.Desc().further) {
        QWidget* w = p.further.value(f.column);
        switch (f.kind) {
        case FieldKind::Text: r.values[f.column] = static_cast<QLineEdit*>(w)->text(); break;
        case FieldKind::MultiLine: r.values[f.column] = static_cast<QPlainTextEdit*>(w)->toPlainText(); break;
        case FieldKind::Check: r.values[f.column] = static_cast<QCheckBox*>(w)->isChecked(); break;
        case FieldKind::LangOption: r.values[f.column] = static_cast<QRadioButton*>(w)->isChecked() ? 1 : 2; break;
        // With no line selected currentData() is an invalid QVariant, which reads as 0.
        case FieldKind::ServeSequence: r.values[f.column] = static_cast<QComboBox*>(w)->currentData().toInt(); break;
        }
    }
    return r;
}

// While page 3 is being edited, tab 3 alone stays enabled; when editing ends, edit is false and
// every tab is enabled again.
void frmMntRefFiles::LockOtherTabs(int tab, bool edit)
{
    for (int i = 0; i < SSTab1_->count(); ++i) SSTab1_->setTabEnabled(i, i == tab || !edit);
}

void frmMntRefFiles::Load()
{
    const long type = qv::g().gSystemType;
    for (auto& p : pages_) {
        // The logic loads first, since Refill shows the list that the logic holds.
        p->logic.Load(type);
        p->frame->Refill();
    }
    LoadBusiness();
    for (int tab = 0; tab < SSTab1_->count(); ++tab)
        SSTab1_->setTabVisible(tab, reffiles::PageVisible(tab, type) || tab == forcedTab_);
    // The default of -1, 0 itself and a number past the last tab all lead to the business page.
    SSTab1_->setCurrentIndex(forcedTab_ > 0 && forcedTab_ < SSTab1_->count() ? forcedTab_ : 0);
}

// If the read fails the boxes are disabled and businessRead_ stays false, which makes CloseClicked
// leave without saving.
void frmMntRefFiles::LoadBusiness()
{
    reffiles::BusinessInfo info;
    // A record that could not be read is not shown empty to be stored over the real one.
    businessRead_ = reffiles::BusinessInfoLogic::Load(info);
    // Taken anew at every load, so after a conflict the next Close compares with the newer record.
    businessOpened_ = info;
    // The element type is spelled out because the pointers are of different widget classes and
    // could not be deduced to one type.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCompanyName_, medContactPhone_, medContactPhone2_, medFax_, txtAddress_,
                                                      txtShippingAddress_})
        w->setEnabled(businessRead_);
    txtCompanyName_->setText(info.name);
    medContactPhone_->setText(info.phone1);
    medContactPhone2_->setText(info.phone2);
    medFax_->setText(info.fax);
    txtAddress_->setPlainText(info.address);
    txtShippingAddress_->setPlainText(info.shippingAddress);
}

void frmMntRefFiles::CloseClicked()
{
    if (!businessRead_) {
        Finish(false);
        return;
    }
    // The phone boxes are read through PhoneMask::Text, as one of them may still have its mask on
    // when Close is triggered.
    const reffiles::BusinessInfo info{txtCompanyName_->text(),  PhoneMask::Text(medContactPhone_),
                                      PhoneMask::Text(medContactPhone2_), PhoneMask::Text(medFax_),
                                      txtAddress_->toPlainText(), txtShippingAddress_->toPlainText()};
    // Tells a conflict with another change from the other failures. On a conflict LoadBusiness
    // replaces the typed text and renews businessOpened_; otherwise the boxes are left alone. Both
    // cases return to the business page with the dialog open.
    bool changedElsewhere = false;
    if (!reffiles::BusinessInfoLogic::Save(info, lbpBusinessName_->text(), &businessOpened_, &changedElsewhere)) {
        // The record as now stored, for the user to enter the changes again.
        if (changedElsewhere) LoadBusiness();
        // Refused or failed: the editor stays open with what was typed.
        SSTab1_->setCurrentIndex(0);
        txtCompanyName_->setFocus();
        return;
    }
    Finish(false);
}

void ShowMntRefFiles(int tab, QWidget* parent)
{
    // The dialog lives on the stack, and exec() returns when it is closed, so the pages and their
    // logic last for this one call.
    frmMntRefFiles f(parent);
    f.SetCurrentPage(tab);
    f.exec();
}
