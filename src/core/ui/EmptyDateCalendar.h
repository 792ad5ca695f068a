#pragma once
// A date field without a date holds a stand-in (its minimum, drawn blank, such as January 1900),
// and its pop-up calendar would open on that month, a century of pages away from any day picked
// on the touch screen. Shared by every screen whose date fields may be empty.
#include <QDate>
#include <functional>

class QDateTimeEdit;

namespace qvui {

// The edit shows no date: it holds its minimum and draws it as its blank text.
bool ShowsNoDate(const QDateTimeEdit* edit);

// While `edit` shows no date, its calendar opens on the month of the date `month` gives (today's
// by the program clock when none is given). Only the page turns: the field stays empty until a day
// is picked. Calling it again for the same edit replaces the month.
void OpenEmptyCalendarNear(QDateTimeEdit* edit, std::function<QDate()> month = {});

} // namespace qvui
