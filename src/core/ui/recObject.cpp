/*
 * Moves values between tagged widgets and the rows held by rs_, and turns clicks on the bar into
 * steps on those rows. To show a row, RSInit blanks the controls and RSRead fills them through
 * ShowControl; to save one, RSWrite collects the values through ControlValue and RSSave inserts or
 * updates. BBProcess asks bar_ what a button means in the present state, runs the record steps and
 * lets Finish move the bar on. Trapped errors go through Report, whose non-zero status tells the
 * caller to stop. The order matters: blank before reading, and complete the transition before
 * taking new captions.
 */
#include "core/ui/recObject.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/ui/EmptyDateCalendar.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>
#include <QWidget>
#include <optional>

using qv::ButtonBar;
using qv::Value;

namespace {

using Action = ButtonBar::Action;
using Outcome = ButtonBar::Outcome;

// The stored value a list showed without offering it.
const char* const kUnlisted = "qvUnlistedValue";

// Trimmed, so a tag of spaces counts as empty. The inner widgets of a combo or spin box, which the
// recursive child search also returns, carry no tag and drop out here.
QString TagOf(const QWidget* w) { return w->property("tag").toString().trimmed(); }

bool IsGrid(const QWidget* w) { return qobject_cast<const QAbstractItemView*>(w) != nullptr; }

// Shows a field: not "!" and not empty, and never a grid.
bool IsBound(const QWidget* w)
{
    const QString tag = TagOf(w);
    return !tag.isEmpty() && tag != u'!' && !IsGrid(w);
}

// The form's controls in the order of its object tree.
QList<QWidget*> Controls(QWidget* form) { return form->findChildren<QWidget*>(); }

// Restores the cursor in the destructor, so an early return or an exception cannot leave the wait
// cursor on. Qt stacks override cursors, so each set needs its own restore.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// A date picker with a tick box ("checkBox" property) shows its empty value as its minimum,
// drawn blank.
bool HasTickBox(const QDateTimeEdit* e) { return e->property("checkBox").toBool(); }

// Keeps a list item's numeric code a number, so the field gets 12 and not "12". Types outside the
// listed ones go through their text.
Value ItemValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Long: return Value(v.toLongLong());
    case QMetaType::Double: return Value(v.toDouble());
    default: return Value(v.toString());
    }
}

// Puts a control in its blank state before a row is shown or a new one is typed. The QDateTimeEdit
// branch also takes QDateEdit and QTimeEdit, which derive from it.
void ClearControl(QWidget* w)
{
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->setCheckState(Qt::Unchecked);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setCurrentIndex(-1);
        // An invalid QVariant removes the property, so a value kept for the previous row cannot be
        // written into the next one.
        c->setProperty(kUnlisted, QVariant());
        if (c->isEditable()) c->clearEditText();
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // The mask stays: a masked edit accepts an empty text.
        e->clear();
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        if (HasTickBox(d)) {
            // Qt shows the special text at the minimum only when that text is not empty; a single
            // space is enough to make the field look blank.
            if (d->specialValueText().isEmpty()) d->setSpecialValueText(QStringLiteral(" "));
            d->setDateTime(d->minimumDateTime());
            qvui::OpenEmptyCalendarNear(d);
        } else {
            // Without a tick box there is no empty state, so the picker starts at the present
            // time, and ControlValue will return that as a real value.
            d->setDateTime(qv::clock::Now());
        }
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->clear();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->clear();
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->clear();
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        // A spin box has no empty state either: its blank is the minimum, and ControlValue returns
        // it as a number, not as Null.
        s->setValue(s->minimum());
    } else if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) {
        s->setValue(s->minimum());
    }
}

