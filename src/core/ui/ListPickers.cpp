/*
 * Three dialogs that fill a list from a query and keep the id of the row picked. The constructors
 * build and connect the widgets; Load then sets the texts and reads the rows through the shared
 * Rows helper, so the query and any caption, headings or parameters must be in the members by
 * then. An id is stored with its row as text by ListPickerLogic::IdText and turned back by IdOf
 * when the row is picked. A pick ends in Finish(false) and Cancel in Finish(true); a pick without
 * a row does nothing and leaves the dialog as it is.
 */
#include "core/ui/ListPickers.h"

#include "core/bas_common.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using qv::ListPickerLogic;

namespace {

constexpr int kRowHeight = 44;

// textColumns is the number of texts a dialog reads from each row beside the id: 1 for
// frmPickSelection, 2 for the other two. Only frmListOfValue2 passes parameters for its query.
std::vector<qv::PickRow> Rows(const QString& sql, const QString& module, const QString& proc, int textColumns,
                              const qv::Params& params = {})
{
    // A query that fails has been reported by the data layer; the picker then shows no rows.
    const qv::Recordset rs = bas_common::OpenRecordset(sql, params, module, proc, bas_common::adLockReadOnly);
    return ListPickerLogic::ReadRows(rs, textColumns);
}

} // namespace

frmPickSelection::frmPickSelection(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmPickSelection"));
    auto* root = new QVBoxLayout(this);
    fxgList_ = new QTableWidget(0, 2, this);
    fxgList_->setObjectName(QStringLiteral("fxgList"));
    fxgList_->setMinimumSize(qvui::Px(6150), qvui::Px(5205));
    fxgList_->horizontalHeader()->hide();
    fxgList_->verticalHeader()->hide();
    fxgList_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // A long void reason or kitchen comment wraps and its row grows, so it is read whole
    // before it is chosen instead of ending in "...".
    fxgList_->verticalHeader()->setMinimumSectionSize(kRowHeight);
    fxgList_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    fxgList_->setWordWrap(true);
    // Column 0 carries the id, which Select reads back; column 1 is the text and, as the last
    // section, takes the whole width.
    fxgList_->setColumnHidden(0, true);
    fxgList_->horizontalHeader()->setStretchLastSection(true);
    fxgList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fxgList_->setSelectionMode(QAbstractItemView::SingleSelection);
    fxgList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    root->addWidget(fxgList_, 1);

    auto* buttons = new QHBoxLayout;
    auto* up = qvui::TouchButton(QStringLiteral("cmdCashNav_0"), QString(), this, qvui::Px(900), qvui::Px(795));
    auto* down = qvui::TouchButton(QStringLiteral("cmdCashNav_1"), QString(), this, qvui::Px(900), qvui::Px(795));
    auto* select = qvui::TouchButton(QStringLiteral("cmdSelect"), QString(), this, qvui::Px(1110), qvui::Px(870));
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this, qvui::Px(1110), qvui::Px(870));
    up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch();
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    connect(up, &QPushButton::clicked, this, [this] { Move(true); });
    connect(down, &QPushButton::clicked, this, [this] { Move(false); });
    connect(select, &QPushButton::clicked, this, &frmPickSelection::Select);
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
    // A row touched in the list reaches cursor_ this way, so the arrow buttons go on from it and
    // Select takes it.
    connect(fxgList_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { cursor_.Set(row); });
}

