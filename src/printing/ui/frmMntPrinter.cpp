/*
 * Shows the list of printers beside the details of the selected one, and lets the user add, change
 * and delete them. The form holds the widgets, while logic_ holds the mode and does the finding,
 * saving and deleting. An action goes to logic_ first; then the grid is refilled where needed, a
 * row selected and ApplyState called to match the buttons to the mode. Three fields tie this
 * together: shown_ is the printer in the details, picked_ the device the user chose by hand, and
 * filling_ mutes the grid's selection signal while code changes it.
 */
#include "printing/ui/frmMntPrinter.h"

#include "core/AppState.h"
#include "core/ui/FormRoutines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Sorts ids as numbers and names as text.
class SortItem : public QTableWidgetItem {
public:
    // The key kept under UserRole, not the visible text, decides the order: a qlonglong for the id
    // column, the name itself for the other.
    SortItem(const QString& text, const QVariant& key) : QTableWidgetItem(text) { setData(Qt::UserRole, key); }
    bool operator<(const QTableWidgetItem& other) const override
    {
        const QVariant a = data(Qt::UserRole), b = other.data(Qt::UserRole);
        // Compared as numbers, 9 comes before 10; as text "10" would come first.
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) return a.toLongLong() < b.toLongLong();
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

frmMntPrinter::frmMntPrinter(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMntPrinter"));
    auto* root = new QVBoxLayout(this);
    lbpTitle_ = new QLabel(this);
    lbpTitle_->setObjectName(QStringLiteral("lbpTitle"));
    lbpTitle_->setFont(qvui::TouchFont(24));
    qvui::Colour(lbpTitle_, QColor(0, 0, 128));
    lbpTitle_->setStyleSheet(QStringLiteral("color: white; padding: 4px;"));
    root->addWidget(lbpTitle_);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    flex_ = new QTableWidget(1, 2, this);
    flex_->setObjectName(QStringLiteral("flex"));
    flex_->setSelectionBehavior(QAbstractItemView::SelectRows);
    flex_->setSelectionMode(QAbstractItemView::SingleSelection);
    flex_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flex_->verticalHeader()->setVisible(false);
    flex_->verticalHeader()->setDefaultSectionSize(qvui::kMinTouch * 3 / 4);
    flex_->horizontalHeader()->setSectionsClickable(true);
    flex_->horizontalHeader()->setStretchLastSection(true);
    flex_->setMinimumSize(qvui::Px(3300) + 40, qvui::Px(4500));
    left->addWidget(flex_, 1);
    fraButton_ = new QGroupBox(this);
    fraButton_->setObjectName(QStringLiteral("fraButton"));
    auto* listButtons = new QHBoxLayout(fraButton_);
    cmdNew_ = qvui::TouchButton(QStringLiteral("cmdNew"), QString(), fraButton_, qvui::kMinTouch * 3 / 2);
    cmdEdit_ = qvui::TouchButton(QStringLiteral("cmdEdit"), QString(), fraButton_, qvui::kMinTouch * 3 / 2);
    cmdDelete_ = qvui::TouchButton(QStringLiteral("cmdDelete"), QString(), fraButton_, qvui::kMinTouch * 3 / 2);
    listButtons->addWidget(cmdNew_);
    listButtons->addWidget(cmdEdit_);
    listButtons->addWidget(cmdDelete_);
    left->addWidget(fraButton_);
    body->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    lbpPrinterName_ = new QLabel(this);
    lbpPrinterName_->setObjectName(QStringLiteral("lbpPrinterName"));
    txtPrinterName_ = new QLineEdit(this);
    txtPrinterName_->setObjectName(QStringLiteral("txtPrinterName"));
    txtPrinterName_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    lbpPrinterDevice_ = new QLabel(this);
    lbpPrinterDevice_->setObjectName(QStringLiteral("lbpPrinterDevice"));
    cboPrinterDevice_ = new QComboBox(this);
    cboPrinterDevice_->setObjectName(QStringLiteral("cboPrinterDevice"));
    cboPrinterDevice_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    cboPrinterDevice_->setMinimumWidth(qvui::Px(4000));
    right->addWidget(lbpPrinterName_);
    right->addWidget(txtPrinterName_);
    right->addSpacing(12);
    right->addWidget(lbpPrinterDevice_);
    right->addWidget(cboPrinterDevice_);
    right->addStretch(1);
    auto* editButtons = new QHBoxLayout;
    cmdSave_ = qvui::TouchButton(QStringLiteral("cmdSave"), QString(), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    cmdClose_ = qvui::TouchButton(QStringLiteral("cmdClose"), QString(), this);
    editButtons->addStretch(1);
    editButtons->addWidget(cmdSave_);
    editButtons->addWidget(cmdCancel_);
    editButtons->addWidget(cmdClose_);
    right->addLayout(editButtons);
    body->addLayout(right, 1);
    root->addLayout(body, 1);
    resize(900, 560);

    // Without the filling_ test, refilling or sorting the grid would load details for rows that
    // are only passed through.
    connect(flex_, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!filling_) ShowDetail();
    });
    connect(flex_->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmMntPrinter::HeaderClicked);
    // activated fires only when the user chooses an entry, not on setCurrentIndex, so picked_
    // stays empty while the form itself sets the box.
    connect(cboPrinterDevice_, &QComboBox::activated, this, [this](int index) { picked_ = index; });
    connect(cmdNew_, &QPushButton::clicked, this, &frmMntPrinter::NewPrinter);
    connect(cmdEdit_, &QPushButton::clicked, this, &frmMntPrinter::EditPrinter);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmMntPrinter::DeletePrinter);
    connect(cmdSave_, &QPushButton::clicked, this, &frmMntPrinter::SaveDB);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmMntPrinter::CancelEdit);
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Finish(false); });
}