// A Null field leaves the control as it is.
void ShowControl(QWidget* w, const Value& v)
{
    // Because of this, a control must be blanked by RSInit before another row is shown; otherwise
    // a Null field would keep the earlier row's value on screen.
    if (v.isNothing()) return;
    const QString text = v.toString();
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->setCheckState(v.toBool() ? Qt::Checked : Qt::Unchecked);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A list of (name, code) items shows the item whose code is the field; else by its text.
        int found = -1;
        // Stops at the first match. Codes are compared as text without regard to case, so an item
        // holding the number 12 matches a field holding "12"; items without data are passed over.
        for (int i = 0; i < c->count() && found < 0; ++i) {
            const QVariant data = c->itemData(i);
            if (data.isValid() && data.toString().compare(text, Qt::CaseInsensitive) == 0) found = i;
        }
        // MatchFixedString compares the whole text and ignores case.
        if (found < 0) found = c->findText(text, Qt::MatchFixedString);
        // Cleared before the outcome is known, so the mark exists only while the current field is
        // one the list does not offer.
        c->setProperty(kUnlisted, QVariant());
        if (found >= 0) {
            c->setCurrentIndex(found);
        } else if (c->isEditable()) {
            c->setEditText(text);
        } else {
            // A stored value the list does not offer (an entry since withdrawn) shows as no
            // choice; it is kept so that saving the row's other fields writes it back unchanged.
            c->setCurrentIndex(-1);
            c->setProperty(kUnlisted, text);
        }
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->inputMask().isEmpty() || !text.isEmpty()) e->setText(text);
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        const QDateTime dt = v.toDateTime();
        // A field that does not convert to a date leaves the picker at its present value.
        if (dt.isValid()) d->setDateTime(dt);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(text);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setPlainText(text);
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        s->setValue(static_cast<int>(v.toInt()));
    } else if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) {
        s->setValue(v.toDouble());
    }
}

// The control's value for its field; an empty value is Null. nullopt: a kind that holds no value.
std::optional<Value> ControlValue(QWidget* w)
{
    // Text fields share this rule: an emptied control stores Null, not an empty string.
    auto textValue = [](const QString& t) { return t.isEmpty() ? Value::null() : Value(t); };
    if (auto* c = qobject_cast<QCheckBox*>(w)) return Value(c->isChecked());
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        const int i = c->currentIndex();
        // In an editable combo the index can still point at the old item while the user types. The
        // code counts only while the text matches the item: with ("Lunch", 2) selected, "Lunch"
        // gives 2, but "Lunch B" falls through to the text itself.
        if (i >= 0 && c->itemData(i).isValid() && (!c->isEditable() || c->currentText() == c->itemText(i)))
            return ItemValue(c->itemData(i));
        // A list without a choice that showed a value it does not offer: nobody chose anything
        // else, so the value stays.
        if (i < 0 && !c->isEditable() && c->property(kUnlisted).isValid()) return Value(c->property(kUnlisted).toString());
        return textValue(c->currentText());
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->inputMask().isEmpty()) return textValue(e->text());
        // Drops the underscores that stand for unfilled places. An untouched date mask leaves
        // "//", which has no letter or digit and becomes Null, while "12/05/2020" is kept with its
        // separators.
        QString t = e->text().remove(u'_');
        // A mask's separators alone are no value.
        bool any = false;
        for (const QChar ch : t) any = any || ch.isLetterOrNumber();
        return any ? Value(t) : Value::null();
    }
    if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        // Mirrors ClearControl: the minimum is the mark for empty, so a tick-box picker cannot
        // store its own minimum as a date.
        if (HasTickBox(d) && d->dateTime() == d->minimumDateTime()) return Value::null();
        // A time alone is stored on 1899-12-30, day zero of OLE Automation dates, so 08:30 becomes
        // 1899-12-30 08:30. The two subclasses must be tested before the general return below.
        if (qobject_cast<QTimeEdit*>(w)) return Value(QDateTime(QDate(1899, 12, 30), d->time()));
        // The time part is set to midnight, so a hidden time in the editor does not reach the
        // field.
        if (qobject_cast<QDateEdit*>(w)) return Value(QDateTime(d->date(), QTime(0, 0)));
        return Value(d->dateTime());
    }
    if (auto* l = qobject_cast<QLabel*>(w)) return textValue(l->text());
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return textValue(p->toPlainText());
    if (auto* t = qobject_cast<QTextEdit*>(w)) return textValue(t->toPlainText());
    if (auto* s = qobject_cast<QSpinBox*>(w)) return Value(s->value());
    if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) return Value(s->value());
    // Differs from Null: RSWrite leaves the field out altogether, for example for a tagged push
    // button, instead of emptying it.
    return std::nullopt;
}