void frmPickSelection::Load()
{
    setWindowTitle(formCaption_);
    // The buttons are found by the object names given in the constructor. findChild returns null
    // for a name that does not match and the result is used at once, so a name has to be changed
    // in both places together.
    findChild<QPushButton*>(QStringLiteral("cmdSelect"))->setText(qvui::Text(3309));
    findChild<QPushButton*>(QStringLiteral("cmdCancel"))->setText(qvui::Text(3164));
    findChild<QPushButton*>(QStringLiteral("cmdCashNav_0"))->setText(qvui::Text(3086));
    findChild<QPushButton*>(QStringLiteral("cmdCashNav_1"))->setText(qvui::Text(3087));

    const auto rows = Rows(queryString_, QStringLiteral("frmPickSelection"), QStringLiteral("RefreshList"), 1);
    // The table is emptied first, so another Load replaces the rows instead of adding to them.
    fxgList_->clearContents();
    fxgList_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        fxgList_->setItem(r, 0, new QTableWidgetItem(ListPickerLogic::IdText(rows[r].id)));
        auto* text = new QTableWidgetItem(rows[r].texts.value(0));
        // A name reads from the left, in the middle of its touch-high row.
        text->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        fxgList_->setItem(r, 1, text);
    }
    // The cursor is reset only when all items are in place, because ShowCurrent scrolls to the
    // item of the current row. Filling the table can also move the current cell and so write to
    // cursor_; the reset then has the last word.
    cursor_.Reset(fxgList_->rowCount());
    ShowCurrent();
}

void frmPickSelection::Move(bool up)
{
    // The list gets the focus back after a press on an arrow button, so the keyboard works on the
    // rows.
    fxgList_->setFocus();
    up ? cursor_.Up() : cursor_.Down();
    ShowCurrent();
}

void frmPickSelection::ShowCurrent()
{
    if (!cursor_.HasRow()) return;
    const int row = cursor_.Current();
    // Column 1, because column 0 is hidden. The change signal writes the same row back to cursor_
    // and does not call this method, so there is no loop.
    fxgList_->setCurrentCell(row, 1);
    fxgList_->selectRow(row);
    fxgList_->scrollToItem(fxgList_->item(row, 1));
}

void frmPickSelection::Select()
{
    if (!cursor_.HasRow()) return;
    // The query's rows are not kept after Load, so the id comes from the hidden cell; a cell
    // without an item counts as an empty text.
    const QTableWidgetItem* id = fxgList_->item(cursor_.Current(), 0);
    idSelected_ = ListPickerLogic::IdOf(qv::Value(id ? id->text() : QString()));
    Finish(false);
}

