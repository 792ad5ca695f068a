/*
 * Shows twelve denomination rows beside a number pad and writes each edit into a CashCount held by
 * reference. Typing in a box and pressing a pad key take the same path: SetQtyText receives the
 * text, the box shows what it returns, the line total is refreshed and Changed is called. The pad
 * writes to row active_, or nowhere when it is -1, while the arrows step from current_; a box that
 * gains the focus sets both. The owner calls Reload once its count is loaded, as the constructor
 * puts in no units.
 */
#include "register/ui/CashCountPanel.h"

#include "core/ui/TouchUi.h"
#include "core/ui/TouchStyle.h"
#include "register/CashCount.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace register_ui {

CashCountPanel::CashCountPanel(qv::cashreg::CashCount& count, QWidget* parent) : QWidget(parent), count_(count)
{
    auto* root = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    auto heading = [this](const char* name, long text) {
        auto* l = new QLabel(qvui::Text(text), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(qvui::TouchFont(11));
        return l;
    };
    grid->addWidget(heading("lbpCash", 3210), 0, 0);
    grid->addWidget(heading("lbpQty", 3215), 0, 1);
    // Over the right-aligned line totals, so it reads as their heading.
    auto* lbpTotal = heading("lbpTotal", 91110);
    lbpTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lbpTotal, 0, 2);
    for (int i = 0; i < 12; ++i) {
        amount_[i] = new QLabel(this);
        amount_[i]->setObjectName(QStringLiteral("lbpCashAmount_%1").arg(i));
        amount_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        qty_[i] = new QLineEdit(QStringLiteral("0"), this);
        qty_[i]->setObjectName(QStringLiteral("txtCashQty_%1").arg(i));
        qty_[i]->setAlignment(Qt::AlignRight);
        qty_[i]->setMaxLength(5);
        qty_[i]->setFixedWidth(qvui::Px(1200));
        qty_[i]->setMinimumHeight(qvui::kTouchRow);
        // The filter is how a touched box becomes the active one; without it the pad would have no
        // row to write to.
        qty_[i]->installEventFilter(this);
        total_[i] = new QLabel(QStringLiteral("0"), this);
        total_[i]->setObjectName(QStringLiteral("lblCashTotal_%1").arg(i));
        total_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total_[i]->setMinimumWidth(qvui::Px(1400));
        for (QWidget* w : {static_cast<QWidget*>(amount_[i]), static_cast<QWidget*>(qty_[i]), static_cast<QWidget*>(total_[i])})
            w->setFont(qvui::TouchFont(11));
        grid->addWidget(amount_[i], i + 1, 0);
        grid->addWidget(qty_[i], i + 1, 1);
        grid->addWidget(total_[i], i + 1, 2);
        // textEdited reports only the user's own edits, so putting the corrected text back with
        // setText does not run this again.
        connect(qty_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            const QString shown = count_.SetQtyText(i, text);
            if (shown != text) qty_[i]->setText(shown);
            total_[i]->setText(count_.LineTotal(i).toString());
            if (Changed) Changed();
        });
    }
    // Hidden rows leave no gap: the rows stay under their headings.
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addStretch(1);
    root->addLayout(left);

    auto* pad = new QGridLayout;
    auto* lbpNumPad = heading("lbpNumPad", 3217);
    pad->addWidget(lbpNumPad, 0, 0, 1, 3);
    static const char* const keys[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", "."};
    for (int k = 0; k < 12; ++k) {
        // Keys 0 to 10 type their character and key 11 clears. Three to a row under the heading:
        // key 7, the "2", lands in row 3, column 1.
        auto* b = qvui::TouchButton(QStringLiteral("cmdNumPad_%1").arg(k),
                                    k < 11 ? QString::fromLatin1(keys[k]) : qvui::Text(3147), this, qvui::kMinTouch + 16);
        // The pad must not take the focus, or the count box would lose it, and its yellow, at
        // every key.
        b->setFocusPolicy(Qt::NoFocus);
        pad->addWidget(b, 1 + k / 3, k % 3);
        connect(b, &QPushButton::clicked, this, [this, k] { Pad(k); });
    }
    auto* up = qvui::TouchButton(QStringLiteral("cmdCashNav_0"), qvui::Text(3086), this, qvui::kMinTouch + 16);
    auto* down = qvui::TouchButton(QStringLiteral("cmdCashNav_1"), qvui::Text(3087), this, qvui::kMinTouch + 16);
    for (auto* b : {up, down}) b->setFocusPolicy(Qt::NoFocus);
    pad->addWidget(up, 5, 0);
    pad->addWidget(down, 5, 2);
    pad->setRowStretch(6, 1);
    connect(up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(down, &QPushButton::clicked, this, [this] { Move(1); });
    root->addLayout(pad);
}

void CashCountPanel::Reload()
{
    // All twelve indexes are asked for, hidden rows included, so the count has to accept an index
    // beyond Rows().
    for (int i = 0; i < 12; ++i) {
        const bool shown = i < count_.Rows();
        amount_[i]->setText(count_.Unit(i).toString());
        qty_[i]->setText(QString::number(count_.Qty(i)));
        total_[i]->setText(count_.LineTotal(i).toString());
        for (QWidget* w : {static_cast<QWidget*>(amount_[i]), static_cast<QWidget*>(qty_[i]), static_cast<QWidget*>(total_[i])})
            w->setVisible(shown);
    }
}

// current_ is kept, so the arrows go on from the same row.
void CashCountPanel::ReleaseActive() { active_ = -1; }

bool CashCountPanel::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 12; ++i) {
        if (watched != qty_[i]) continue;
        if (event->type() == QEvent::FocusIn) {
            SetActive(i);
        } else if (event->type() == QEvent::FocusOut) {
            // Only the colour goes; active_ stays, so the pad can still write to the row after its
            // box has lost the focus.
            qvui::Colour(qty_[i], Qt::white);
        }
    }
    // The filter only watches: the event still goes on to the box.
    return QWidget::eventFilter(watched, event);
}

void CashCountPanel::SetActive(int row)
{
    active_ = row;
    current_ = row;
    qvui::Colour(qty_[row], Qt::yellow);
}

void CashCountPanel::Pad(int key)
{
    if (active_ < 0) return;
    QLineEdit* box = qty_[active_];
    box->setFocus();
    static const char* const keys[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", "."};
    // A lone "0" is replaced by the first digit typed; the clear key empties the box (0).
    const QString before = box->text() == QLatin1String("0") ? QString() : box->text();
    // The test for key 11 comes first because the table ends at index 10. With "1" in the box, key
    // 4 types "5" and gives "15"; with "0" it gives "5".
    const QString typed = key == 11 ? QString() : before + QString::fromLatin1(keys[key]);
    const QString shown = count_.SetQtyText(active_, typed);
    box->setText(shown);
    // setText raises no textEdited, so the line total and the owner's figures are refreshed here
    // as well.
    total_[active_]->setText(count_.LineTotal(active_).toString());
    if (Changed) Changed();
}

void CashCountPanel::Move(int step)
{
    // The active row is dropped first; when the new box takes the focus, the event filter sets it
    // again.
    active_ = -1;
    const int next = current_ + step;
    if (next < 0 || next > 11) return;
    current_ = next;
    // A hidden row becomes current without taking the focus; the pad then writes nowhere.
    if (qty_[current_]->isVisible()) qty_[current_]->setFocus();
}

} // namespace register_ui