// The key column is the field of the "pk_" control.
QString KeyTag(QWidget* form)
{
    // The first bound "pk_" control in the object tree wins, so a form with several uses just one
    // of them as key. Without one the key name passed to Open is empty.
    for (QWidget* w : Controls(form)) {
        if (w->objectName().startsWith(QLatin1String("pk_")) && IsBound(w)) return TagOf(w);
    }
    return QString();
}

} // namespace

recObject::recObject(QObject* parent) : QObject(parent) {}

recObject::~recObject() { RSClose(); }

// Keeps the text for LastError, shows it and returns a status. Callers read 0 as success, so an
// error that carries code 0 is returned as -1; 3265 comes back as 3265.
int recObject::Report(const QString& operation, int code, const QString& description)
{
    lastError_ = QString::number(code) + QStringLiteral(" - ") + description;
    qv::ui().ShowMsg(lastError_, qv::vbCritical, operation, 0);
    return code != 0 ? code : -1;
}

// Wraps a method body so that exceptions become a reported status. It takes variable arguments
// because commas in the body would otherwise split it into several macro arguments. A return
// inside the body leaves the enclosing method, which must return int; RSSearch and RSLocate return
// bool and so have their own catch blocks.
#define QV_TRAP(op, ...)                                                                                                         \
    try {                                                                                                                        \
        __VA_ARGS__                                                                                                              \
    } catch (const qv::DbError& e) {                                                                                             \
        return Report(QStringLiteral(op), e.code(), e.message());                                                                \
    } catch (const std::exception& e) {                                                                                          \
        return Report(QStringLiteral(op), -1, QString::fromUtf8(e.what()));                                                      \
    }

// Changes only the state of rs_. The blanking and enabling of controls belong to StartAdd in
// BBProcess, and the values are collected when RSSave runs.
void recObject::RSAddNew() { rs_.BeginAdd(); }

// Unlike RSOpen, this does not apply rsKey_ and lets an exception from Open pass to the caller;
// RSInit and RSRead still trap their own.
int recObject::RSDataRefresh(QWidget* form)
{
    const int rc = rs_.Open(rsName_, KeyTag(form));
    if (rc != 0) return rc;
    const int st = RSInit(form);
    return st == 0 ? RSRead(form) : st;
}

// Positions on rsKey_ before the controls are filled, so the form shows the row found. The result
// of RSSearch is not used: a key that is not found does not make the opening fail.
int recObject::RSOpen(QWidget* form)
{
    QV_TRAP("RSOpen", {
        const int rc = rs_.Open(rsName_, KeyTag(form));
        if (rc != 0) return rc;
        if (!rsKey_.trimmed().isEmpty()) RSSearch(rsKey_);
        const int st = RSInit(form);
        return st == 0 ? RSRead(form) : st;
    })
}

// Blanks the bound controls only; those tagged "!" and grids keep their content.
int recObject::RSInit(QWidget* form)
{
    QV_TRAP("RSInit", {
        for (QWidget* w : Controls(form)) {
            if (IsBound(w)) ClearControl(w);
        }
        return 0;
    })
}

// Fills the controls from the current row and expects RSInit to have blanked them. With no rows it
// sets the bar's mask for an empty table, and the form stays blank.
int recObject::RSRead(QWidget* form)
{
    QV_TRAP("RSRead", {
        if (rs_.Count() == 0) BBEnable(form, ButtonBar::kMaskNoRows);
        if (rs_.OnRow()) {
            for (QWidget* w : Controls(form)) {
                if (IsBound(w)) ShowControl(w, rs_.Field(TagOf(w)));
            }
        }
        return 0;
    })
}

// Only collects pairs of field and value; nothing reaches the database here. An unknown tag throws
// into the trap, so RSSave stops before writing even the fields that were fine.
int recObject::RSWrite(QWidget* form, qv::RecordSource::FieldValues& values)
{
    QV_TRAP("RSWrite", {
        for (QWidget* w : Controls(form)) {
            if (!IsBound(w)) continue;
            const QString name = w->objectName();
            if (name.startsWith(QLatin1String("ro_"))) continue;
            // On an edit the key is left out, so a changed key control cannot alter the key of the
            // stored row.
            if (name.startsWith(QLatin1String("pk_")) && !rs_.IsAdding()) continue;
            const QString tag = TagOf(w);
            if (!rs_.HasField(tag))
                throw qv::DbError(3265, QStringLiteral("Item cannot be found in the collection (field %1).").arg(tag));
            // A Null is added as a value and empties the field; a control that holds no value adds
            // nothing.
            if (auto v = ControlValue(w)) values.emplace_back(tag, *v);
        }
        return 0;
    })
}

