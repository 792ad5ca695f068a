/*
 * Edits name, cover limits, ticket start number and enabled state of three queues in a grid of one
 * row per queue. Load() copies the logic's rows into the fields, and Collect() copies the fields
 * back before a name check or a save. While typing, numbers are normalised in the field itself;
 * the checks on the rows as a whole wait for Ok(), which saves only when Validate() reports no
 * row.
 */
#include "waitinglist/ui/frmWaitingQueue.h"

#include "core/CommonCaptions.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using qv::waitinglist::WaitingQueueLogic;

frmWaitingQueue::frmWaitingQueue(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmWaitingQueue"));
    auto* root = new QVBoxLayout(this);
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt_->setWordWrap(true);
    lbpPrompt_->setFont(qvui::TouchFont(12));
    root->addWidget(lbpPrompt_);
    auto* grid = new QGridLayout;
    // The position is the contract: headings, the text numbers in Load() and the grid columns
    // share this order, and Ok() takes labels_[0] as the name's caption and labels_[3] as the
    // start number's.
    const char* names[5] = {"lbpQueueName", "lbpMinCovers", "lbpMaxCovers", "lbpTicketStartNumber", "lbpEnable"};
    for (int c = 0; c < 5; ++c) {
        labels_[static_cast<std::size_t>(c)] = new QLabel(this);
        labels_[static_cast<std::size_t>(c)]->setObjectName(QString::fromLatin1(names[c]));
        labels_[static_cast<std::size_t>(c)]->setFont(qvui::TouchFont(11));
        grid->addWidget(labels_[static_cast<std::size_t>(c)], 0, c);
    }
    auto edit = [this](const QString& name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        e->setFont(qvui::TouchFont(13));
        e->setMinimumHeight(qvui::kMinTouch);
        return e;
    };
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        txtQueueName_[i] = edit(QStringLiteral("txtQueueName_%1").arg(k), 15);
        txtMinCovers_[i] = edit(QStringLiteral("txtMinCovers_%1").arg(k), 3);
        txtMaxCovers_[i] = edit(QStringLiteral("txtMaxCovers_%1").arg(k), 3);
        txtTicketStartNumber_[i] = edit(QStringLiteral("txtTicketStartNumber_%1").arg(k), 3);
        ckEnable_[i] = new QCheckBox(this);
        ckEnable_[i]->setObjectName(QStringLiteral("ckEnable_%1").arg(k));
        ckEnable_[i]->setMinimumHeight(qvui::kMinTouch);
        grid->addWidget(txtQueueName_[i], k + 1, 0);
        grid->addWidget(txtMinCovers_[i], k + 1, 1);
        grid->addWidget(txtMaxCovers_[i], k + 1, 2);
        grid->addWidget(txtTicketStartNumber_[i], k + 1, 3);
        grid->addWidget(ckEnable_[i], k + 1, 4, Qt::AlignCenter);
        // The cover fields are normalised when the entry ends, by Return or by leaving the field,
        // so a half-typed number is left alone.
        for (QLineEdit* e : {txtMinCovers_[i], txtMaxCovers_[i]})
            connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(WaitingQueueLogic::NormaliseNumber(e->text())); });
        QLineEdit* start = txtTicketStartNumber_[i];
        // The start number is normalised at each keystroke instead. textEdited is not sent for
        // setText(), so the handler does not call itself and Load() does not set it off.
        connect(start, &QLineEdit::textEdited, this,
                [start] { start->setText(WaitingQueueLogic::NormaliseNumber(start->text())); });
        // Collect() has to run first, because DuplicateName() compares the logic's rows and not
        // the fields. A result of 0 or more means that another row has the name.
        connect(txtQueueName_[i], &QLineEdit::editingFinished, this, [this, k] {
            Collect();
            const int other = logic_.DuplicateName(k);
            // The three names are written back from the rows before the message, so the fields
            // show what the check left there.
            for (std::size_t r = 0; r < 3; ++r) txtQueueName_[r]->setText(logic_.rows[r].name);
            if (other >= 0) qv::ui().ShowMsg(bas_common::GetLangText(3653), qv::vbExclamation, QString(), 0);
        });
    }
    root->addLayout(grid);
    auto* foot = new QHBoxLayout;
    OKButton_ = qvui::TouchButton(QStringLiteral("OKButton"), qv::CommonCaption(qv::CommonKey::Ok), this);
    CancelButton_ = qvui::TouchButton(QStringLiteral("CancelButton"), QString(), this);
    foot->addStretch(1);
    foot->addWidget(OKButton_);
    foot->addWidget(CancelButton_);
    root->addLayout(foot);
    connect(OKButton_, &QPushButton::clicked, this, &frmWaitingQueue::Ok);
    connect(CancelButton_, &QPushButton::clicked, this, [this] { reject(); });
}