frmListOfValue::frmListOfValue(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListOfValue"));
    auto* root = new QVBoxLayout(this);
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    // Each entry is one string made of two texts, so only a fixed-pitch font can keep the second
    // text aligned by its position in the string.
    QFont mono = qvui::TouchFont(11);
    mono.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Noto Sans Mono CJK TC"), QStringLiteral("monospace")});
    // Where none of the named families is installed, the hint steers Qt to another typewriter-like
    // font.
    mono.setStyleHint(QFont::TypeWriter);
    list1_->setFont(mono);
    list1_->setMinimumSize(qvui::Px(4215) * 3 / 2, qvui::Px(5730));
    // A list widget has no default row height as a table has, so the style sheet sets the least
    // height of an item.
    list1_->setStyleSheet(QStringLiteral("QListWidget::item { min-height: %1px; }").arg(kRowHeight));
    root->addWidget(list1_, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = qvui::TouchButton(QStringLiteral("OKButton"), qvui::Text(13003), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("CancelButton"), QString(), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &frmListOfValue::Confirm);
    // The first press of a double click has already made the item current and selected, so Confirm
    // can serve both ways.
    connect(list1_, &QListWidget::itemDoubleClicked, this, &frmListOfValue::Confirm);
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmListOfValue::Load()
{
    setWindowTitle(formCaption_);
    findChild<QPushButton*>(QStringLiteral("CancelButton"))->setText(qvui::Text(3164));
    for (const auto& row : Rows(listSQL_, QStringLiteral("frmListOfValue"), QStringLiteral("RefreshList"), 2)) {
        // An item made with the list as its parent adds itself at the end, so the entries keep the
        // order of the query.
        auto* item =
            new QListWidgetItem(ListPickerLogic::CodeLine(qv::Value(row.texts.value(0)), qv::Value(row.texts.value(1))), list1_);
        // The id is not part of the line shown, so it travels with the item under UserRole for
        // Confirm.
        item->setData(Qt::UserRole, ListPickerLogic::IdText(row.id));
    }
}

void frmListOfValue::Confirm()
{
    const QListWidgetItem* item = list1_->currentItem();
    // Qt can make an item current without selecting it, for instance when the list merely takes
    // the focus. Such an item is not a choice, so OK then does nothing.
    if (!item || !item->isSelected()) return;
    // Both results come from the id text stored with the item: codeSelected_ as it stands,
    // idSelected_ through IdOf.
    codeSelected_ = item->data(Qt::UserRole).toString();
    idSelected_ = ListPickerLogic::IdOf(qv::Value(codeSelected_));
    Finish(false);
}

frmListOfValue2::frmListOfValue2(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListOfValue2"));
    auto* root = new QVBoxLayout(this);
    lvList_ = new QTreeWidget(this);
    lvList_->setObjectName(QStringLiteral("lvList"));
    lvList_->setColumnCount(3);
    lvList_->setHeaderLabels({QStringLiteral("Id"), QStringLiteral("Col1"), QStringLiteral("Col2")});
    // The tree is used as a flat list of columns, so no room is kept for expand arrows.
    lvList_->setRootIsDecorated(false);
    lvList_->setColumnHidden(0, true);
    lvList_->setColumnWidth(1, qvui::Px(3528));
    lvList_->setColumnWidth(2, qvui::Px(1764));
    lvList_->setMinimumSize(qvui::Px(3930) * 3 / 2, qvui::Px(3540));
    lvList_->setStyleSheet(QStringLiteral("QTreeWidget::item { min-height: %1px; }").arg(kRowHeight));
    root->addWidget(lvList_, 1);
    auto* buttons = new QHBoxLayout;
    auto* pick = qvui::TouchButton(QStringLiteral("cmdPick"), QString(), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    buttons->addStretch();
    buttons->addWidget(pick);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    connect(pick, &QPushButton::clicked, this, &frmListOfValue2::Pick);
    connect(lvList_, &QTreeWidget::itemDoubleClicked, this, &frmListOfValue2::Pick);
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmListOfValue2::Load()
{
    setWindowTitle(qvui::Text(13015));
    findChild<QPushButton*>(QStringLiteral("cmdPick"))->setText(qvui::Text(3020));
    findChild<QPushButton*>(QStringLiteral("cmdCancel"))->setText(qvui::Text(3164));
    // Without headings the header row is hidden, so the constructor's "Col1" and "Col2" are not
    // seen and its column widths stay.
    if (colHeader_.isEmpty()) {
        lvList_->setHeaderHidden(true);
    } else {
        // A heading without "|" names the first column alone.
        const QStringList parts = colHeader_.split(u'|');
        lvList_->setHeaderLabels({QStringLiteral("Id"), parts.value(0), parts.value(1)});
        // While the viewport has no width yet, the minimum width serves as the base. With w = 500
        // the columns get 300 and 150; multiplying before dividing matters, since 6 / 10 alone is
        // 0 in integers.
        const int w = lvList_->viewport()->width() > 0 ? lvList_->width() : lvList_->minimumWidth();
        lvList_->setColumnWidth(1, w * 6 / 10);
        lvList_->setColumnWidth(2, w * 3 / 10);
    }
    for (const auto& row : Rows(queryString_, QStringLiteral("frmListOfValue2"), QStringLiteral("SetList"), 2, queryParams_)) {
        auto* item = new QTreeWidgetItem(lvList_, {ListPickerLogic::IdText(row.id), row.texts.value(0), row.texts.value(1)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frmListOfValue2::Pick()
{
    const QTreeWidgetItem* item = lvList_->currentItem();
    // As in frmListOfValue, an item that is current but not selected does not count as picked.
    if (!item || !item->isSelected()) return;
    // Column 0 is hidden but its text is still there, holding the id that Load wrote.
    idSelected_ = ListPickerLogic::IdOf(qv::Value(item->text(0)));
    // A pick after an earlier Cancel on the same dialog is a pick, not a cancel.
    Finish(false);
}