// Covers the controls tagged "!" as well as the bound ones, but leaves labels, grids and untagged
// controls alone. The result is 0 in every case.
int recObject::RSEnable(QWidget* form, bool enable)
{
    const QString focus = rsFocus_.trimmed().toUpper();
    QWidget* target = nullptr;
    for (QWidget* w : Controls(form)) {
        if (IsGrid(w) || qobject_cast<QLabel*>(w)) continue;
        const QString tag = TagOf(w);
        if (tag.isEmpty()) continue;
        w->setEnabled(enable);
        if (!enable) continue;
        // With rsFocus_ set, the tag is matched without regard to case, and the last match wins.
        // Without it, the first control whose tag is not "!" is taken.
        if (!focus.isEmpty() ? tag.toUpper() == focus : (!target && tag != u'!')) target = w;
    }
    // Done after the loop because a disabled widget cannot take the focus.
    if (target) target->setFocus();
    return 0;
}

void recObject::RSClose() { rs_.Close(); }

// RSWrite has already reported its own error when it returns non-zero, so the status is passed on
// without a second message.
int recObject::RSSave(QWidget* form)
{
    WaitCursor wait;
    qv::RecordSource::FieldValues values;
    const int st = RSWrite(form, values);
    if (st != 0) return st;
    QV_TRAP("RSSave", { return rs_.IsAdding() ? rs_.Insert(std::move(values)) : rs_.Update(std::move(values)); })
}

// Shows the current row again without a requery and without changing the bar or the position.
int recObject::RSRefresh(QWidget* form)
{
    QV_TRAP("RSRefresh", {
        if (rs_.OnRow()) {
            for (QWidget* w : Controls(form)) {
                if (IsBound(w)) ShowControl(w, rs_.Field(TagOf(w)));
            }
        }
        return 0;
    })
}

// False means either that no row met the criteria or that the search failed; a failure has already
// been shown by Report.
bool recObject::RSSearch(const QString& criteria)
{
    try {
        return rs_.Find(criteria, false);
    } catch (const qv::DbError& e) {
        Report(QStringLiteral("RSSearch"), e.code(), e.message());
        return false;
    }
}

bool recObject::RSLocate(const QString& fieldName)
{
    try {
        const QString field = fieldName.trimmed();
        // Both checks come before the question, so nobody types a value for a field that cannot be
        // searched.
        if (!rs_.IsOpen()) throw qv::DbError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
        if (!rs_.HasField(field))
            throw qv::DbError(3265, QStringLiteral("Item cannot be found in the collection (field %1).").arg(field));
        // The typed value is compared here with each row's field; it never becomes SQL.
        const QString typed = qv::ui()
                                  .InputBox(bas_common::GetLangText(13018),
                                            bas_common::GetLangText(13019).replace(QStringLiteral("%s1"), field), QString())
                                  .trimmed();
        if (typed.isEmpty()) return false;
        // The position is noted before the search moves it. The key is tried first when going
        // back, and the row number serves if the key no longer leads to a row.
        const Value mark = rs_.Bookmark();
        const int pos = rs_.AbsolutePosition();
        if (rs_.FindEqual(field, typed, true)) return true;
        if (!rs_.GotoBookmark(mark)) rs_.Move(pos);
        return false;
    } catch (const qv::DbError& e) {
        Report(QStringLiteral("RSLocate"), e.code(), e.message());
        return false;
    }
}

// BBProcess and RSRead ask rs_.Count() directly instead, because a position past the end would
// make this return 0 even though rows exist.
long recObject::RSCount() const { return rs_.eof() ? 0 : rs_.Count(); }

// rs_ counts from 0, so its first row gives 1. The negative results are the ADO position
// constants; the end is tested first, so it wins when both ends apply.
long recObject::RSAbsolutePosition() const
{
    if (rs_.OnRow()) return rs_.AbsolutePosition() + 1;
    return rs_.eof() ? -3 : -2;
}

