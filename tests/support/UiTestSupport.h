#pragma once
// Helpers of the form tests: driving modal dialogs as they open and reading their controls.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace qvtest {

// Acts on the dialogs of a test as they open: each step waits until a dialog of its type is
// showing, then runs. Steps may open further dialogs; those are driven by the next steps. A
// step runs from its own zero-time timer, so the polling goes on while the step's clicks open
// a nested modal dialog. A dialog that will not close is ended after 60 s (a loaded test
// machine may take over 10 s to render a preview under the sanitizers), so the test fails
// instead of hanging.
class DialogScript {
public:
    enum class Match {
        Visible,     // any visible dialog of the type
        ActiveModal, // only while it is the active modal window, not while a nested one is open
    };

    explicit DialogScript(Match match = Match::Visible) : match_(match)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(10);
        clock_.start();
    }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;
    ~DialogScript() { EXPECT_TRUE(steps_.empty()) << steps_.size() << " step(s) never ran"; }

    template <class T>
    DialogScript& On(std::function<void(T&)> act)
    {
        const Match match = match_;
        steps_.push_back([act, match]() -> std::function<void()> {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* t = qobject_cast<T*>(w);
                if (!t || !t->isVisible()) continue;
                if (match == Match::ActiveModal && QApplication::activeModalWidget() != t) continue;
                QPointer<T> target(t);
                return [act, target] {
                    if (target) act(*target);
                };
            }
            return nullptr;
        });
        return *this;
    }

private:
    void Poll()
    {
        if (clock_.elapsed() > 60000 && !gaveUp_) {
            gaveUp_ = true;
            steps_.clear();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                    ADD_FAILURE() << "a dialog did not close: " << qPrintable(d->objectName());
                    d->done(-1);
                }
            }
        }
        if (steps_.empty() || pending_) return;
        auto action = steps_.front()();
        if (!action) return;
        steps_.pop_front();
        pending_ = true;
        QTimer::singleShot(0, &timer_, [this, action] {
            pending_ = false;
            action();
        });
    }

    Match match_;
    std::deque<std::function<std::function<void()>()>> steps_;
    QTimer timer_;
    QElapsedTimer clock_;
    bool pending_ = false;
    bool gaveUp_ = false;
};

// The language codes of the screenshot files, by language index.
inline const char* const kScreenshotLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// Saves a picture of the widget as "<folder>/<form>-<language code>.png" (the folder is the
// test's QV_SCREENSHOT_DIR), after the pending events, so the picture shows the laid-out form.
inline void SaveScreenshot(QWidget& w, const char* folder, const QString& form, long lang)
{
    const QString dir = QString::fromUtf8(folder);
    ASSERT_TRUE(QDir().mkpath(dir)) << folder;
    ASSERT_TRUE(lang >= 0 && lang < 3) << lang;
    QCoreApplication::processEvents();
    const QString path = dir + u'/' + form + u'-' + QString::fromLatin1(kScreenshotLanguages[lang]) + QStringLiteral(".png");
    EXPECT_TRUE(w.grab().save(path)) << path.toStdString();
}

// Presses the form's button of that objectName; it must exist and be showing.
inline void Click(QWidget& form, const QString& name)
{
    auto* b = form.findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr) << qPrintable(name);
    ASSERT_TRUE(b->isVisible()) << qPrintable(name);
    b->click();
}

// Presses the form's button of that objectName; it must exist, be showing and be enabled.
inline void ClickEnabled(QWidget& form, const QString& name)
{
    auto* b = form.findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr) << qPrintable(name);
    ASSERT_TRUE(b->isEnabled()) << qPrintable(name);
    Click(form, name);
}

// The form's widget of that type and objectName; a failure (and null) when it has none.
template <class W = QWidget>
W* Child(QWidget& form, const QString& name)
{
    auto* w = form.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << qPrintable(name);
    return w;
}

