/*
 * Maintains a category's name and the meal periods under it. logic_ holds the current category and
 * the state of the button bar; Press asks it what a button means in that state, carries that out
 * and redraws. ShowRow redraws everything, ShowBar the bar and the name field, and Refresh the
 * meal periods together with serviceId_, which new periods are opened under. logic_ must therefore
 * have changed before any of the three is called.
 */
#include "menuitems/ui/frmMntCat.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/ListGrid.h"
#include "menuitems/ui/ScreenParts.h"
#include "menuitems/ui/frmListCat.h"
#include "menuitems/ui/frmMntItem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace menuitems_ui;
using qv::ButtonBar;

frmMntCat::frmMntCat(long categoryId, QWidget* parent) : TouchDialog(parent), startId_(categoryId)
{
    setObjectName(QStringLiteral("frmMntCat"));
    setWindowTitle(qvui::Text(3179));
    resize(1000, 680);
    openPeriod = [this](long periodId, long serviceId) {
        frmMntItem f(periodId, serviceId, this);
        f.exec();
    };
    // The value is returned as a copy, so it outlives the picker, which ends with this call.
    pickCategory = [this] {
        frmListCat picker(this);
        picker.exec();
        return picker.SelectedValue();
    };
    auto* root = new QVBoxLayout(this);
    auto* fraCategory = new QGroupBox(qvui::Text(3179), this);
    fraCategory->setObjectName(QStringLiteral("fraCategory"));
    auto* c = new QHBoxLayout(fraCategory);
    c->addWidget(NewLabel(QStringLiteral("lbpCategoryName"), qvui::Text(3180), fraCategory));
    name_ = NewEdit(QStringLiteral("txtCategoryName"), 50, fraCategory);
    c->addWidget(name_, 1);
    root->addWidget(fraCategory);

    auto* fraItem = new QGroupBox(this);
    fraItem->setObjectName(QStringLiteral("fraItem"));
    auto* g = new QVBoxLayout(fraItem);
    grid_ = qvui::NewListGrid(QStringLiteral("DataGrid"), fraItem);
    qvui::SetFormatString(grid_, QStringLiteral("Id|") + qvui::Text(3034) + u'|' + qvui::Text(480) + u'|' + qvui::Text(468) +
                                     u'(' + qvui::Text(3299) + QStringLiteral(")|") + qvui::Text(476) + u'|' + qvui::Text(477) +
                                     u'|' + qvui::Text(123));
    g->addWidget(grid_, 1);
    auto* items = new QHBoxLayout;
    cmdAdd_ = qvui::TouchButton(QStringLiteral("cmdSItem0"), qvui::Text(384), fraItem);
    cmdModify_ = qvui::TouchButton(QStringLiteral("cmdSItem1"), qvui::Text(258), fraItem);
    cmdDelete_ = qvui::TouchButton(QStringLiteral("cmdSItem2"), qvui::Text(386), fraItem);
    for (auto* b : {cmdAdd_, cmdModify_, cmdDelete_}) items->addWidget(b);
    items->addStretch();
    g->addLayout(items);
    root->addWidget(fraItem, 1);

    auto* barRow = new QHBoxLayout;
    for (int i = 0; i < ButtonBar::kButtons; ++i) {
        auto* b = qvui::TouchButton(QStringLiteral("cmdBtn_%1").arg(i), QString(), this, qvui::kMinTouch + 40);
        bar_[static_cast<size_t>(i)] = b;
        barRow->addWidget(b);
        // A bar button is bound to its position alone; what it does is looked up at each press.
        connect(b, &QPushButton::clicked, this, [this, i] { Press(i); });
    }
    barRow->addStretch();
    auto* close = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(3007), this);
    barRow->addWidget(close);
    root->addLayout(barRow);

    // Goes through reject, as Escape does in a QDialog, so both meet the check for a pending edit.
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    connect(name_, &QLineEdit::editingFinished, this, [this] { name_->setText(name_->text().trimmed()); });
    connect(cmdAdd_, &QPushButton::clicked, this, [this] {
        openPeriod(0, serviceId_);
        Refresh();
    });
    connect(cmdModify_, &QPushButton::clicked, this, [this] {
        // Key 0 means no period is chosen: nothing opens, and the list is just read again.
        if (const long p = CurrentPeriod()) openPeriod(p, serviceId_);
        Refresh();
    });
    // The list's delete: the last-period and booking guards, then the grid read again.
    connect(cmdDelete_, &QPushButton::clicked, this, [this] {
        if (const long p = CurrentPeriod()) menuitems::DeleteMealPeriod(p);
        Refresh();
    });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { SetButtons(); });
}

void frmMntCat::Load()
{
    logic_.Open(startId_);
    ShowRow();
}