// The match on "NOCONFIRM" is exact and case-sensitive; any other mode, including an empty one,
// asks first.
int recObject::RSDelete(const QString& mode)
{
    QV_TRAP("RSDelete", {
        if (mode != QLatin1String("NOCONFIRM")) {
            const int answer =
                qv::ui().ShowMsg(bas_common::GetLangText(388), qv::vbYesNo | qv::vbQuestion, bas_common::GetLangText(2040), 0);
            if (answer != qv::vbYes) return 0;
        }
        return rs_.Delete();
    })
}

// Has no trap of its own; when called from BBProcess, that method's trap catches its exceptions.
int recObject::RSBack(QWidget* form)
{
    if (!rs_.bof()) rs_.MovePrevious();
    if (rs_.OnRow()) {
        Finish(form, Action::MovePrevious, Outcome::Done);
        return 0;
    }
    // The step went before the first row, or there was nothing before it, so return to the first
    // row and say so.
    rs_.MoveFirst();
    qv::ui().ShowMsg(bas_common::GetLangText(2168), qv::vbExclamation, QString(), 0);
    Finish(form, Action::MovePrevious, Outcome::AtFirst);
    return 0;
}

// Steps forward but does not stay past the end. With three rows, going on from row 2 lands on row
// 3 and counts as done; from row 3 it passes the end, steps back to row 3 and shows the message.
int recObject::RSNext(QWidget* form){QV_TRAP("RSNext",
                                             {
                                                 bool atEnd = true;
                                                 if (!rs_.eof()) {
                                                     rs_.MoveNext();
                                                     if (rs_.eof())
                                                         rs_.MovePrevious();
                                                     else
                                                         atEnd = false;
                                                 } else {
                                                     // Already past the end, so there is nothing to step
                                                     // over: go to the last row and treat it as the end.
                                                     rs_.MoveLast();
                                                 }
                                                 if (atEnd)
                                                     qv::ui().ShowMsg(bas_common::GetLangText(2169), qv::vbExclamation, QString(),
                                                                      0);
                                                 Finish(form, Action::MoveNext, atEnd ? Outcome::AtLast : Outcome::Done);
                                                 return 0;
                                             })}

// ---- button bar ----

QPushButton* recObject::Button(QWidget* form, int i)
{
    // Null when the form has no such button, so callers test the result before using it.
    return form->findChild<QPushButton*>(QStringLiteral("cmdBtn_%1").arg(i));
}

// Prefers the caption already held in the application state and looks the text up when that is
// empty or the id is not listed. Id 0 gives an empty caption, which makes BBInit skip the button.
QString recObject::Caption(int textId)
{
    const auto& s = qv::g();
    QString cached;
    switch (textId) {
    case 248: cached = s.gLangCap248; break;
    case 102: cached = s.gLangCap102; break;
    case 250: cached = s.gLangCap250; break;
    case 296: cached = s.gLangCap296; break;
    case 297: cached = s.gLangCap297; break;
    case 298: cached = s.gLangCap298; break;
    case 299: cached = s.gLangCap299; break;
    case 300: cached = s.gLangCap300; break;
    case 301: cached = s.gLangCap301; break;
    case 3164: cached = s.gLangCap3164; break;
    default: break;
    }
    return cached.isEmpty() && textId != 0 ? bas_common::GetLangText(textId) : cached;
}

void recObject::SetCaptions(QWidget* form)
{
    // Only these two captions are refreshed after a transition; the other buttons keep the text
    // BBInit gave them.
    for (int i : {0, 1}) {
        if (QPushButton* b = Button(form, i)) b->setText(Caption(bar_.CaptionText(i)));
    }
}

// Complete runs first, so the captions are taken from the bar after the transition. A transition
// without a mask leaves the buttons' enabled state as it is.
void recObject::Finish(QWidget* form, Action action, Outcome outcome)
{
    const ButtonBar::Transition t = bar_.Complete(action, outcome);
    SetCaptions(form);
    if (t.mask) BBEnable(form, *t.mask);
}

