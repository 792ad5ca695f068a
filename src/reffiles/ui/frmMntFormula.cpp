/*
 * Edits one set of price formulas, with a name for the set and a fixed number of rows. Load fills
 * logic_.set and ShowSet copies it to the boxes; ReadBoxes copies the boxes back before Validate
 * or Save looks at them. The insert buttons work on a remembered selection, since pressing a
 * button can take the focus from the formula box. Remember and eventFilter keep that selection and
 * the last row used, and InsertInto is the one place that puts text into a formula.
 */
#include "reffiles/ui/frmMntFormula.h"

#include "core/ui/ListPickers.h"
#include "menu/ui/frmTips.h"
#include "reffiles/ui/frmPickPriceFormulaTag.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using reffiles::MntFormulaLogic;

namespace {

// The length limit is set on the box itself, so typing stops there.
QLineEdit* NewBox(const QString& name, int maxLength, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    return e;
}

QLabel* Heading(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QPushButton* SmallButton(const QString& name, const QString& caption, QWidget* parent)
{
    return qvui::TouchButton(name, caption, parent, qvui::kMinTouch * 3 / 2, qvui::kMinTouch * 3 / 4);
}

} // namespace

frmMntFormula::frmMntFormula(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMntFormula"));
    setWindowTitle(qvui::Text(3243));
    resize(1010, 720);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* lbpFormulaName = new QLabel(qvui::Text(3237), this);
    lbpFormulaName->setObjectName(QStringLiteral("lbpFormulaName"));
    top->addWidget(lbpFormulaName);
    txtFormulaName_ = NewBox(QStringLiteral("txtFormulaName"), reffiles::kMaxFormulaName, this);
    top->addWidget(txtFormulaName_, 1);
    top->addStretch(2);
    root->addLayout(top);
    root->addWidget(BuildRows());
    root->addWidget(BuildToolRow());
    root->addStretch(1);
    auto* bottom = new QHBoxLayout;
    auto* ok = qvui::TouchButton(QStringLiteral("OKButton"), QStringLiteral("OK"), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("CancelButton"), qvui::Text(3164), this);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    bottom->addStretch(1);
    root->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, &frmMntFormula::Ok);
    // The logic is told before the dialog finishes, and the boxes are not read, so unsaved typing
    // never reaches the set.
    connect(cancel, &QPushButton::clicked, this, [this] {
        logic_.Cancel();
        Finish(true);
    });
}

QWidget* frmMntFormula::BuildRows()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("fraRows"));
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    g->addWidget(Heading(QStringLiteral("lbpName"), qvui::Text(3244), panel), 0, 0);
    g->addWidget(Heading(QStringLiteral("lbpFormula"), qvui::Text(3242), panel), 0, 1);
    auto* lbpSuppressZero = Heading(QStringLiteral("lbpSuppressZero"), qvui::Text(4186), panel);
    lbpSuppressZero->setWordWrap(true);
    lbpSuppressZero->setMaximumWidth(90);
    g->addWidget(lbpSuppressZero, 0, 2);
    g->addWidget(Heading(QStringLiteral("lbpDescription"), qvui::Text(467), panel), 0, 5);
    for (int n = 0; n < reffiles::kFormulaSlots; ++n) {
        // Object names count from 1 while rows_ counts from 0: the first row holds txtName1 and
        // txtFormula1. Grid row 0 has the headings, so the same row sits at grid row 1.
        const QString k = QString::number(n + 1);
        Row& r = rows_[static_cast<size_t>(n)];
        r.name = NewBox(QStringLiteral("txtName") + k, reffiles::kMaxFormulaItem, panel);
        r.formula = NewBox(QStringLiteral("txtFormula") + k, reffiles::kMaxFormula, panel);
        r.suppressZero = new QCheckBox(panel);
        r.suppressZero->setObjectName(QStringLiteral("ckSuppressZero") + k);
        r.suppressZero->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        r.suppressZero->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));
        auto* tag = SmallButton(QStringLiteral("cmdInsertTag") + k, qvui::Text(3240), panel);
        auto* food = SmallButton(QStringLiteral("cmdFoodId") + k, qvui::Text(3967), panel);
        r.description = NewBox(QStringLiteral("txtDescription") + k, reffiles::kMaxFormulaDescription, panel);
        g->addWidget(r.name, n + 1, 0);
        g->addWidget(r.formula, n + 1, 1);
        g->addWidget(r.suppressZero, n + 1, 2, Qt::AlignCenter);
        g->addWidget(tag, n + 1, 3);
        g->addWidget(food, n + 1, 4);
        g->addWidget(r.description, n + 1, 5);
        // The filter lets this dialog see the box lose the focus, which is how lastRow_ is set.
        r.formula->installEventFilter(this);
        // The selection and caret as the user left them. Leaving the box clears its selection
        // without moving the caret: that one change is not taken.
        connect(r.formula, &QLineEdit::cursorPositionChanged, this, [this, n] { Remember(n); });
        connect(r.formula, &QLineEdit::selectionChanged, this, [this, n] {
            if (rows_[static_cast<size_t>(n)].formula->hasSelectedText()) Remember(n);
        });
        // The lambda keeps its own copy of n, so the button stays tied to its row after the loop
        // has moved on.
        connect(tag, &QPushButton::clicked, this, [this, n] { InsertTag(n); });
        connect(food, &QPushButton::clicked, this, [this, n] { InsertFoodId(n); });
    }
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 4);
    g->setColumnStretch(5, 2);
    return panel;
}

