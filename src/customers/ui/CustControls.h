#pragma once
// The named, touch-sized controls and the list filling the customer screens share.
#include "core/AppState.h"
#include "core/bas_common.h"
#include "core/ui/ListGrid.h"
#include "core/ui/TouchUi.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <vector>

namespace customers_ui {

// The lists and the name fields put the last name first (LASTNAME_FIRST), where last names are
// shown at all.
inline bool LastNameFirst() { return qv::g().gShowCustLastname && qv::g().gLastnameFirst; }

inline QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

inline QLineEdit* NamedEdit(const char* name, int maxLength, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->setMinimumHeight(qvui::kMinTouch);
    return e;
}

// Shows a stored text whole. The box's limit is for typing: setText past it would cut a longer
// text stored by another writer (an import, another screen), and the next save would write it
// back cut.
inline void ShowStored(QLineEdit* box, const QString& text)
{
    if (text.size() > box->maxLength()) box->setMaxLength(static_cast<int>(text.size()));
    box->setText(text);
}

// Shows a stored key in a list of the active entries of `table`. A key whose entry was retired
// since is added under its stored name: shown as the empty entry, it would be cleared from the
// record by the next save of anything else.
inline void SelectStored(QComboBox* list, long long id, const QString& table, const QString& textColumn)
{
    if (id <= 0) {
        list->setCurrentIndex(0);
        return;
    }
    int i = list->findData(QVariant::fromValue<qlonglong>(id));
    if (i <= 0) {
        const qv::Value name = bas_common::GetSingleValue(QStringLiteral("SELECT ") + textColumn + QStringLiteral(" FROM ") +
                                                              table + QStringLiteral(" WHERE id = ?"),
                                                          {id}, QStringLiteral("CustControls"), QStringLiteral("SelectStored"));
        list->addItem(name.isNothing() ? QString::number(id) : name.toString(), QVariant::fromValue<qlonglong>(id));
        i = list->count() - 1;
    }
    list->setCurrentIndex(i);
}

// Replaces the grid's rows and headings; widths in twips, 0 hides a column.
inline void FillList(QTableWidget* grid, const QStringList& titles, const std::vector<QStringList>& rows,
                     const std::vector<int>& widths)
{
    grid->setRowCount(0);
    grid->setColumnCount(static_cast<int>(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    qvui::SetRows(grid, rows);
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) qvui::SetColWidth(grid, c, widths[c]);
}

// What the member and the guest list share below their filter: the title with the row count,
// the grid (the list's own: a view over a model for the long member list, items for the
// guests), and New, Edit/View, Delete, Import, Send mail and Exit.
struct ListBody {
    QLabel* lblTotal;
    QPushButton* cmdSItem[4];
    QPushButton* cmdImport;
    QPushButton* cmdSendMail;
};

inline ListBody BuildListBody(QWidget* owner, QBoxLayout* root, const QString& title, QTableView* grid)
{
    ListBody b;
    auto* top = new QHBoxLayout;
    auto* lblCust = NamedLabel("lblCust", title, owner);
    lblCust->setFont(qvui::TouchFont(16));
    top->addWidget(lblCust);
    top->addStretch(1);
    top->addWidget(NamedLabel("lbpTotal", qvui::Text(45001), owner));
    b.lblTotal = NamedLabel("lblTotal", QString(), owner);
    top->addWidget(b.lblTotal);
    root->addLayout(top);

    grid->horizontalHeader()->setSectionsClickable(true);
    root->addWidget(grid, 1);

    auto* buttons = new QHBoxLayout;
    const long captions[4] = {384, 258, 386, 113};
    for (int i = 0; i < 4; ++i)
        b.cmdSItem[i] = qvui::TouchButton(QStringLiteral("cmdSItem_%1").arg(i), qvui::Text(captions[i]), owner);
    b.cmdImport = qvui::TouchButton(QStringLiteral("cmdImport"), qvui::Text(4567), owner);
    b.cmdSendMail = qvui::TouchButton(QStringLiteral("cmdSendMail"), qvui::Text(45002), owner);
    for (int i = 0; i < 3; ++i) buttons->addWidget(b.cmdSItem[i]);
    buttons->addWidget(b.cmdImport);
    buttons->addWidget(b.cmdSendMail);
    buttons->addStretch(1);
    buttons->addWidget(b.cmdSItem[3]);
    root->addLayout(buttons);
    return b;
}

} // namespace customers_ui