int recObject::BBInit(QWidget* form)
{
    QPushButton* first = Button(form, 0);
    // A form without button 0 has no bar, which is not an error.
    if (!first) return 0;
    QWidget* parent = first->parentWidget();
    auto* box = parent ? qobject_cast<QBoxLayout*>(parent->layout()) : nullptr;
    // True only when button 0 sits directly in a box layout. Otherwise, as with a grid layout or
    // none, the buttons are placed by the computed geometry.
    const bool laidOut = box && box->indexOf(first) >= 0;
    // The designed geometry is in twips: 15 to a pixel.
    const auto geometry = ButtonBar::Layout(btnBarAlign_, form->width() * 15, form->height() * 15);
    QPushButton* previous = nullptr;
    for (int i = 0; i < ButtonBar::kButtons; ++i) {
        const QString caption = Caption(bar_.CaptionText(i));
        if (!bar_.Exists(i) || caption.isEmpty()) continue;
        QPushButton* b = Button(form, i);
        if (!b) {
            b = new QPushButton(parent);
            b->setObjectName(QStringLiteral("cmdBtn_%1").arg(i));
            b->setFont(first->font());
            b->setSizePolicy(first->sizePolicy());
            b->setMinimumSize(first->minimumSize());
            // Inserted right after the last button handled, so the order stays that of the indexes
            // even when some buttons are skipped.
            if (laidOut) box->insertWidget(box->indexOf(previous ? previous : first) + 1, b);
        }
        if (!laidOut) {
            const auto& g = geometry[static_cast<size_t>(i)];
            // Converts back from twips, so a left of 1500 becomes 100 pixels. Without a designed
            // top the button lines up with button 0.
            b->setGeometry(g.left / 15, g.hasTop ? g.top / 15 : first->y(), g.width / 15, g.height / 15);
        }
        b->setText(caption);
        b->setVisible(true);
        // Removes the connection of an earlier BBInit; without this a second call would make one
        // click run the action twice.
        disconnect(b, nullptr, this, nullptr);
        // The handler is looked up at click time, so it may be set after BBInit. The form pointer
        // is captured as it is, and this object as context ends the connection when it is
        // destroyed.
        connect(b, &QPushButton::clicked, this, [this, form, i] {
            if (handler_)
                handler_(i);
            else
                lastClickStatus_ = BBProcess(form, i);
        });
        previous = b;
    }
    return 0;
}

// Reads the real state of the buttons into a view, lets the bar apply the mask to it and writes
// the result back. Buttons the form lacks keep the view's default entry.
int recObject::BBEnable(QWidget* form, const QString& mask)
{
    ButtonBar::View view;
    std::array<QPushButton*, ButtonBar::kButtons> buttons{};
    for (int i = 0; i < ButtonBar::kButtons; ++i) {
        QPushButton* b = Button(form, i);
        buttons[static_cast<size_t>(i)] = b;
        // isHidden is used because isVisible is also false for a button whose form is not shown
        // yet, as during loading.
        if (b) view[static_cast<size_t>(i)] = {true, !b->isHidden(), b->isEnabled()};
    }
    const ButtonBar::View before = view;
    bar_.ApplyMask(view, mask);
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        // Visibility is touched only where the mask changed it.
        if (view[i].visible != before[i].visible) buttons[i]->setVisible(view[i].visible);
        buttons[i]->setEnabled(view[i].enabled);
    }
    return 0;
}