QWidget* frmMntFormula::BuildToolRow()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("fraTools"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    for (int b = 0; b < 5; ++b) {
        // The fifth button has a fixed caption, but like the others it inserts what OperatorText
        // gives for its number.
        auto* op = qvui::TouchButton(QStringLiteral("cmdOperator%1").arg(b),
                                     b == 4 ? QStringLiteral("iif") : MntFormulaLogic::OperatorText(b), panel, qvui::kMinTouch);
        row->addWidget(op);
        // The operator buttons belong to no row. lastRow_ is read at the click, so the text goes
        // to the formula box that last lost the focus.
        connect(op, &QPushButton::clicked, this, [this, b] { InsertInto(lastRow_, MntFormulaLogic::OperatorText(b)); });
    }
    row->addStretch(1);
    auto* tips = qvui::TouchButton(QStringLiteral("cmdTips"), qvui::Text(3975), panel);
    tips->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    auto* validate = qvui::TouchButton(QStringLiteral("cmdValidateFormula"), qvui::Text(3241), panel);
    validate->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
    row->addWidget(tips);
    row->addWidget(validate);
    connect(tips, &QPushButton::clicked, this, &frmMntFormula::ShowTips);
    connect(validate, &QPushButton::clicked, this, &frmMntFormula::Validate);
    return panel;
}

void frmMntFormula::Load()
{
    logic_.Load();
    ShowSet();
}

// Overwrites whatever is in the boxes with the set held by the logic. It serves the first load and
// also a save that came back as Changed.
void frmMntFormula::ShowSet()
{
    txtFormulaName_->setText(logic_.set.name);
    for (int n = 0; n < reffiles::kFormulaSlots; ++n) {
        const reffiles::FormulaSlot& s = logic_.set.slots[static_cast<size_t>(n)];
        Row& r = rows_[static_cast<size_t>(n)];
        r.name->setText(s.item);
        r.formula->setText(s.formula);
        r.description->setText(s.description);
        r.suppressZero->setChecked(s.suppressZero);
        // The insertion point starts behind the last character, so a button used before the box is
        // touched adds at the end. A formula of 7 characters gives start 7 and length 0. This
        // follows setText, whose cursor signal also runs Remember.
        r.selStart = static_cast<int>(s.formula.size());
        r.selLength = 0;
    }
}

// Keeps the place where InsertInto will work. With "b*c" selected in "a+b*c" it stores start 2 and
// length 3; with only the caret at the end it stores 5 and 0. A selection uses selectionStart,
// because the caret may stand at either end of it.
void frmMntFormula::Remember(int row)
{
    Row& r = rows_[static_cast<size_t>(row)];
    r.selStart = r.formula->hasSelectedText() ? r.formula->selectionStart() : r.formula->cursorPosition();
    r.selLength = r.formula->hasSelectedText() ? static_cast<int>(r.formula->selectedText().size()) : 0;
}

// The filter runs before the box handles the event, so a selection can still be read here. A box
// without one keeps the position already remembered from its cursor signal. The event is passed
// on, since the box must still lose the focus in the normal way.
bool frmMntFormula::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        for (int n = 0; n < reffiles::kFormulaSlots; ++n) {
            Row& r = rows_[static_cast<size_t>(n)];
            if (watched != r.formula) continue;
            lastRow_ = n;
            if (r.formula->hasSelectedText()) Remember(n);
        }
    }
    return TouchDialog::eventFilter(watched, event);
}