void frmWaitingQueue::Load()
{
    setWindowTitle(qvui::Text(3588));
    lbpPrompt_->setText(qvui::Text(4190));
    const long texts[5] = {3584, 3587, 3586, 4181, 3585};
    for (int c = 0; c < 5; ++c) labels_[static_cast<std::size_t>(c)]->setText(qvui::Text(texts[c]));
    CancelButton_->setText(qvui::Text(3164));
    logic_.Load();
    // The fields are filled only after logic_.Load() has brought in the rows; r.enabled alone goes
    // to a check box, the other values are shown as text.
    for (std::size_t k = 0; k < 3; ++k) {
        const auto& r = logic_.rows[k];
        txtQueueName_[k]->setText(r.name);
        txtMinCovers_[k]->setText(r.minCovers);
        txtMaxCovers_[k]->setText(r.maxCovers);
        txtTicketStartNumber_[k]->setText(r.ticketStart);
        ckEnable_[k]->setChecked(r.enabled);
    }
    // The prompt's lines are known only once its text is in: the window takes the height they
    // need, so the entry rows and the keys below them are not pressed together.
    adjustSize();
}

// The one way from the fields to the logic. It takes the texts as they stand, without checking
// them, so Validate() has to follow before anything is saved.
void frmWaitingQueue::Collect()
{
    for (std::size_t k = 0; k < 3; ++k) {
        auto& r = logic_.rows[k];
        r.name = txtQueueName_[k]->text();
        r.minCovers = txtMinCovers_[k]->text();
        r.maxCovers = txtMaxCovers_[k]->text();
        r.ticketStart = txtTicketStartNumber_[k]->text();
        r.enabled = ckEnable_[k]->isChecked();
    }
}

// Validate() names the first thing to settle by row and field; a row below 0 means nothing is
// wrong. Otherwise the message is shown, the editor stays open and nothing is written.
void frmWaitingQueue::Ok()
{
    Collect();
    const auto p = logic_.Validate();
    if (p.row >= 0) {
        // Held to 2, the last index of the field arrays, so that a higher row number cannot reach
        // past them.
        const auto k = static_cast<std::size_t>(std::min(p.row, 2));
        switch (p.field) {
        case WaitingQueueLogic::Field::Name:
            // Validate() has already judged the name, so the typed text is not passed on; the
            // caption tells the host which column is meant.
            bas_common::CheckRequired(labels_[0]->text(), qv::Value(QString()));
            txtQueueName_[k]->setFocus();
            break;
        case WaitingQueueLogic::Field::TicketStart:
            // A start number has two kinds of problem: one with a text of its own, and one without
            // (textId 0), which is reported as a required field under the column's caption.
            if (p.textId != 0)
                qv::ui().ShowMsg(bas_common::GetLangText(p.textId), qv::vbExclamation, QString(), 0);
            else
                bas_common::CheckRequired(labels_[3]->text(), qv::Value(QString()));
            txtTicketStartNumber_[k]->setFocus();
            break;
        // The remaining fields are reported by their text number; the focus moves only when the
        // minimum covers are at fault.
        default:
            qv::ui().ShowMsg(bas_common::GetLangText(p.textId), qv::vbExclamation, QString(), 0);
            if (p.field == WaitingQueueLogic::Field::MinCovers) txtMinCovers_[k]->setFocus();
            break;
        }
        return;
    }
    // A failed write keeps the editor open with what was typed.
    if (logic_.Save()) Finish(false);
}