int recObject::BBProcess(QWidget* form, int buttonIndex, const QString& keyField, QDialog* listForm)
{
    // With an empty table the navigation buttons return 0 at once, without moving or changing the
    // bar's state.
    QV_TRAP("BBProcess", {
        if (buttonIndex >= ButtonBar::First && buttonIndex <= ButtonBar::Last && rs_.Count() == 0) return 0;
        const Action action = bar_.ActionFor(buttonIndex);
        int st = 0;
        switch (action) {
        case Action::None: return 0;
        // RSRead is not called, so the new row starts from the blank values of ClearControl.
        case Action::StartAdd:
            RSAddNew();
            st = RSInit(form);
            if (st == 0) RSEnable(form, true);
            Finish(form, action, Outcome::Done);
            return st;
        case Action::SaveNew:
        case Action::SaveEdit:
            // A save that did not reach the database stays in its state with the user's input.
            st = RSSave(form);
            // Returns before RSEnable and RSInit, which would lock the controls and wipe what the
            // user typed.
            if (st != 0) {
                Finish(form, action, Outcome::Failed);
                return st;
            }
            // Only after a successful save are the controls locked and then filled again from rs_,
            // so they show the row as held there and not as typed.
            RSEnable(form, false);
            Finish(form, action, Outcome::Done);
            st = RSInit(form);
            if (st == 0) st = RSRead(form);
            return st;
        case Action::CancelAdd:
        case Action::CancelEdit:
            // Read the rows again: after a save refused as stale, the user sees what is stored now.
            rs_.CancelAdd();
            rs_.Requery();
            Finish(form, action, Outcome::Done);
            st = RSInit(form);
            if (st == 0) st = RSRead(form);
            if (st == 0) RSEnable(form, false);
            return st;
        // The controls are filled again once editing has begun, so the edit starts from the values
        // in rs_.
        case Action::StartEdit:
            rs_.BeginEdit();
            RSEnable(form, true);
            Finish(form, action, Outcome::Done);
            st = RSInit(form);
            if (st == 0) st = RSRead(form);
            return st;
        // For this action keyField is passed on as the mode of RSDelete.
        case Action::DeleteRow: {
            st = RSDelete(keyField);
            if (st == 0) st = RSEnable(form, false);
            if (st == 0) st = RSNext(form);
            if (st == 0) st = RSInit(form);
            // Counted after the delete: when no row is left, RSRead is skipped and the bar gets
            // the NoRows outcome.
            const int count = rs_.Count();
            if (count >= 1 && st == 0) st = RSRead(form);
            Finish(form, action, count >= 1 ? Outcome::Done : Outcome::NoRows);
            return st;
        }
        case Action::FindRow: {
            // Noted before the list dialog or the search can move the position, so that a search
            // without a match can be undone.
            const Value mark = rs_.Bookmark();
            const int pos = rs_.AbsolutePosition();
            QString shownKey = keyField;
            bool found = false;
            if (listForm) {
                listForm->exec();
                QString chosen = listForm->property("SelectedValue").toString().trimmed();
                // Closing the list without a choice ends here, with the bar and the position
                // unchanged.
                if (chosen.isEmpty() || chosen == QLatin1String("''")) return 0;
                // The list may hand over the key as a quoted SQL literal, while FindEqual gets the
                // plain value: 'O''Brien' becomes O'Brien. The size test keeps a lone quote from
                // being taken as a pair.
                if (chosen.size() >= 2 && chosen.startsWith(u'\'') && chosen.endsWith(u'\''))
                    chosen = chosen.mid(1, chosen.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
                found = rs_.FindEqual(keyField.trimmed(), chosen, true);
            } else if (keyField.trimmed().isEmpty()) {
                shownKey = rs_.KeyColumn();
                const QString typed =
                    qv::ui()
                        .InputBox(bas_common::GetLangText(13018),
                                  bas_common::GetLangText(13019).replace(QStringLiteral("%s1"), shownKey), QString())
                        .trimmed();
                if (typed.isEmpty()) return 0;
                found = rs_.FindEqual(shownKey, typed, true);
            } else {
                // Without a list form, a filled keyField is the whole search criteria, not a
                // column name.
                found = rs_.Find(keyField, false);
            }
            if (found) {
                st = RSInit(form);
                if (st == 0) st = RSRead(form);
            } else {
                // The controls still show the row they showed; so does the position.
                if (!rs_.GotoBookmark(mark)) rs_.Move(pos);
                qv::ui().ShowMsg(bas_common::GetLangText(4059) + QStringLiteral(" [") + shownKey + u']', qv::vbExclamation,
                                 bas_common::GetLangText(13020), 0);
            }
            // A search without a match also counts as Done for the bar: the user has been told and
            // the old row is still shown.
            Finish(form, action, Outcome::Done);
            return st;
        }
        case Action::MoveFirst:
        case Action::MoveLast:
            if (action == Action::MoveFirst)
                rs_.MoveFirst();
            else
                rs_.MoveLast();
            st = RSInit(form);
            if (st == 0) st = RSRead(form);
            Finish(form, action, Outcome::Done);
            return st;
        // No Finish here, because RSBack and RSNext call it themselves with the outcome they met,
        // such as AtFirst or AtLast.
        case Action::MovePrevious:
        case Action::MoveNext:
            st = action == Action::MovePrevious ? RSBack(form) : RSNext(form);
            if (st == 0) st = RSInit(form);
            if (st == 0) st = RSRead(form);
            return st;
        }
        return 0;
    })
}
