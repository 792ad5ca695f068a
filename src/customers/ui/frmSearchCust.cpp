/*
 * Lets the user look up a member or a guest and hands back the chosen id and kind. Load checks one
 * of the two radio buttons; its toggled signal runs SwitchKind and through it Refresh, so the
 * first search needs no press of Find. Search text exists twice: in the boxes while it is typed,
 * and in mbrNo_, name_, lastName_ and phone_ once Find has copied it. Refresh reads only the
 * copies. Select takes the id from the current row, and SearchCust passes it on.
 */
#include "customers/ui/frmSearchCust.h"

#include "core/AppState.h"
#include "core/ui/ListGrid.h"
#include "core/ui/frmKeyBoard.h"
#include "customers/CustListLogic.h"
#include "customers/ui/CustControls.h"
#include "rules/CustomerDisplay.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QLineEdit* Edit(const char* name, QWidget* parent, int maxLength) { return customers_ui::NamedEdit(name, maxLength, parent); }
QLabel* Label(const char* name, const QString& text, QWidget* parent) { return customers_ui::NamedLabel(name, text, parent); }
} // namespace

// Neither radio button is checked here. toggled fires only on a change, so Load needs them
// unchecked for its setChecked to start the first search.
frmSearchCust::frmSearchCust(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSearchCust"));
    setWindowTitle(qvui::Text(654));
    resize(1000, 720);
    auto* root = new QVBoxLayout(this);

    auto* kinds = new QHBoxLayout;
    optMember_ = new QRadioButton(qvui::Text(3484), this);
    optMember_->setObjectName(QStringLiteral("optCustType_0"));
    optNonMember_ = new QRadioButton(qvui::Text(3810), this);
    optNonMember_->setObjectName(QStringLiteral("optCustType_1"));
    for (auto* o : {optMember_, optNonMember_}) {
        o->setMinimumHeight(qvui::kMinTouch);
        o->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 40px; height: 40px; }"));
        kinds->addWidget(o);
    }
    kinds->addStretch(1);
    root->addLayout(kinds);

    auto* fields = new QGridLayout;
    lbpMbrNo_ = Label("lbpMbrNo", qvui::Text(251), this);
    txtMbrNo_ = Edit("txtMbrNo", this, 20);
    auto* lbpCustName = Label("lbpCustName", qv::rules::GetCustNameLabel(), this);
    txtCustName_ = Edit("txtCustName", this, 50);
    lbpLastName_ = Label("lbpLastName", qvui::Text(4572), this);
    txtLastName_ = Edit("txtLastName", this, 50);
    lbpPhoneNo_ = Label("lbpPhoneNo", qvui::Text(185), this);
    txtPhoneNo_ = Edit("txtPhoneNo", this, 30);
    // The position is also the index of the keyboard button: 0 number, 1 phone, 2 name, 3 last
    // name. Load and SwitchKind hide buttons by these indexes, so a new order must be carried
    // through there and in rows below.
    QLineEdit* boxes[4] = {txtMbrNo_, txtPhoneNo_, txtCustName_, txtLastName_};
    for (int i = 0; i < 4; ++i) {
        cmdKeyBoard_[i] = qvui::TouchButton(QStringLiteral("cmdKeyBoard_%1").arg(i), QStringLiteral("⌨"), this, qvui::kMinTouch);
        // The lambda copies this pointer, so each button keeps its own box; the boxes array is
        // gone once the constructor returns.
        QLineEdit* box = boxes[i];
        connect(cmdKeyBoard_[i], &QPushButton::clicked, this, [this, box] { box->setText(GetKeyboardText(box->text(), this)); });
    }
    QWidget* rows[4][3] = {{lbpMbrNo_, txtMbrNo_, cmdKeyBoard_[0]},
                           {lbpPhoneNo_, txtPhoneNo_, cmdKeyBoard_[1]},
                           {lbpCustName, txtCustName_, cmdKeyBoard_[2]},
                           {lbpLastName_, txtLastName_, cmdKeyBoard_[3]}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) fields->addWidget(rows[r][c], r, c);
    auto* searchButtons = new QVBoxLayout;
    auto* cmdFind = qvui::TouchButton(QStringLiteral("cmdFind"), qvui::Text(133), this);
    auto* cmdReset = qvui::TouchButton(QStringLiteral("cmdReset"), qvui::Text(3694), this);
    searchButtons->addWidget(cmdFind);
    searchButtons->addWidget(cmdReset);
    searchButtons->addStretch(1);
    // Column 3, spanning rows 0 to 3, puts Find and Reset beside all four search fields.
    fields->addLayout(searchButtons, 0, 3, 4, 1);
    fields->setColumnStretch(1, 1);
    root->addLayout(fields);
    auto* lbpPrompt = Label("lbpPrompt", qvui::Text(545), this);
    lbpPrompt->setWordWrap(true);
    root->addWidget(lbpPrompt);

    fxg_ = qvui::NewListGrid(QStringLiteral("fxg"), this);
    fxg_->horizontalHeader()->setSectionsClickable(true);
    root->addWidget(fxg_, 1);

    auto* buttons = new QHBoxLayout;
    auto* up = qvui::TouchButton(QStringLiteral("cmdNav_0"), qvui::Text(3086), this);
    auto* down = qvui::TouchButton(QStringLiteral("cmdNav_1"), qvui::Text(3087), this);
    auto* cmdSelect = qvui::TouchButton(QStringLiteral("cmdSelect"), qvui::Text(198), this);
    auto* cmdCancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    root->addLayout(buttons);

    auto* group = new QButtonGroup(this);
    group->addButton(optMember_);
    group->addButton(optNonMember_);
    // A change of kind makes both buttons emit toggled, one with false and one with true. Reacting
    // to true alone gives one SwitchKind, and so one query, per change.
    connect(optMember_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SwitchKind();
    });
    connect(optNonMember_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SwitchKind();
    });
    connect(cmdFind, &QPushButton::clicked, this, &frmSearchCust::Find);
    connect(cmdReset, &QPushButton::clicked, this, &frmSearchCust::Reset);
    connect(cmdSelect, &QPushButton::clicked, this, &frmSearchCust::Select);
    connect(fxg_, &QTableWidget::cellDoubleClicked, this, &frmSearchCust::Select);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(up, &QPushButton::clicked, this, [this] { qvui::StepGridRow(fxg_, true); });
    connect(down, &QPushButton::clicked, this, [this] { qvui::StepGridRow(fxg_, false); });
    connect(txtPhoneNo_, &QLineEdit::editingFinished, this, [this] { txtPhoneNo_->setText(txtPhoneNo_->text().trimmed()); });
    // The selection is kept by position, not by customer: if row 2 was current before the sort,
    // row 2 is current after it, whoever stands there.
    connect(fxg_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (fxg_->rowCount() == 0) return;
        const int row = fxg_->currentRow();
        qvui::SortByHeader(fxg_, column, sort_);
        if (row >= 0) qvui::SelectGridRow(fxg_, row);
    });
}

