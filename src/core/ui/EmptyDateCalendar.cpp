/*
 * Turns an empty date field's pop-up calendar to a useful month. An event filter owned by the edit
 * waits for the calendar's Show event, asks ShowsNoDate whether the field is empty and only then
 * asks for the month. OpenEmptyCalendarNear attaches the filter, or finds the one attached earlier
 * by its object name; calendarPopup must be on before the call, or nothing is attached.
 */
#include "core/ui/EmptyDateCalendar.h"

#include "core/Clock.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>

namespace qvui {

namespace {

const char* const kPageName = "qvEmptyDateCalendarPage";

// Turns the calendar's page as it is shown; it never selects a day, which would store one.
class EmptyCalendarPage : public QObject {
public:
    EmptyCalendarPage(QDateTimeEdit* edit, QCalendarWidget* calendar) : QObject(edit), edit_(edit), calendar_(calendar)
    {
        setObjectName(QString::fromLatin1(kPageName));
        calendar->installEventFilter(this);
    }
    void SetMonth(std::function<QDate()> month) { month_ = std::move(month); }
    // The edit may have been given another calendar since.
    bool Watches(const QCalendarWidget* calendar) const { return calendar_ == calendar; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Emptiness is tested at each showing, so a field that has been given a date since keeps
        // its own page.
        if (watched == calendar_ && event->type() == QEvent::Show && ShowsNoDate(edit_)) {
            const QDate m = month_ ? month_() : qv::clock::Now().date();
            if (m.isValid()) calendar_->setCurrentPage(m.year(), m.month());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDateTimeEdit* edit_;
    QCalendarWidget* calendar_;
    std::function<QDate()> month_;
};

} // namespace

bool ShowsNoDate(const QDateTimeEdit* edit)
{
    if (edit->specialValueText().isEmpty()) return false;
    // With time sections the time counts too: one minute after the minimum on the same day is a
    // date.
    if (edit->displayedSections() & QDateTimeEdit::TimeSections_Mask) return edit->dateTime() == edit->minimumDateTime();
    return edit->date() == edit->minimumDate();
}

void OpenEmptyCalendarNear(QDateTimeEdit* edit, std::function<QDate()> month)
{
    if (!edit->calendarPopup()) return;
    QCalendarWidget* calendar = edit->calendarWidget();
    if (!calendar) return;
    auto* page =
        dynamic_cast<EmptyCalendarPage*>(edit->findChild<QObject*>(QString::fromLatin1(kPageName), Qt::FindDirectChildrenOnly));
    if (page && !page->Watches(calendar)) {
        // Deleting the filter takes it off its calendar and out of the edit's children, so the
        // name finds one at most.
        delete page;
        page = nullptr;
    }
    if (!page) page = new EmptyCalendarPage(edit, calendar);
    page->SetMonth(std::move(month));
}

} // namespace qvui