void frmMntPrinter::Load()
{
    SetLangCaptions();
    std::vector<QString> names;
    FormRoutines::FillPrinterList(cboPrinterDevice_, names);
    QStringList items;
    for (int i = 0; i < cboPrinterDevice_->count(); ++i) items << cboPrinterDevice_->itemText(i);
    // Must come before RefreshGrid, which selects a row and so asks logic_ for the index of its
    // device in this list.
    logic_.SetDeviceList(items, names);
    SetColWidths();
    RefreshGrid();
    DoInitialSettings();
    ApplyState();
}

void frmMntPrinter::SetLangCaptions()
{
    setWindowTitle(qvui::Text(3435));
    lbpTitle_->setText(qvui::Text(3437));
    lbpPrinterName_->setText(qvui::Text(3437));
    lbpPrinterDevice_->setText(qvui::Text(3436));
    cmdNew_->setText(qvui::Text(248));
    cmdEdit_->setText(qvui::Text(102));
    cmdDelete_->setText(qvui::Text(250));
    cmdSave_->setText(qvui::Text(301));
    cmdCancel_->setText(qvui::Text(3164));
    cmdClose_->setText(qvui::Text(113));
}

void frmMntPrinter::SetColWidths()
{
    flex_->setColumnWidth(0, 0);
    flex_->setColumnHidden(0, true);
    flex_->setColumnWidth(1, qvui::Px(3300));
}

QStringList frmMntPrinter::PlainTitles() const { return {QStringLiteral("ID"), qvui::Text(3437)}; }

// Reads the id from the hidden first column, so it holds after sorting too. It is 0 when no row is
// current or the row is the blank one of an empty list.
long frmMntPrinter::CurrentId() const
{
    const int row = flex_->currentRow();
    if (row < 0 || !flex_->item(row, 0)) return 0;
    return flex_->item(row, 0)->text().toLong();
}