void frmMntCat::Press(int button)
{
    using Action = ButtonBar::Action;
    switch (logic_.Bar().ActionFor(button)) {
    case Action::StartAdd:
        logic_.StartAdd();
        ShowRow();
        break;
    // The name field isn't filled again, as the current category is already shown; ShowBar unlocks
    // it and Refresh resets the period buttons for the new state.
    case Action::StartEdit:
        logic_.StartEdit();
        ShowBar();
        Refresh();
        break;
    case Action::CancelAdd:
    case Action::CancelEdit:
        // ShowRow afterwards puts the current category's name over whatever was typed.
        logic_.Cancel();
        ShowRow();
        break;
    case Action::SaveNew:
    case Action::SaveEdit: {
        const menuitems::CategorySave s = logic_.Save(name_->text(), qvui::Text(3180));
        // On a refused save the name isn't reloaded, so the typed text stays, selected and ready
        // to be corrected.
        if (!s.saved) {
            ShowBar();
            name_->setFocus();
            name_->selectAll();
            return;
        }
        // Must come before the first period is opened: its Refresh sets serviceId_ for the
        // category just saved, and without it openPeriod would get the service from before the
        // save.
        ShowRow();
        if (s.needsFirstPeriod) {
            openPeriod(0, serviceId_);
            Refresh();
        }
        break;
    }
    case Action::FindRow: {
        const QVariant chosen = pickCategory();
        // A picker closed without a choice gives an invalid value; the current category then stays
        // and is drawn again.
        if (chosen.isValid() && !chosen.toString().isEmpty()) logic_.Find(static_cast<long>(chosen.toLongLong()));
        ShowRow();
        break;
    }
    case Action::MoveFirst:
    case Action::MovePrevious:
    case Action::MoveNext:
    case Action::MoveLast:
        logic_.Move(logic_.Bar().ActionFor(button));
        ShowRow();
        break;
    default: break;
    }
}

void frmMntCat::ShowRow()
{
    name_->setText(logic_.CurrentName());
    ShowBar();
    Refresh();
}

void frmMntCat::ShowBar()
{
    const ButtonBar& bar = logic_.Bar();
    for (int i = 0; i < ButtonBar::kButtons; ++i) {
        QPushButton* b = bar_[static_cast<size_t>(i)];
        const int caption = bar.CaptionText(i);
        // Caption 0 means the button has no role in this state, so it is hidden instead of shown
        // blank.
        b->setVisible(caption != 0);
        if (caption != 0) b->setText(qvui::Text(caption));
        // Position i of the mask enables button i. With a mask of "101" button 1 is off, and
        // button 3 is off too because the mask ends before it.
        b->setEnabled(i < logic_.Mask().size() && logic_.Mask()[i] == u'1');
    }
    // The name can be typed only during an add or edit. Enabling comes before the focus, which a
    // disabled field can't take.
    name_->setEnabled(logic_.Pending());
    if (logic_.Pending()) name_->setFocus();
}

long frmMntCat::CurrentPeriod() const
{
    const int row = grid_->currentRow();
    // Grid rows are in the order of rows_, so the row serves as the index. 0 means no period is
    // chosen.
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].periodId : 0;
}

void frmMntCat::Refresh()
{
    const long category = logic_.CurrentId();
    // Without a current category the service is -1 and the list empty. SetButtons tests for a
    // service above 0, so no period is added under a missing one.
    serviceId_ = category > 0 ? menuitems::ServiceOfCategory(category) : -1;
    rows_ = category > 0 ? menuitems::PeriodsOfCategory(category, qv::g().gDateFormat) : std::vector<menuitems::ServiceRow>{};
    std::vector<QStringList> cells;
    for (const auto& r : rows_)
        cells.push_back({QString::number(r.periodId), r.period, r.internet, r.duration, r.from, r.to, r.status});
    qvui::SetRows(grid_, cells);
    const int widths[] = {0, 2400, 800, 1200, 1400, 1400, 1000};
    for (int c = 0; c < 7; ++c) qvui::SetColWidth(grid_, c, widths[c]);
    // Comes last, since the button states depend on the serviceId_, the rows_ and the current row
    // set above.
    SetButtons();
}

void frmMntCat::SetButtons()
{
    // The bar's state, a category with a service, and a chosen period together decide the three
    // buttons, so this runs after a change to any of them.
    const menuitems::PeriodButtons b =
        menuitems::PeriodButtonsFor(logic_.Bar().CurrentState(), logic_.CurrentId() > 0 && serviceId_ > 0, CurrentPeriod() > 0);
    cmdAdd_->setEnabled(b.add);
    cmdModify_->setEnabled(b.modify);
    cmdDelete_->setEnabled(b.remove);
}

void frmMntCat::reject()
{
    // A started add or edit must be saved or cancelled first; until then the dialog shows a
    // message and stays open.
    if (logic_.Pending()) {
        qv::ui().ShowMsg(qvui::Text(307), qv::vbExclamation, qvui::Text(2039), 0);
        return;
    }
    TouchDialog::reject();
}

// A field losing the focus while the screen is destroyed must not reach its handler.
frmMntCat::~frmMntCat()
{
    // The fields are children that Qt's base destructor deletes after this body, when the members
    // of frmMntCat are already gone.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}
