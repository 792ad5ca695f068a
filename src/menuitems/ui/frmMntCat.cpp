#include "menuitems/ui/frmMntCat.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/bas_common.h"
#include "core/ui/ListGrid.h"
#include "menuitems/ui/ScreenParts.h"
#include "menuitems/ui/frmMntItem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace menuitems_ui;

frmMntCat::frmMntCat(long categoryId, QWidget* parent) : TouchDialog(parent), categoryId_(categoryId)
{
    setObjectName(QStringLiteral("frmMntCat"));
    setWindowTitle(qvui::Text(3179));
    resize(900, 620);
    openPeriod = [this](long periodId, long serviceId) {
        frmMntItem f(periodId, serviceId, this);
        f.exec();
    };
    auto* g = new QGridLayout(this);
    g->addWidget(NewLabel(QStringLiteral("lbpCategoryName"), qvui::Text(3180), this), 0, 0);
    name_ = NewEdit(QStringLiteral("txtCategoryName"), 50, this);
    g->addWidget(name_, 0, 1);
    auto* save = qvui::TouchButton(QStringLiteral("cmdSave"), qvui::Text(301), this);
    g->addWidget(save, 0, 2);
    grid_ = qvui::NewListGrid(QStringLiteral("DataGrid"), this);
    qvui::SetFormatString(grid_, QStringLiteral("Id|") + qvui::Text(3034) + u'|' + qvui::Text(480) + u'|' + qvui::Text(468) +
                                     u'(' + qvui::Text(3299) + QStringLiteral(")|") + qvui::Text(476) + u'|' + qvui::Text(477) +
                                     u'|' + qvui::Text(123));
    g->addWidget(grid_, 1, 0, 1, 3);
    g->setRowStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    cmdAdd_ = qvui::TouchButton(QStringLiteral("cmdSItem0"), qvui::Text(384), this);
    cmdModify_ = qvui::TouchButton(QStringLiteral("cmdSItem1"), qvui::Text(258), this);
    cmdDelete_ = qvui::TouchButton(QStringLiteral("cmdSItem2"), qvui::Text(386), this);
    auto* close = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(3007), this);
    for (auto* b : {cmdAdd_, cmdModify_, cmdDelete_}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    g->addLayout(buttons, 2, 0, 1, 3);
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(close, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(name_, &QLineEdit::editingFinished, this, [this] { name_->setText(name_->text().trimmed()); });
    connect(cmdAdd_, &QPushButton::clicked, this, [this] {
        openPeriod(0, serviceId_);
        Refresh();
    });
    connect(cmdModify_, &QPushButton::clicked, this, [this] {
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
    if (categoryId_ > 0) {
        name_->setText(bas_common::GetSingleValue(
                           QStringLiteral("SELECT category_name FROM P_MealPeriodCategory WHERE MealPeriodCategoryId=?"),
                           {static_cast<long long>(categoryId_)}, objectName(), QStringLiteral("Form_Load"))
                           .toString());
        serviceId_ = menuitems::ServiceOfCategory(categoryId_);
    }
    Refresh();
}

long frmMntCat::CurrentPeriod() const
{
    const int row = grid_->currentRow();
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].periodId : 0;
}

void frmMntCat::Refresh()
{
    rows_ =
        categoryId_ > 0 ? menuitems::PeriodsOfCategory(categoryId_, qv::g().gDateFormat) : std::vector<menuitems::ServiceRow>{};
    std::vector<QStringList> cells;
    for (const auto& r : rows_)
        cells.push_back({QString::number(r.periodId), r.period, r.internet, r.duration, r.from, r.to, r.status});
    qvui::SetRows(grid_, cells);
    const int widths[] = {0, 2400, 800, 1200, 1400, 1400, 1000};
    for (int c = 0; c < 7; ++c) qvui::SetColWidth(grid_, c, widths[c]);
    SetButtons();
}

void frmMntCat::SetButtons()
{
    const bool stored = categoryId_ > 0 && serviceId_ > 0;
    cmdAdd_->setEnabled(stored);
    cmdModify_->setEnabled(stored && CurrentPeriod() > 0);
    cmdDelete_->setEnabled(stored && CurrentPeriod() > 0);
}

void frmMntCat::Save()
{
    const menuitems::CategorySave s = menuitems::SaveCategory(categoryId_, name_->text(), qvui::Text(3180));
    if (!s.saved) {
        name_->setFocus();
        name_->selectAll();
        return;
    }
    categoryId_ = s.id;
    serviceId_ = s.serviceId;
    name_->setText(name_->text().trimmed());
    if (s.needsFirstPeriod) openPeriod(0, serviceId_);
    Refresh();
}

// A field losing the focus while the screen is destroyed must not reach its handler.
frmMntCat::~frmMntCat()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}