void frmSearchCust::Load()
{
    const bool showLast = qv::g().gShowCustLastname;
    // The casts give the braced list a single element type; label, line edit and button pointers
    // mixed would not compile in this loop.
    for (QWidget* w :
         {static_cast<QWidget*>(lbpLastName_), static_cast<QWidget*>(txtLastName_), static_cast<QWidget*>(cmdKeyBoard_[3])})
        w->setVisible(showLast);
    if (IsMember)
        optMember_->setChecked(true);
    else
        optNonMember_->setChecked(true);
}

// The number row belongs to members and the phone row to guests, so exactly one of them is shown.
// Hidden boxes keep their text, and the last search is repeated for the new kind.
void frmSearchCust::SwitchKind()
{
    const bool member = optMember_->isChecked();
    for (QWidget* w :
         {static_cast<QWidget*>(lbpMbrNo_), static_cast<QWidget*>(txtMbrNo_), static_cast<QWidget*>(cmdKeyBoard_[0])})
        w->setVisible(member);
    for (QWidget* w :
         {static_cast<QWidget*>(lbpPhoneNo_), static_cast<QWidget*>(txtPhoneNo_), static_cast<QWidget*>(cmdKeyBoard_[1])})
        w->setVisible(!member);
    Refresh();
}

// Searches with the criteria of the last Find, so text typed since then has no effect, even when
// the kind is switched.
void frmSearchCust::Refresh()
{
    const bool member = optMember_->isChecked();
    qv::customers::SearchFields f;
    // Number and phone are passed only for the kind that shows them. A phone searched among guests
    // is ignored after switching to members, and applies again on switching back.
    if (member) f.membershipNo = mbrNo_;
    f.name = name_;
    f.lastName = lastName_;
    if (!member) f.phone = phone_;
    const auto rs = qv::customers::SearchCustomers(member, f);
    const QString phone = qvui::Text(3487);
    // Titles, cells and widths are matched by position, so they must follow the column order of
    // the query: seven columns for members, six for guests, who have no membership number.
    QStringList titles;
    if (member)
        titles << QStringLiteral("cust_id") << qvui::Text(240);
    else
        titles << QStringLiteral("id");
    titles << qvui::Text(252) << qvui::Text(4572) << qvui::Text(267) << phone + QStringLiteral(" 1")
           << phone + QStringLiteral(" 2");
    std::vector<QStringList> rows;
    // If the query did not open, rows stays empty and the list is filled with no customers.
    if (rs.IsOpen())
        for (const auto& r : rs.Rows()) {
            QStringList cells;
            for (const qv::Value& v : r) cells << v.toString();
            rows.push_back(cells);
        }
    const bool showLast = qv::g().gShowCustLastname;
    // The id column gets width 0 but has to stay first, because Select reads it there. An unwanted
    // last name is also given width 0 instead of being left out, which keeps the later columns in
    // place.
    customers_ui::FillList(fxg_, titles, rows,
                           member ? std::vector<int>{0, 1000, 1500, showLast ? 1300 : 0, 800, 1000, 1000}
                                  : std::vector<int>{0, 2000, showLast ? 1500 : 0, 800, 1000, 1000});
    qvui::FitColumns(fxg_);
}