// Must run before the logic checks or saves, because typing changes only the boxes. Without it the
// logic would work on the set as it was last loaded or read.
void frmMntFormula::ReadBoxes()
{
    logic_.set.name = txtFormulaName_->text();
    for (int n = 0; n < reffiles::kFormulaSlots; ++n) {
        const Row& r = rows_[static_cast<size_t>(n)];
        reffiles::FormulaSlot& s = logic_.set.slots[static_cast<size_t>(n)];
        s.item = r.name->text();
        s.formula = r.formula->text();
        s.description = r.description->text();
        s.suppressZero = r.suppressZero->isChecked();
    }
}

void frmMntFormula::InsertInto(int row, const QString& text)
{
    Row& r = rows_[static_cast<size_t>(row)];
    const reffiles::Insertion i = MntFormulaLogic::InsertChecked(r.formula->text(), r.selStart, r.selLength, text);
    // A refused insertion leaves the formula, the caret and the remembered selection as they were.
    if (!i.ok) return;
    r.formula->setText(i.text);
    // setText moves the caret to the end, so the position is set after it. With the caret given
    // back, a second insertion follows directly behind the first.
    r.formula->setCursorPosition(i.caret);
    // Stored directly as well, because the box sends no cursor signal when the caret is already at
    // that position.
    r.selStart = i.caret;
    r.selLength = 0;
}

void frmMntFormula::InsertTag(int row)
{
    QString tag;
    {
        frmPickPriceFormulaTag picker(this);
        picker.exec();
        tag = picker.TagSelected();
    }
    // Without a pick the tag is empty and the selection simply goes.
    InsertInto(row, tag);
    rows_[static_cast<size_t>(row)].formula->setFocus();
}

void frmMntFormula::InsertFoodId(int row)
{
    frmListOfValue list(this);
    list.SetFormCaption(qvui::Text(3967));
    list.SetListSQL(MntFormulaLogic::FoodCodeListSql());
    list.exec();
    // Leaving the list without a code keeps the formula and its selection, unlike InsertTag, where
    // an empty tag replaces the selection.
    if (list.CancelForm() || list.CodeSelected().isEmpty()) return;
    InsertInto(row, list.CodeSelected());
}

void frmMntFormula::ShowTips()
{
    frmTips tips(this);
    // The text shows the form of an iif with its three parts.
    tips.SetTipsText(QStringLiteral("iif(<condition>,<true value>,<false value>)"));
    tips.exec();
}

// The row number is used only for the item and formula boxes. A refusal that names no box returns
// early, so `box` is set by the time it is used. Selecting the whole text lets the user type over
// it at once.
void frmMntFormula::Focus(const MntFormulaLogic::Refusal& r)
{
    QLineEdit* box = nullptr;
    switch (r.box) {
    case MntFormulaLogic::Box::Name: box = txtFormulaName_; break;
    case MntFormulaLogic::Box::Item: box = rows_[static_cast<size_t>(r.row)].name; break;
    case MntFormulaLogic::Box::Formula: box = rows_[static_cast<size_t>(r.row)].formula; break;
    default: return;
    }
    box->setFocus();
    box->selectAll();
}

void frmMntFormula::Validate()
{
    ReadBoxes();
    MntFormulaLogic::Refusal r;
    // The logic fills the refusal when the check fails; after a good check the focus stays where
    // it is.
    if (!logic_.Validate(&r)) Focus(r);
}

void frmMntFormula::Ok()
{
    ReadBoxes();
    MntFormulaLogic::Refusal r;
    // Only Saved closes the editor. Invalid moves to the box to be corrected, and Changed replaces
    // the input with the set the logic now holds.
    switch (logic_.Save(&r)) {
    case MntFormulaLogic::SaveOutcome::Saved: Finish(false); break;
    case MntFormulaLogic::SaveOutcome::Invalid: Focus(r); break;
    case MntFormulaLogic::SaveOutcome::Changed: ShowSet(); break; // the set as now stored, to be edited again
    default: break; // told already; the editor stays open with the input
    }
}

bool ShowMntFormula(long actionMode, long id, QWidget* parent)
{
    frmMntFormula f(parent);
    // Mode and id are given before exec, as the constructor loads no set and the dialog has to
    // know them by the time it runs.
    f.SetActionMode(actionMode);
    f.SetId(id);
    f.exec();
    // True means the editor was not cancelled, which tells the caller that its list may need
    // reading again.
    return !f.CancelForm();
}
