/*
 * Shows a list of id and name entries as a paged grid of buttons and keeps the one pressed. A
 * derived Load gathers the entries and passes them to SetEntries, which rebuilds the pager and
 * redraws. A press goes through the pager to an index in entries_, then to the derived Picked,
 * which stores the choice before the dialog finishes. The buttons are made once and relabelled for
 * each page, so entries_ and pager_ must describe the same list.
 */
#include "core/ui/PanelPickers.h"

#include "core/bas_common.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using qv::ListPickerLogic;

namespace qvui {

PanelPickerBase::PanelPickerBase(const QString& formName, const QString& buttonName, int columns, int pageSize, QWidget* parent)
    : TouchDialog(parent), buttonName_(buttonName), columns_(columns), pageSize_(pageSize)
{
    setObjectName(formName);
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt_->setFont(TouchFont(13.5));
    lbpPrompt_->setWordWrap(true);
    cmdPrevPage_ = TouchButton(QStringLiteral("cmdPrevPage"), QString(), this, kMinTouch * 2, kMinTouch);
    cmdNextPage_ = TouchButton(QStringLiteral("cmdNextPage"), QString(), this, kMinTouch * 2, kMinTouch);
    cmdPrevPage_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    cmdNextPage_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    lblPage_ = new QLabel(this);
    lblPage_->setObjectName(QStringLiteral("lblPage"));
    cmdExit_ = TouchButton(QStringLiteral("cmdExit"), QString(), this, Px(1470), Px(1035));
    cmdExit_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    head->addWidget(lbpPrompt_, 1);
    head->addWidget(cmdPrevPage_);
    head->addWidget(lblPage_);
    head->addWidget(cmdNextPage_);
    head->addWidget(cmdExit_);
    root->addLayout(head);

    auto* grid = new QGridLayout;
    grid->setSpacing(Px(200));
    // The tile size follows the column count: frmSelectVenue asks for four columns, frmSelectPanel
    // for five.
    const QSize buttonSize = columns == 4 ? QSize(Px(1335), Px(1350)) : QSize(Px(1530), Px(1050));
    for (int i = 0; i < pageSize; ++i) {
        // Hidden buttons keep their place: an empty or short list keeps the picker's size, so
        // its prompt has the room to be read.
        auto* b = new TileButton(QStringLiteral("%1_%2").arg(buttonName).arg(i), this, buttonSize.width(), buttonSize.height());
        b->setFont(TouchFont(9.75 * 1.2));
        if (columns == 5) Colour(b, QColor(224, 224, 224));
        // Fills row by row: with five columns, button 7 lands in row 1, column 2.
        grid->addWidget(b, i / columns, i % columns);
        // The slot number i is fixed for the button's life, but the entry behind it changes with
        // the page, so it is looked up at the press.
        connect(b, &QPushButton::clicked, this, [this, i] {
            const int e = pager_.EntryAt(i);
            if (e < 0) return;
            Picked(entries_[static_cast<size_t>(e)]);
            Finish(false);
        });
        buttons_.push_back(b);
    }
    root->addLayout(grid, 1);

    connect(cmdExit_, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(cmdPrevPage_, &QPushButton::clicked, this, [this] {
        pager_.Previous();
        ShowPage();
    });
    connect(cmdNextPage_, &QPushButton::clicked, this, [this] {
        pager_.Next();
        ShowPage();
    });
    ShowPage();
}

// entries_ is replaced before the pager and the redraw, because ShowPage indexes it with what the
// pager returns.
void PanelPickerBase::SetEntries(std::vector<Entry> entries)
{
    entries_ = std::move(entries);
    pager_ = qv::PanelPager(static_cast<int>(entries_.size()), pageSize_);
    lbpPrompt_->setText(Text(entries_.empty() ? 4019 : 4056));
    ShowPage();
}

// A negative entry marks a slot with nothing on this page: its button is hidden and its text and
// tag are emptied, so nothing of the former page stays on it.
void PanelPickerBase::ShowPage()
{
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        const int e = pager_.EntryAt(i);
        buttons_[i]->setVisible(e >= 0);
        buttons_[i]->setText(e >= 0 ? entries_[static_cast<size_t>(e)].name : QString());
        buttons_[i]->setProperty("tag", e >= 0 ? QString::number(entries_[static_cast<size_t>(e)].id) : QString());
    }
    const bool paged = pager_.PageCount() > 1;
    cmdPrevPage_->setVisible(paged);
    cmdNextPage_->setVisible(paged);
    lblPage_->setVisible(paged);
    cmdPrevPage_->setEnabled(pager_.HasPrevious());
    cmdNextPage_->setEnabled(pager_.HasNext());
    // Page() counts from zero, so the first of three pages reads "1 / 3".
    lblPage_->setText(QStringLiteral("%1 / %2").arg(pager_.Page() + 1).arg(pager_.PageCount()));
}

} // namespace qvui

frmSelectVenue::frmSelectVenue(QWidget* parent)
    : PanelPickerBase(QStringLiteral("frmSelectVenue"), QStringLiteral("cmdVenue"), 4, kButtonsPerPage, parent)
{}

void frmSelectVenue::Load()
{
    setWindowTitle(qvui::Text(4056));
    cmdExit_->setText(qvui::Text(113));
    cancelForm_ = false;
    std::vector<Entry> entries;
    // This entry keeps the list from being empty, so the prompt is text 4056 even when the query
    // finds no venue.
    if (allButton_) entries.push_back({0, QStringLiteral("<<") + qvui::Text(3854) + QStringLiteral(">>")});
    const qv::Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id,VenueName FROM P_Venue WHERE rec_status='A'"), {},
                                  QStringLiteral("frmSelectVenue"), QStringLiteral("FormLoad"), bas_common::adLockReadOnly);
    for (const auto& row : ListPickerLogic::ReadRows(rs, 1))
        entries.push_back({ListPickerLogic::IdOf(row.id), row.texts.value(0)});
    SetEntries(std::move(entries));
}

// Id 0 is both the all-venues choice and the value before any pick, so a caller has to check for a
// cancelled dialog before using it.
void frmSelectVenue::Picked(const Entry& entry)
{
    venueIdSelected_ = entry.id;
    venueNameSelected_ = entry.name;
}

frmSelectPanel::frmSelectPanel(QWidget* parent)
    : PanelPickerBase(QStringLiteral("frmSelectPanel"), QStringLiteral("cmdButton"), 5, kButtonsPerPage, parent)
{}

void frmSelectPanel::Load()
{
    setWindowTitle(qvui::Text(4056));
    cmdExit_->setText(qvui::Text(113));
    cancelForm_ = false;
    // Rows from SetRows win over the query, even when the list is empty. They are copied into
    // SetEntries, so rows_ is still there for a later Load.
    if (useRows_) {
        SetEntries(rows_);
        return;
    }
    const qv::Recordset rs = bas_common::OpenRecordset(sql_, {}, QStringLiteral("frmSelectPanel"), QStringLiteral("FormLoad"),
                                                       bas_common::adLockReadOnly);
    std::vector<Entry> entries;
    for (const auto& row : ListPickerLogic::ReadRows(rs, 1))
        entries.push_back({ListPickerLogic::IdOf(row.id), row.texts.value(0)});
    SetEntries(std::move(entries));
}

// Leaving by the exit button does not come here, so an earlier selection stays as it was.
void frmSelectPanel::Picked(const Entry& entry)
{
    idSelected_ = entry.id;
    nameSelected_ = entry.name;
}
