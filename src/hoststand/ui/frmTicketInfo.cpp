/*
 * Shows one waiting ticket as rows of caption and value labels, described by two static tables.
 * The constructor turns each table entry into labels carrying the entry's names, and Load later
 * finds them by those names to set captions and values. The names are thus the link between the
 * two steps: a label renamed in a table must be renamed in Load as well.
 */
#include "hoststand/ui/frmTicketInfo.h"

#include "hoststand/TicketInfoLogic.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Caption label, value label, caption text.
struct Field {
    const char* caption;
    const char* value;
    long text;
};
// A null caption marks a row with a value only; its text number 0 is never looked up, because Load
// skips such rows.
const Field kTicket[] = {{"lbpTicketNumber", "lblTicketNumber", 3939},
                         {nullptr, "lblMealPeriod", 0},
                         {"lbpRecCreationDate", "lblCreateDate", 3940},
                         {"lbpCovers", "lblCovers", 3543},
                         {"lbpCustomerType", "lblCustomerType", 3860},
                         {"lbpPreference", "lblPreference", 3953},
                         {"lbpSmoke", "lblSmoke", 4198},
                         {"lbpShareTable", "lblShareTable", 4368},
                         {"lbpVenueName", "lblVenueName", 4374},
                         {"lbpEstimateWait", "lblEstimateWait", 4413}};
// Both phone rows share text 3487; Load tells them apart by adding 1 and 2.
const Field kCustomer[] = {{"lbpMembershipNo", "lblMembershipNo", 240},
                           {"lbpCustomerName", "lblCustName", 252},
                           {"lbpContactPhone1", "lblPhone1", 3487},
                           {"lbpContactPhone2", "lblPhone2", 3487}};

void AddRow(QFormLayout* form, QWidget* parent, const Field& f)
{
    auto* value = new QLabel(parent);
    value->setObjectName(QString::fromLatin1(f.value));
    value->setFont(qvui::TouchFont(12));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!f.caption) {
        // A single widget spans both columns of the form.
        form->addRow(value);
        return;
    }
    auto* caption = new QLabel(parent);
    caption->setObjectName(QString::fromLatin1(f.caption));
    caption->setFont(qvui::TouchFont(12));
    form->addRow(caption, value);
}

} // namespace

frmTicketInfo::frmTicketInfo(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmTicketInfo"));
    setMinimumWidth(520);
    auto* root = new QVBoxLayout(this);
    auto* ticket = new QFormLayout;
    for (const Field& f : kTicket) AddRow(ticket, this, f);
    root->addLayout(ticket);
    fraCustomerInfo_ = new QGroupBox(this);
    fraCustomerInfo_->setObjectName(QStringLiteral("fraCustomerInfo"));
    auto* customer = new QFormLayout(fraCustomerInfo_);
    // These labels are children of the group box, not direct children of the dialog.
    for (const Field& f : kCustomer) AddRow(customer, fraCustomerInfo_, f);
    root->addWidget(fraCustomerInfo_);
    auto* foot = new QHBoxLayout;
    cmdClose_ = qvui::TouchButton(QStringLiteral("cmdClose"), QString(), this);
    foot->addStretch(1);
    foot->addWidget(cmdClose_);
    root->addLayout(foot);
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Finish(false); });
}

// The search goes down through nested children, so it also reaches the labels inside the group
// box. An unknown name gives null, and callers use the result directly, so pass only names that
// occur in the tables.
QLabel* frmTicketInfo::Value(const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); }

void frmTicketInfo::Load()
{
    setWindowTitle(qvui::Text(3943));
    for (const Field& f : kTicket)
        if (f.caption) Value(f.caption)->setText(qvui::Text(f.text));
    for (const Field& f : kCustomer) Value(f.caption)->setText(qvui::Text(f.text));
    // Must follow the loop above, which gives both phone captions the same unnumbered text.
    Value("lbpContactPhone1")->setText(qvui::Text(3487) + QStringLiteral(" 1"));
    Value("lbpContactPhone2")->setText(qvui::Text(3487) + QStringLiteral(" 2"));
    fraCustomerInfo_->setTitle(qvui::Text(3942));
    cmdClose_->setText(qvui::Text(113));
    const qv::hoststand::TicketInfo t = qv::hoststand::ReadTicketInfo(waitingListId_);
    // Set before the found test, so the share-table row is shown or hidden even when no ticket is
    // found.
    Value("lbpShareTable")->setVisible(t.showShareTable);
    Value("lblShareTable")->setVisible(t.showShareTable);
    // Without a ticket the captions stand and the value labels keep what they held, which is
    // nothing on a first load.
    if (!t.found) return;
    Value("lblTicketNumber")->setText(t.ticketNumber);
    Value("lblMealPeriod")->setText(t.mealPeriod);
    Value("lblCreateDate")->setText(t.createDate);
    Value("lblCovers")->setText(t.covers);
    Value("lblCustomerType")->setText(t.customerType);
    Value("lblPreference")->setText(t.preference);
    Value("lblSmoke")->setText(t.smoke);
    Value("lblShareTable")->setText(t.shareTable);
    Value("lblVenueName")->setText(t.venueName);
    Value("lblEstimateWait")->setText(t.estimateWait);
    Value("lblMembershipNo")->setText(t.membershipNo);
    Value("lblCustName")->setText(t.custName);
    Value("lblPhone1")->setText(t.phone1);
    Value("lblPhone2")->setText(t.phone2);
}