inline bool Shows(QWidget& form, const QString& name)
{
    auto* w = form.findChild<QWidget*>(name);
    return w && w->isVisible();
}

// The text of a button or label; "<missing>" when the form has neither of that name.
inline QString Caption(QWidget& form, const QString& name)
{
    if (auto* b = form.findChild<QAbstractButton*>(name)) return b->text();
    if (auto* l = form.findChild<QLabel*>(name)) return l->text();
    return QStringLiteral("<missing>");
}

// Every text a user can see on a window: its title, and the texts of its visible labels,
// buttons, group boxes, tabs and column headings, keyed by the widget's place (its object
// name, or its class and position among its siblings), so two builds of one form compare
// place by place.
inline std::map<QString, QString> VisibleTexts(QWidget& top)
{
    std::map<QString, QString> out;
    out[QStringLiteral("windowTitle")] = top.windowTitle();
    std::function<void(QWidget*, const QString&)> walk = [&](QWidget* w, const QString& path) {
        int index = 0;
        for (QObject* o : w->children()) {
            auto* c = qobject_cast<QWidget*>(o);
            if (!c || c->isWindow()) continue;
            const QString key =
                path + u'/' +
                (c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) + u'#' + QString::number(index)
                                           : c->objectName());
            ++index;
            if (!c->isVisibleTo(&top)) continue;
            if (auto* l = qobject_cast<QLabel*>(c)) out[key] = l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(c)) out[key] = b->text();
            if (auto* g = qobject_cast<QGroupBox*>(c)) out[key] = g->title();
            if (auto* t = qobject_cast<QTabWidget*>(c))
                for (int i = 0; i < t->count(); ++i) out[key + QStringLiteral(":tab%1").arg(i)] = t->tabText(i);
            if (auto* t = qobject_cast<QTableWidget*>(c); t && t->horizontalHeader()->isVisible())
                for (int i = 0; i < t->columnCount(); ++i)
                    if (!t->isColumnHidden(i) && t->horizontalHeaderItem(i))
                        out[key + QStringLiteral(":col%1").arg(i)] = t->horizontalHeaderItem(i)->text();
            if (auto* t = qobject_cast<QTreeWidget*>(c); t && !t->isHeaderHidden())
                for (int i = 0; i < t->columnCount(); ++i)
                    if (!t->isColumnHidden(i)) out[key + QStringLiteral(":col%1").arg(i)] = t->headerItem()->text(i);
            walk(c, key);
        }
    };
    walk(&top, QString());
    return out;
}

// What is out of reach when the window is brought down to a 1024x768 terminal (the window within
// its frame): the window's own size when it cannot shrink that far, and each key shown outside
// the window, by name. Keys inside a scrolling part are reached by scrolling and are not counted.
// The window keeps the smaller size; the caller may restore its own.
inline QStringList OutOfReachOnA1024By768Terminal(QWidget& form)
{
    const QSize room(1024 - 8, 768 - 36);
    form.resize(room);
    QApplication::processEvents();
    QStringList out;
    if (form.width() > room.width() || form.height() > room.height())
        out.push_back(QStringLiteral("window %1x%2").arg(form.width()).arg(form.height()));
    for (auto* b : form.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->window() != &form) continue;
        bool scrolled = false;
        for (QWidget* p = b->parentWidget(); p && p != &form; p = p->parentWidget())
            scrolled = scrolled || qobject_cast<QAbstractScrollArea*>(p) != nullptr;
        const QRect r(b->mapTo(&form, QPoint(0, 0)), b->size());
        if (!scrolled && !QRect(QPoint(0, 0), room).contains(r))
            out.push_back(QStringLiteral("%1 at %2,%3").arg(b->objectName()).arg(r.x()).arg(r.y()));
    }
    return out;
}

// True when the text holds a word of Latin letters (two or more in a row): a text that could
// be English. Digits, signs, dates and single letters (keyboard keys) are not.
inline bool HasLatinWord(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    return word.match(text).hasMatch();
}

} // namespace qvtest