void frmMntPrinter::RefreshGrid()
{
    const auto rows = logic_.List();
    filling_ = true;
    flex_->clearContents();
    // The rows come back in the order of logic_.List, so the sort mark of an earlier header click
    // no longer applies.
    sort_.Reset();
    flex_->setHorizontalHeaderLabels(PlainTitles());
    hasRows_ = !rows.empty();
    // An empty list still shows one blank row, so the row count cannot tell whether there are
    // printers; hasRows_ does.
    flex_->setRowCount(hasRows_ ? static_cast<int>(rows.size()) : 1);
    int r = 0;
    for (const auto& p : rows) {
        flex_->setItem(r, 0, new SortItem(QString::number(p.id), QVariant::fromValue<qlonglong>(p.id)));
        auto* name = new SortItem(p.name, p.name);
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        flex_->setItem(r, 1, name);
        ++r;
    }
    filling_ = false;
    // Called after the fill, since it reads the finished row to load the details. Callers that
    // want another row select it afterwards.
    SelectRow(hasRows_ ? 0 : -1);
    SetColWidths();
}

void frmMntPrinter::SelectRow(int row)
{
    // The calls below can raise the selection signal more than once, or not at all when the row
    // was already selected. Muting it and calling ShowDetail at the end loads the details exactly
    // once either way.
    filling_ = true;
    flex_->clearSelection();
    if (row >= 0 && row < flex_->rowCount()) {
        flex_->setCurrentCell(row, 1);
        flex_->selectRow(row);
        flex_->scrollToItem(flex_->item(row, 1));
    } else {
        flex_->setCurrentCell(-1, -1);
    }
    filling_ = false;
    ShowDetail();
}

void frmMntPrinter::ClearDetail()
{
    // With shown_ empty, EditPrinter does nothing, so blank details cannot be opened as an
    // existing printer.
    shown_.reset();
    txtPrinterName_->clear();
    cboPrinterDevice_->setCurrentIndex(0);
}

void frmMntPrinter::ShowDetail()
{
    // A pick belongs to the printer it was made for; left standing, it would be handed to the save
    // of the next one.
    picked_.reset();
    const auto row = logic_.Find(CurrentId());
    if (!row) {
        ClearDetail();
        return;
    }
    shown_ = row;
    txtPrinterName_->setText(row->name);
    cboPrinterDevice_->setCurrentIndex(logic_.DeviceIndex(row->device));
    // A queue this workstation lacks shows as the empty entry; the save keeps it unless
    // another is picked.
    cboPrinterDevice_->setToolTip(row->device);
}

void frmMntPrinter::ApplyState()
{
    // The enabled state is worked out afresh from the mode, the group and whether there are rows,
    // so this must run after each change of one of them.
    const auto c = qv::printing::PrinterEnableMatrix(logic_.Mode(), qv::g().gRepGroupId, hasRows_);
    txtPrinterName_->setEnabled(c.name);
    cboPrinterDevice_->setEnabled(c.device);
    cmdSave_->setEnabled(c.save);
    cmdCancel_->setEnabled(c.cancel);
    cmdNew_->setEnabled(c.add);
    cmdDelete_->setEnabled(c.remove);
    cmdEdit_->setEnabled(c.edit);
    flex_->setEnabled(c.list);
    // An add or edit under way has to be saved or cancelled before the Close button works again.
    cmdClose_->setEnabled(logic_.Mode() == qv::printing::PrinterMode::Viewing);
}

