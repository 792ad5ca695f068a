/*
 * Turns times, minute counts, weekdays, random numbers and other values into short texts, and also
 * checks addresses, compacts a database and fills a printer picker. The routines keep no state of
 * their own and do not build on one another. They fail in different ways, which callers must know:
 * a bad time throws, a weekday or digit code comes back empty, the printer list returns false, and
 * a failed compaction shows its message and ends the program.
 */
#include "core/GeneralRoutines.h"

#include "core/AppState.h"
#include "core/CoreHooks.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"

#include <QCoreApplication>
#include <QFile>
#include <sodium.h>

namespace bas_common {

int16_t TimeToHHMM(const QString& timeText)
{
    if (timeText.isEmpty()) return 0;
    const auto t = qv::vb::ParseDate(timeText.trimmed());
    if (!t) throw ConversionError("Type mismatch: not a time: " + timeText.toStdString());
    return static_cast<int16_t>(modMealPeriod::TimeToHhmm(*t));
}

QString GetWeekDayName(const QDate& date)
{
    // Without a time zone: on a day whose local midnight is skipped the name would be blank.
    const int wd = qv::vb::Weekday(QDateTime(date, QTime(0, 0), Qt::UTC));
    if (wd < 1) return QString();
    // Weekday counts from 1, so Sunday is text 558 + 1 = 559.
    return GetLangText(558 + wd);
}

bool CompactDB(const QString& sourcePath, const QString& targetPath)
{
    QCoreApplication::processEvents();
    try {
        // VACUUM INTO refuses a target that already holds data, so an old file has to go first.
        // One that cannot be removed is thrown as a DbError to reach the same handler as a
        // database failure.
        if (QFile::exists(targetPath) && !QFile::remove(targetPath))
            throw qv::DbError(-1, QStringLiteral("The file %1 cannot be replaced.").arg(targetPath));
        auto conn = qv::OpenDatabase(sourcePath, qv::OpenMode::Existing);
        // VACUUM INTO writes a compacted copy and leaves the source as it is.
        conn->Execute(QStringLiteral("VACUUM INTO ?"), {targetPath});
        conn->Close();
        return true;
    } catch (const qv::DbError& e) {
        qv::ui().ShowMsg(e.message(), qv::vbExclamation, QString(), 0);
        qv::ui().EndProgram(1);
        return false;
    }
}

QString XorString(const QString& text, const QString& key)
{
    if (text.isEmpty() || key.isEmpty()) return QString();
    const QByteArray t = text.toLatin1();
    const QByteArray k = key.toLatin1();
    QStringList out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const auto a = static_cast<unsigned char>(t[i]);
        // The key index wraps at the key's length. "AB" with the key "k" gives 65^107 and 66^107,
        // so "42,41".
        const auto b = static_cast<unsigned char>(k[i % k.size()]);
        out << QString::number(a ^ b);
    }
    return out.join(u',');
}

bool IsValidEmail(const QString& address)
{
    if (address.contains(u'"') || address.contains(QStringLiteral(".."))) return false;
    static const QString forbidden = QStringLiteral("!#$%^&*()=+{}[]|\\;:'/?>,< ");
    for (const QChar c : forbidden)
        if (address.contains(c)) return false;
    const qsizetype at = address.indexOf(u'@');
    // Below 1 covers both a missing @ (-1) and an address with nothing before it (0).
    if (at < 1) return false;
    if (!address.contains(u'.')) return false;
    const QString domain = address.mid(at + 1);
    if (domain.contains(u'@')) return false;
    const qsizetype dot = domain.indexOf(u'.');
    if (dot < 0 || domain.endsWith(u'.')) return false;
    return dot > 0;
}

QString PadRight(const QString& value, float width)
{
    const int w = width < 0 ? 0 : static_cast<int>(width);
    if (value.size() <= w) return value.leftJustified(w, u' ');
    return QString(w, u'*');
}

QString GetRandomDigits(int16_t count)
{
    // Passcodes are made from these digits, so they come from a cryptographic source.
    if (sodium_init() < 0) return QString();
    // randombytes_uniform gives 0 to 9 without the bias of a remainder. A count of zero or less
    // yields an empty text.
    QString digits;
    while (digits.size() < count) digits += QChar(u'0' + static_cast<char16_t>(randombytes_uniform(10)));
    return digits;
}

QString FormatMinutes(long minutes)
{
    // The sign comes off first because C++ remainders keep it: -90 would otherwise read "-1h-30m".
    const long m = minutes < 0 ? -minutes : minutes;
    QString text;
    if (m <= 60) {
        text = QString::number(m) + u'm';
    } else {
        text = QString::number(m / 60) + u'h';
        if (m % 60 != 0) text += QString::number(m % 60) + u'm';
    }
    return minutes < 0 ? u'-' + text : text;
}

bool FillPrinterList(QStringList& items, std::vector<QString>& names)
{
    items.clear();
    names.clear();
    try {
        const QStringList printers = qv::coreHooks().PrinterNames();
        // One slot more than there are printers: slot 0 stays empty and stands for the blank item
        // or the "no printer" line, so an item's index also fits names.
        names.resize(static_cast<size_t>(printers.size()) + 1);
        if (printers.isEmpty()) {
            items << QStringLiteral("(No Printer Installed)");
            return true;
        }
        items << QString();
        for (qsizetype i = 0; i < printers.size(); ++i) {
            items << printers[i];
            names[static_cast<size_t>(i) + 1] = printers[i];
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace bas_common

namespace GeneralRoutines {

QString FormatSQLDateTime(const QDateTime& value) { return qv::vb::Format(value, QStringLiteral("yyyy/mm/dd hh:mm:ss am/pm")); }

} // namespace GeneralRoutines
