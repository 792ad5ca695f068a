/*
 * Edits one meal period: its name, dates, options and the opening hours of seven days. The
 * constructor builds the fields and fills the time lists from the business hours; Load then shows
 * the stored period or the values for a new one. Show and Entry are counterparts, one writing a
 * record into the fields and the other reading it back, and a field added to one belongs in the
 * other. Save sends the entry with the row as last read, and closes, points to the refused field,
 * or shows the period again when it was changed elsewhere.
 */
#include "menuitems/ui/frmMntItem.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/OptionalDateEdit.h"
#include "menuitems/ui/ScreenParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace menuitems_ui;

namespace {
// The indicator is enlarged to 32 pixels so that it can be hit by a finger.
QCheckBox* NewCheck(const QString& name, const QString& text, QWidget* parent)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setMinimumHeight(40);
    c->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));
    return c;
}
} // namespace

frmMntItem::frmMntItem(long periodId, long serviceId, QWidget* parent)
    : TouchDialog(parent), periodId_(periodId), serviceId_(serviceId)
{
    setObjectName(QStringLiteral("frmMntItem"));
    setWindowTitle(qvui::Text(3184));
    resize(1010, 740);
    const qv::AppState& s = qv::g();
    // Quarter-hour times between the business start and end. They must be ready before the day
    // rows are built, since each row's two lists are filled from them, and Load needs them for a
    // new period.
    times_ = modMealPeriod::QuarterHourTimes(s.gBusinessStartTime.time(), s.gBusinessEndTime.time());
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    root->addLayout(g);
    int row = 0;
    g->addWidget(NewLabel(QStringLiteral("lbpServiceItem"), qvui::Text(3034), this), row, 0);
    name_ = NewEdit(QStringLiteral("txtServiceItem"), 40, this);
    g->addWidget(name_, row, 1);
    category_ = NewLabel(QStringLiteral("lblCategoryName"), QStringLiteral("--"), this);
    g->addWidget(category_, row, 2, 1, 2);
    ++row;
    g->addWidget(NewLabel(QStringLiteral("lbpItemDesc"), qvui::Text(467), this), row, 0);
    desc_ = NewEdit(QStringLiteral("txtItemDesc"), 500, this);
    g->addWidget(desc_, row, 1, 1, 3);
    ++row;
    auto* lbpDuration = NewLabel(QStringLiteral("lbpDuration"), qvui::Text(3944), this);
    g->addWidget(lbpDuration, row, 0);
    duration_ = NewEdit(QStringLiteral("txtDuration"), 4, this);
    g->addWidget(duration_, row, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpStatus"), qvui::Text(123), this), row, 2);
    status_ = NewStatusList(QStringLiteral("cboStatus"), this);
    g->addWidget(status_, row, 3);
    ++row;
    g->addWidget(NewLabel(QStringLiteral("lbpEffectiveFrom"), qvui::Text(476), this), row, 0);
    from_ = new qvui::OptionalDateEdit(QStringLiteral("dtpEffectiveFrom"), this);
    to_ = new qvui::OptionalDateEdit(QStringLiteral("dtpEffectiveTo"), this);
    // Both dates start at today but unticked, so a period has no limits until the user ticks one.
    for (auto* d : {from_, to_}) {
        d->SetOptional(true);
        d->SetDisplayFormat(s.gDateFormat);
        d->SetDate(bas_common::GetCurrentTime().date());
        d->SetTicked(false);
    }
    g->addWidget(from_, row, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpEffectiveTo"), qvui::Text(206), this), row, 2);
    g->addWidget(to_, row, 3);
    ++row;
    ibook_ = NewCheck(QStringLiteral("chkIBook"), qvui::Text(480), this);
    upload_ = NewCheck(QStringLiteral("chkUpload2HP"), qvui::Text(276), this);
    g->addWidget(ibook_, row, 0, 1, 2);
    g->addWidget(upload_, row, 2, 1, 2);
    ++row;
    auto* lbpFormula = NewLabel(QStringLiteral("lbpExtraFormula"), qvui::Text(3185), this);
    g->addWidget(lbpFormula, row, 0);
    formula_ = NewList(QStringLiteral("cboExtraFormula"), this);
    // The empty entry with key 0 means no formula; Show relies on its being at position 0.
    formula_->addItem(QString(), QVariant::fromValue(qlonglong(0)));
    const qv::Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id, FormulaName FROM P_Formula ORDER BY FormulaName"), {}, objectName(),
                                  QStringLiteral("Initcombo"));
    for (const auto& r : rs.Rows()) formula_->addItem(r[1].toString(), QVariant::fromValue(static_cast<qlonglong>(r[0].toInt())));
    g->addWidget(formula_, row, 1);
    ++row;
    auto* lbl1 = NewLabel(QStringLiteral("lblUserfield1"), s.gUdfSvri1, this);
    auto* lbl2 = NewLabel(QStringLiteral("lblUserfield2"), s.gUdfSvri2, this);
    user1_ = NewEdit(QStringLiteral("txtUserfield1"), 50, this);
    user2_ = NewEdit(QStringLiteral("txtUserfield2"), 50, this);
    g->addWidget(lbl1, row, 0);
    g->addWidget(user1_, row, 1);
    g->addWidget(lbl2, row, 2);
    g->addWidget(user2_, row, 3);
    // A user field without a caption in the settings is hidden together with its label. Hidden
    // fields, here and below, are still filled by Show and read by Entry, so their stored values
    // go along with a save.
    for (auto [l, e] : {std::pair{lbl1, user1_}, std::pair{lbl2, user2_}}) {
        l->setVisible(!l->text().isEmpty());
        e->setVisible(!l->text().isEmpty());
    }
    // What a system type does not use is not shown.
    ibook_->setVisible(s.gSystemType != 1);
    upload_->setVisible(s.gSystemType != 1);
    lbpDuration->setVisible(s.gSystemType != 1);
    duration_->setVisible(s.gSystemType != 1);
    lbpFormula->setVisible(s.gSystemType != 2);
    formula_->setVisible(s.gSystemType != 2);

    auto* hours = new QGroupBox(qvui::Text(588), this);
    hours->setObjectName(QStringLiteral("fraSetWkHours"));
    auto* h = new QGridLayout(hours);
    h->addWidget(NewLabel(QStringLiteral("lbpFrom"), qvui::Text(444), hours), 0, 1);
    h->addWidget(NewLabel(QStringLiteral("lbpTo"), qvui::Text(206), hours), 0, 2);
    h->addWidget(NewLabel(QStringLiteral("lbpNextDay"), qvui::Text(4034), hours), 0, 3);
    h->addWidget(NewLabel(QStringLiteral("lbpRest"), qvui::Text(589), hours), 0, 4);
    // Text numbers of the day names in row order, with 559 last after 560 to 565. The row index is
    // also the index into the record's hours, so the order must not change on its own.
    const long days[] = {560, 561, 562, 563, 564, 565, 559};
    for (int i = 0; i < 7; ++i) {
        h->addWidget(NewLabel(QStringLiteral("lblWkday%1").arg(i), qvui::Text(days[i]), hours), i + 1, 0);
        fromTime_[i] = NewList(QStringLiteral("cboFromTime%1").arg(i), hours);
        toTime_[i] = NewList(QStringLiteral("cboToTime%1").arg(i), hours);
        // Each time shows as the screens show times (in Chinese with Chinese marks) and keeps
        // its stored text, with the plain marks, as its data.
        for (QComboBox* box : {fromTime_[i], toTime_[i]})
            for (const QString& t : times_) box->addItem(qv::ShowTime(modMealPeriod::ReadAmPmText(t)), t);
        nextDay_[i] = NewCheck(QStringLiteral("ckNextDay%1").arg(i), QString(), hours);
        rest_[i] = NewCheck(QStringLiteral("Check1%1").arg(i), QString(), hours);
        h->addWidget(fromTime_[i], i + 1, 1);
        h->addWidget(toTime_[i], i + 1, 2);
        h->addWidget(nextDay_[i], i + 1, 3);
        h->addWidget(rest_[i], i + 1, 4);
    }
    root->addWidget(hours, 1);
    AddSaveCancel(
        this, root, [this] { Save(); }, [this] { Finish(true); });
    connect(name_, &QLineEdit::editingFinished, this, [this] { name_->setText(name_->text().trimmed()); });
    // The typed duration is normalised with the default as it is when the field is left, read anew
    // from the settings. Setting the text does not fire editingFinished, so this does not call
    // itself.
    connect(duration_, &QLineEdit::editingFinished, this, [this] {
        duration_->setText(QString::number(menuitems::NormaliseDuration(duration_->text(), qv::g().gDineInDefaultDuration)));
    });
}

// For a stored period the service key comes from its record and replaces the one given to the
// constructor. This has to happen before the category name is read, because that query goes by the
// service key.
void frmMntItem::Load()
{
    if (periodId_ > 0) {
        if (const auto r = menuitems::LoadMealPeriod(periodId_)) {
            serviceId_ = r->serviceId;
            stored_ = r->stored;
            Show(*r);
        }
    } else {
        Show(menuitems::NewMealPeriod(serviceId_, times_));
    }
    category_->setText(
        bas_common::GetSingleValue(QStringLiteral("SELECT c.category_name FROM P_MealPeriod s JOIN "
                                                  "P_MealPeriodCategory c ON s.MealPeriodCategoryId=c.MealPeriodCategoryId "
                                                  "WHERE s.Service_id=?"),
                                   {static_cast<long long>(serviceId_)}, objectName(), QStringLiteral("getServiceDesc"))
            .toString());
}

// Fills all fields from a record, for the first display as well as after a change made elsewhere.
// A missing date clears the tick and leaves the date behind it as it was.
void frmMntItem::Show(const menuitems::MealPeriodRecord& r)
{
    name_->setText(r.name);
    desc_->setText(r.description);
    duration_->setText(r.duration);
    from_->SetTicked(r.effectiveFrom.has_value());
    if (r.effectiveFrom) from_->SetDate(*r.effectiveFrom);
    to_->SetTicked(r.effectiveTo.has_value());
    if (r.effectiveTo) to_->SetDate(*r.effectiveTo);
    status_->setCurrentIndex(r.active ? 0 : 1);
    ibook_->setChecked(r.acceptInternet);
    upload_->setChecked(r.upload);
    SelectByData(formula_, r.formulaId);
    // A formula key that is not in the list falls back to the empty entry, whose key is 0.
    if (formula_->currentIndex() < 0) formula_->setCurrentIndex(0);
    user1_->setText(r.userField1);
    user2_->setText(r.userField2);
    for (size_t i = 0; i < 7; ++i) {
        const menuitems::DayHours& d = r.hours[i];
        // A stored time no longer in the list is shown all the same, never replaced unseen.
        for (auto [box, text, fallback] : {std::tuple{fromTime_[i], d.from, 0}, std::tuple{toTime_[i], d.to, -1}}) {
            int at = box->findData(text);
            // The added entry keeps the stored text as its data, so Entry gives back exactly what
            // was read. A text that cannot be read as a time is shown as it is.
            if (at < 0 && !text.isEmpty()) {
                const QTime stored = modMealPeriod::ReadAmPmText(text);
                box->addItem(stored.isValid() ? qv::ShowTime(stored) : text, text);
                at = box->count() - 1;
            }
            // Since a text not found has just been added, the fallback is for an empty one: From
            // takes the first time and To the last. With 40 times listed, that is position 0 and
            // position 39.
            box->setCurrentIndex(at >= 0 ? at : (fallback == 0 ? 0 : box->count() - 1));
        }
        nextDay_[i]->setChecked(d.nextDay);
        rest_[i]->setChecked(d.rest);
    }
}

// Reads the fields without changing or checking them. The row as last read is not included; Save
// adds it.
menuitems::MealPeriodRecord frmMntItem::Entry() const
{
    menuitems::MealPeriodRecord r;
    r.id = periodId_;
    r.serviceId = serviceId_;
    r.name = name_->text();
    r.description = desc_->text();
    r.duration = duration_->text();
    r.effectiveFrom = from_->Date();
    r.effectiveTo = to_->Date();
    r.active = status_->currentIndex() == 0;
    r.acceptInternet = ibook_->isChecked();
    r.upload = upload_->isChecked();
    r.formulaId = static_cast<long>(formula_->currentData().toLongLong());
    r.userField1 = user1_->text();
    r.userField2 = user2_->text();
    // The times come from the entries' data and not from the shown text, which may be in another
    // language. The values stand in the order from, to, next day, rest.
    for (size_t i = 0; i < 7; ++i)
        r.hours[i] = {fromTime_[i]->currentData().toString(), toTime_[i]->currentData().toString(), nextDay_[i]->isChecked(),
                      rest_[i]->isChecked()};
    return r;
}

// Leaves the checks to SaveMealPeriod and acts on what it reports; the caption passed along is the
// one of the duration field.
void frmMntItem::Save()
{
    menuitems::MealPeriodRecord entry = Entry();
    entry.stored = stored_;
    const menuitems::PeriodSave s = menuitems::SaveMealPeriod(entry, qvui::Text(3944));
    // The meal period as the other workstation stored it, which the message has told the user to change again.
    if (s.changed) {
        // The other version replaces what was typed, and stored_ is renewed with it. With the old
        // row still in stored_, the next save would again start from a state that no longer
        // exists.
        if (const auto r = menuitems::LoadMealPeriod(periodId_)) {
            stored_ = r->stored;
            Show(*r);
        }
        return;
    }
    // The screen stays open with its input, and the focus goes to the field at fault. For the
    // hours that is the From list of the reported day; a negative day leaves the focus where it
    // is.
    if (!s.saved) {
        if (s.field == menuitems::PeriodField::Name) {
            name_->setFocus();
            name_->selectAll();
        }
        if (s.field == menuitems::PeriodField::Duration) duration_->setFocus();
        if (s.field == menuitems::PeriodField::Hours && s.day >= 0) fromTime_[static_cast<size_t>(s.day)]->setFocus();
        return;
    }
    // The key goes into savedId_, while periodId_ keeps the value the screen was opened with.
    savedId_ = s.id;
    Finish(false);
}

// Qt sends both Escape and the close box here. The base method is not called, so the dialog stays
// open and just shows the text; Save and Cancel leave through Finish.
void frmMntItem::reject() { qv::ui().ShowMsg(qvui::Text(307), qv::vbInformation, QStringLiteral("WARNING"), 0); }

// A field losing the focus while the screen is destroyed must not reach its handler.
frmMntItem::~frmMntItem()
{
    // The child fields are deleted by the base class, after this class's members are gone, so
    // their connections to this object are cut first.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}