void frmMntPrinter::HeaderClicked(int column)
{
    // There is nothing to sort in the blank row, and while the list is locked the selected row
    // must not move.
    if (!hasRows_ || !flex_->isEnabled()) return;
    // Sorting moves the rows, so the selected printer is remembered by its id and looked up again
    // afterwards: from row 3 it may have gone to row 0.
    const long keep = CurrentId();
    const bool ascending = sort_.Click(column);
    filling_ = true;
    flex_->sortItems(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    flex_->setHorizontalHeaderLabels(sort_.Titles(PlainTitles()));
    filling_ = false;
    for (int r = 0; r < flex_->rowCount(); ++r)
        if (flex_->item(r, 0) && flex_->item(r, 0)->text().toLong() == keep) SelectRow(r);
}

void frmMntPrinter::NewPrinter()
{
    logic_.New();
    // Only the details are emptied; the grid keeps its current row, which CurrentId still reports
    // during the add.
    ClearDetail();
    picked_.reset();
    ApplyState();
    if (txtPrinterName_->isEnabled()) txtPrinterName_->setFocus();
}

void frmMntPrinter::EditPrinter()
{
    // The edit starts from the copy in shown_, so that copy must be of the row now selected.
    // Otherwise the mode stays as it was.
    if (!shown_ || shown_->id != CurrentId()) return;
    logic_.Edit(*shown_);
    picked_.reset();
    ApplyState();
    if (txtPrinterName_->isEnabled()) txtPrinterName_->setFocus();
}

void frmMntPrinter::AfterSave(bool wasAdding, long saved)
{
    // This selects the first row and reloads its details, so the row wanted is chosen only after
    // it.
    RefreshGrid();
    int select = 0;
    // After an add the last row is taken and the id in saved is not used. After an edit the id is
    // searched for, and the first row stays chosen if it is no longer listed.
    if (wasAdding) select = flex_->rowCount() - 1;
    for (int r = 0; !wasAdding && r < flex_->rowCount(); ++r)
        if (flex_->item(r, 0) && flex_->item(r, 0)->text().toLong() == saved) select = r;
    SelectRow(hasRows_ ? select : -1);
    ApplyState();
    flex_->setFocus();
}

void frmMntPrinter::SaveDB()
{
    // Mode and id are both read before Save, which may change the mode, and before the refresh,
    // which moves the selection.
    const bool adding = logic_.Mode() == qv::printing::PrinterMode::Adding;
    const long shown = CurrentId();
    using R = qv::printing::MntPrinterLogic::SaveResult;
    const R r = logic_.Save(lbpPrinterName_->text(), txtPrinterName_->text(), lbpPrinterDevice_->text(), picked_);
    if (r == R::Invalid) {
        // The cursor goes to the field that was refused. A duplicate name is also selected whole,
        // so that typing replaces it.
        if (logic_.LastInvalid() == qv::printing::MntPrinterLogic::Invalid::Device)
            cboPrinterDevice_->setFocus();
        else {
            txtPrinterName_->setFocus();
            if (logic_.LastInvalid() == qv::printing::MntPrinterLogic::Invalid::Duplicate) txtPrinterName_->selectAll();
        }
        // No refresh here: it would reload the stored values over what the user typed.
        return;
    }
    if (r == R::Failed) return; // reported; the input stays for another try or Cancel
    // A printer changed elsewhere stays the one shown, now as it is stored.
    AfterSave(adding, r == R::Saved ? logic_.LastSavedId() : shown);
}

void frmMntPrinter::CancelEdit()
{
    // Taken before RefreshGrid moves the selection to the first row.
    const long keep = CurrentId();
    const bool adding = logic_.Cancel(lbpPrinterName_->text(), txtPrinterName_->text(), lbpPrinterDevice_->text(), picked_);
    RefreshGrid();
    // A cancelled add ends on the last row, a cancelled edit on the printer it was about. If that
    // one is no longer listed, the first row chosen by RefreshGrid remains.
    if (adding && hasRows_) SelectRow(flex_->rowCount() - 1);
    for (int r = 0; !adding && r < flex_->rowCount(); ++r)
        if (flex_->item(r, 0) && flex_->item(r, 0)->text().toLong() == keep) SelectRow(r);
    ApplyState();
    flex_->setFocus();
}

void frmMntPrinter::DeletePrinter()
{
    const long id = CurrentId();
    // After a deletion the refill selects the first row; otherwise the grid and its selection stay
    // as they are.
    if (logic_.Delete(id)) RefreshGrid();
    // Runs in both cases, so the details are loaded again and a pending pick is dropped even when
    // nothing was deleted.
    ShowDetail();
    // Deleting the last printer turns hasRows_ false, which the buttons have to follow.
    ApplyState();
}

void ShowMntPrinter(QWidget* parent)
{
    frmMntPrinter f(parent);
    f.exec();
}
