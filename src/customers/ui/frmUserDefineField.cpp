/*
 * Edits the label texts of the user-defined fields in three framed groups and saves them together.
 * The constructor reads the current labels and lets Frame build the edit boxes, whose pointers
 * land in the dialog's member arrays. Ok later reads the same arrays back into a fresh UdfLabels,
 * so the arrays must be filled before the dialog is shown.
 */
#include "customers/ui/frmUserDefineField.h"

#include "core/LangText.h"
#include "customers/UdfLogic.h"
#include "menu/CommonRoutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Builds one group of numbered boxes and writes their pointers to boxes, which must have room for
// count entries, as values must hold count texts. The frame owns the widgets as their Qt parent,
// so the caller must not delete them.
QGroupBox* Frame(const char* name, const QString& caption, const char* boxPrefix, const char* labelPrefix, QLineEdit** boxes,
                 int count, const QString* values, QWidget* parent)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    auto* g = new QGridLayout(f);
    for (int i = 0; i < count; ++i) {
        auto* l = new QLabel(qvui::Text(645) + QString::number(i + 1), f);
        l->setObjectName(QString::fromLatin1(labelPrefix) + QString::number(i + 1));
        boxes[i] = new QLineEdit(values[i], f);
        boxes[i]->setObjectName(QString::fromLatin1(boxPrefix) + QString::number(i + 1));
        boxes[i]->setMinimumHeight(qvui::kMinTouch);
        // Two label and box pairs share a grid row: for i = 5 the label goes to row 2, column 2
        // and the box to row 2, column 3.
        g->addWidget(l, i / 2, (i % 2) * 2);
        g->addWidget(boxes[i], i / 2, (i % 2) * 2 + 1);
    }
    return f;
}
} // namespace

frmUserDefineField::frmUserDefineField(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmUserDefineField"));
    setWindowTitle(qvui::Text(152));
    resize(900, 640);
    const auto labels = qv::customers::CurrentUdfLabels();
    auto* root = new QVBoxLayout(this);
    auto* prompt = new QLabel(qvui::Text(568), this);
    prompt->setObjectName(QStringLiteral("lblPrompt"));
    root->addWidget(prompt);
    // The counts 8, 2 and 2 must match the array sizes in the header and the loops in Ok.
    root->addWidget(Frame("fraCust", qvui::Text(114), "txtCustUDF", "lblCustUserField", cust_, 8, labels.cust, this));
    root->addWidget(Frame("fraService", qvui::Text(3034), "txtSvriUDF", "lblItemUserField", svri_, 2, labels.svri, this));
    root->addWidget(
        Frame("fraReservation", qvui::Text(4079), "txtResvUDF", "lblReservationUserField", resv_, 2, labels.resv, this));
    root->addStretch(1);
    auto* buttons = new QHBoxLayout;
    auto* cmdOk = qvui::TouchButton(QStringLiteral("cmdOk"), qvui::Text(45003), this);
    auto* cmdCancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    cmdOk->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    root->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &frmUserDefineField::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmUserDefineField::Ok()
{
    // The right is asked for only on OK, so the labels can be viewed without it. A refusal leaves
    // the dialog open with the typed texts.
    if (!CommonRoutines::ModifyAuthOk(QStringLiteral("UDF"), true)) return;
    qv::customers::UdfLabels l;
    // Texts are taken as typed, without trimming, and an emptied box is passed on as an empty
    // label.
    for (int i = 0; i < 8; ++i) l.cust[i] = cust_[i]->text();
    for (int i = 0; i < 2; ++i) {
        l.svri[i] = svri_[i]->text();
        l.resv[i] = resv_[i]->text();
    }
    // A failed write is reported and keeps the dialog with what was typed.
    if (qv::customers::SaveUdfLabels(l)) Finish(false);
}

void ShowUserDefineField(QWidget* parent)
{
    frmUserDefineField f(parent);
    f.exec();
}
