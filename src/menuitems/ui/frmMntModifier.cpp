/*
 * Edits modifiers on the shared maintenance frame, which calls back here to show, clear, save and
 * delete. The colour exists in two forms, the stored text and the number the frame works with.
 * shownColour_ and shownBgr_ keep both as last shown, and SaveDB compares against them to tell
 * whether the operator chose another colour. ShowDetail and ClearEntry therefore have to set the
 * two together with the frame's own colour value.
 */
#include "menuitems/ui/frmMntModifier.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "menuitems/ui/ScreenParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace menuitems_ui;

frmMntModifier::frmMntModifier(QWidget* parent) : RecordScreen(QStringLiteral("frmMntModifier"), 3338, parent)
{
    logic_.LoadTexts();
    BuildFrame(logic_.List());
    QGridLayout* g = frame_->Fields();
    int row = 1;
    g->addWidget(NewLabel(QStringLiteral("lbpDescriptionLang1"), qvui::Text(3819), this), row, 0);
    name1_ = NewEdit(QStringLiteral("txtDescription0"), 30, this);
    g->addWidget(name1_, row++, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpDescriptionLang2"), qvui::Text(3820), this), row, 0);
    name2_ = NewEdit(QStringLiteral("txtDescription1"), 30, this);
    g->addWidget(name2_, row++, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpPrice"), qvui::Text(3283), this), row, 0);
    price_ = NewEdit(QStringLiteral("medPrice"), 12, this);
    price_->setAlignment(Qt::AlignRight);
    g->addWidget(price_, row++, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpStatus"), qvui::Text(3199), this), row, 0);
    status_ = NewStatusList(QStringLiteral("cboStatus"), this);
    g->addWidget(status_, row++, 1);
    auto* cmdColor = qvui::TouchButton(QStringLiteral("cmdColor"), qvui::Text(3162), this);
    auto* lblColor = NewLabel(QStringLiteral("lblColor"), QString(), this);
    g->addWidget(NewLabel(QStringLiteral("fraButtonColor"), qvui::Text(3194), this), row, 0);
    g->addWidget(cmdColor, row, 1);
    g->addWidget(lblColor, row++, 2);
    // row is now 6, one past the colour row, so an empty row takes the spare height and the fields
    // stay together at the top.
    g->setRowStretch(row, 1);

    // The casts give the braced list one element type; with differing pointer types the loop would
    // not compile.
    for (QWidget* w : {static_cast<QWidget*>(name1_), static_cast<QWidget*>(name2_), static_cast<QWidget*>(status_)})
        frame_->AddField(w);
    // The price is registered apart from the text fields, with the amount format, and goes in and
    // out as a number through SetNumber and NumberValue.
    frame_->AddNumberField(price_, qv::g().gAmountFormat);
    frame_->colourAllowsBlack = true;
    frame_->UseColour(cmdColor, lblColor);

    const QStringList heads = qvui::Text(4278).split(QLatin1Char('|'));
    frame_->SetColumns({{QStringLiteral("id"), heads.value(0), 0},
                        {QStringLiteral("DescriptionLang1"), heads.value(1), 2600},
                        {QStringLiteral("DefaultPrice"), heads.value(2), 1000},
                        {QStringLiteral("rec_status"), heads.value(3), 700}});
    // A price that is missing or 0 is drawn as an empty cell; other columns show their value as
    // text.
    frame_->cellText = [](const QString& column, const qv::Value& v) {
        if (column == QLatin1String("DefaultPrice") && (v.isNothing() || v.toDouble() == 0)) return QString();
        return v.toString();
    };
    frame_->showRecord = [this] { ShowDetail(); };
    frame_->clearForNew = [this] { ClearEntry(); };
    frame_->save = [this] { return SaveDB(); };
    frame_->deleteRecord = [this] { return logic_.Delete(); };
    frame_->focusName = [this] { qvui::MaintenanceFrame::FocusField(name1_); };
}

void frmMntModifier::ShowDetail()
{
    if (logic_.List().CurrentRow() < 0) {
        ClearEntry();
        return;
    }
    const menuitems::ModifierRecord r = logic_.Current();
    ShowKey(logic_.List().CurrentKey());
    name1_->setText(r.name);
    name2_->setText(r.name2);
    frame_->SetNumber(price_, r.price.toDouble());
    status_->setCurrentIndex(r.active ? 0 : 1);
    // The text is kept exactly as stored, so saving with the colour untouched passes it back
    // unchanged.
    shownColour_ = r.color;
    const QColor c = ColourOfText(r.color);
    // Red goes in the lowest byte, green in the next, blue above: red 255, green 128, blue 0 gives
    // 255 + 128 * 256 = 33023. QColor::rgb() has red and blue the other way round, so it can't be
    // used in its place.
    shownBgr_ = c.red() | (c.green() << 8) | (c.blue() << 16);
    frame_->SetColourValue(shownBgr_);
}

// A new modifier: no names, price 0, active, no colour. The key of the record shown before stays.
void frmMntModifier::ClearEntry()
{
    name1_->clear();
    name2_->clear();
    frame_->SetNumber(price_, 0);
    status_->setCurrentIndex(0);
    shownColour_.clear();
    // This grey stands for "no colour chosen" beside the empty shownColour_; left as it is, SaveDB
    // passes the empty text on. Its three bytes are equal, so the byte order makes no difference.
    shownBgr_ = 0xE0E0E0;
    frame_->SetColourValue(shownBgr_);
}

// Status index 0 means active, as in ShowDetail. The colour is compared as a number: with 33023
// shown and 255 chosen, "255" is saved; with 33023 still there, the old text is. A blank name puts
// the cursor in the first name field, and the outcome goes back to the frame in any case.
qv::MaintenanceLogic::SaveOutcome frmMntModifier::SaveDB()
{
    menuitems::ModifierRecord r;
    r.name = name1_->text();
    r.name2 = name2_->text();
    r.price = qv::Currency::fromDouble(qvui::MaintenanceFrame::NumberValue(price_));
    r.active = status_->currentIndex() == 0;
    // A colour is stored only once one is chosen: a modifier without one keeps none.
    r.color = frame_->ColourValue() != shownBgr_ ? QString::number(frame_->ColourValue()) : shownColour_;
    const auto outcome = logic_.Save(r);
    if (outcome == qv::MaintenanceLogic::SaveOutcome::BlankName) qvui::MaintenanceFrame::FocusField(name1_);
    return outcome;
}

void ShowMntModifier(QWidget* parent)
{
    frmMntModifier f(parent);
    f.exec();
}
