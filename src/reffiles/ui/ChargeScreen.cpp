/*
 * Builds the widgets that the charge screens have in common and leaves the record's rules to the
 * derived class. A derived constructor has to call BuildFrame first, since it creates the frame,
 * the field grid and the method panel that AddAmountRow and AddColourAndNote write to. The shared
 * counter nextRow_ gives the next free grid row, so the order of the calls is the order on the
 * screen.
 */
#include "reffiles/ui/ChargeScreen.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reffiles_ui {

namespace {
QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
} // namespace

ChargeScreen::ChargeScreen(const QString& objectName, long caption, long title, QWidget* parent) : TouchDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(qvui::Text(caption));
    resize(1000, 700);
    auto* root = new QVBoxLayout(this);
    auto* lbpTitle = NewLabel(QStringLiteral("lbpTitle"), qvui::Text(title), this);
    lbpTitle->setFont(qvui::TouchFont(20));
    root->addWidget(lbpTitle);
}

void ChargeScreen::BuildFrame(qv::MaintenanceLogic& list, const QString& nameField, const QString& nameLabelObject,
                              long nameLabel)
{
    frame_ = new qvui::MaintenanceFrame(list, qvui::MaintenanceFrame::RecordNames(), this);
    frame_->setObjectName(QStringLiteral("fraMaintenance"));
    layout()->addWidget(frame_);
    // The cast holds because the constructor gave this dialog a QVBoxLayout. The stretch lets the
    // frame take the spare height below the title.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(frame_, 1);
    connect(frame_, &qvui::MaintenanceFrame::closeRequested, this, [this] { Finish(false); });

    QGridLayout* g = frame_->Fields();
    g->addWidget(NewLabel(QStringLiteral("lbpID"), QStringLiteral("ID"), this), nextRow_, 0);
    lblId_ = NewLabel(QStringLiteral("lblId"), QString(), this);
    // The increment comes with the last widget of a row: ID label and key share row 0, the name
    // label and its box share row 1.
    g->addWidget(lblId_, nextRow_++, 1);
    g->addWidget(NewLabel(nameLabelObject, qvui::Text(nameLabel), this), nextRow_, 0);
    name_ = new QLineEdit(this);
    name_->setObjectName(nameField);
    name_->setMaxLength(30);
    name_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    g->addWidget(name_, nextRow_++, 1, 1, 3);
    frame_->AddField(name_);

    // The method options stand in a panel of their own, so they exclude each other only.
    methodPanel_ = new QWidget(this);
    methodPanel_->setObjectName(QStringLiteral("fraMethod"));
    methodRows_ = new QGridLayout(methodPanel_);
    methodRows_->setContentsMargins(0, 0, 0, 0);
    g->addWidget(methodPanel_, nextRow_++, 0, 1, 4);
    // The frame calls this when the name should get the focus, so the lambda reads name_ at that
    // time.
    frame_->focusName = [this] { qvui::MaintenanceFrame::FocusField(name_); };
}

ChargeScreen::AmountRow ChargeScreen::AddAmountRow(int index, const QString& labelObject, long labelText,
                                                   const QString& fieldObject, int maxLength, const QString& displayFormat,
                                                   const QString& suffix, std::function<long(double)> leaveCheck)
{
    AmountRow r;
    r.option = new QRadioButton(methodPanel_);
    // The option's name is made from the field's: medDiscount with index 0 gives medDiscount_0.
    r.option->setObjectName(QStringLiteral("%1_%2").arg(fieldObject).arg(index));
    r.option->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    r.option->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 32px; height: 32px; }"));
    // The index is a row of the panel's own grid, so nextRow_ stays as it is however many amounts
    // are added.
    methodRows_->addWidget(r.option, index, 0);
    methodRows_->addWidget(NewLabel(labelObject, qvui::Text(labelText), methodPanel_), index, 1);
    r.field = new QLineEdit(methodPanel_);
    r.field->setObjectName(fieldObject);
    r.field->setMaxLength(maxLength);
    r.field->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    r.field->setAlignment(Qt::AlignRight);
    methodRows_->addWidget(r.field, index, 2);
    if (!suffix.isEmpty()) methodRows_->addWidget(new QLabel(suffix, methodPanel_), index, 3);
    frame_->AddNumberField(r.field, displayFormat, std::move(leaveCheck));
    return r;
}

void ChargeScreen::AddColourAndNote(const QString& note)
{
    QGridLayout* g = frame_->Fields();
    auto* cmdColor = qvui::TouchButton(QStringLiteral("cmdColor"), qvui::Text(3162), this);
    auto* lblColor = NewLabel(QStringLiteral("lblColor"), QString(), this);
    g->addWidget(cmdColor, nextRow_, 0);
    g->addWidget(lblColor, nextRow_++, 1);
    // The frame is given both widgets, because the button changes the colour and the label shows
    // it.
    frame_->UseColour(cmdColor, lblColor);
    auto* lbpNotes = NewLabel(QStringLiteral("lbpNotes"), note, this);
    lbpNotes->setWordWrap(true);
    g->addWidget(lbpNotes, nextRow_++, 0, 1, 4);
}

// Keys start above 0, so 0 stands for no stored record and leaves the label blank.
void ChargeScreen::ShowKey(long key) { lblId_->setText(key > 0 ? QString::number(key) : QString()); }

void ChargeScreen::Load() { frame_->Load(); }

void ChargeScreen::reject()
{
    // Cancel may leave the frame in edit mode, and then the screen must stay open with the input.
    // Once edit mode has ended, the same call goes on to close the dialog.
    if (frame_->EditMode()) {
        frame_->Cancel();
        if (frame_->EditMode()) return;
    }
    TouchDialog::reject();
}

} // namespace reffiles_ui