void frmSearchCust::Find()
{
    mbrNo_ = txtMbrNo_->text();
    name_ = txtCustName_->text();
    lastName_ = txtLastName_->text();
    phone_ = txtPhoneNo_->text();
    Refresh();
}

// Boxes and saved criteria must both be cleared: with the boxes alone, Refresh would repeat the
// old search. The chosen kind stays.
void frmSearchCust::Reset()
{
    CustId = 0;
    for (QLineEdit* e : {txtMbrNo_, txtCustName_, txtLastName_, txtPhoneNo_}) e->clear();
    mbrNo_.clear();
    name_.clear();
    lastName_.clear();
    phone_.clear();
    Refresh();
}

// Serves the button and the double click. Without a current row it does nothing and the dialog
// stays open.
void frmSearchCust::Select()
{
    const int row = fxg_->currentRow();
    if (row < 0) return;
    // toLong gives 0 for text that is no number, which SearchCust treats as no choice.
    CustId = qvui::CellText(fxg_, row, 0).toLong();
    // The user may have switched kinds since Load, and an id means nothing without its kind.
    IsMember = optMember_->isChecked();
    Finish(false);
}

// isMember sets the starting kind on the way in and returns the kind of the chosen customer. Both
// references are written only on success, so the caller's values survive a cancel.
bool SearchCust(bool& isMember, long& custId, QWidget* parent)
{
    frmSearchCust f(parent);
    f.IsMember = isMember;
    f.exec();
    if (f.CancelForm() || f.CustId <= 0) return false;
    isMember = f.IsMember;
    custId = f.CustId;
    return true;
}
