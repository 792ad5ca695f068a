/*
 * Looks up the texts of a print layout by its stored name, fills the tags in a layout's text, and
 * works out where logo files live. The name lookups ignore case and surrounding blanks and give
 * empty results for a name they don't know. Both LogoPath and LogoFileNameFor go through
 * LogoBaseName, so a folder in the given name never reaches their result.
 */
#include "printing/PrintLayouts.h"

#include "core/AppState.h"
#include "core/LangText.h"

#include <QDir>
#include <QFileInfo>

namespace qv::printing {

QString LayoutDisplayName(const QString& printOutName)
{
    const QString n = printOutName.trimmed().toUpper();
    // The stored name "RECEIPT" is the invoice layout; the receipt's own stored name is "PAYMENT".
    if (n == QLatin1String(kLayoutInvoice)) return bas_common::GetLangText(3611);
    if (n == QLatin1String(kLayoutReceipt)) return bas_common::GetLangText(3355);
    if (n == QLatin1String(kLayoutOrderList)) return bas_common::GetLangText(3356);
    if (n == QLatin1String(kLayoutKitchenTicket)) return bas_common::GetLangText(3357);
    return QString();
}

LayoutDefaults DefaultsOf(const QString& printOutName)
{
    const QString n = printOutName.trimmed().toUpper();
    LayoutDefaults d;
    if (n == QLatin1String(kLayoutInvoice)) {
        d = {true, bas_common::GetRptText(1), bas_common::GetRptText(3), bas_common::GetRptText(4)};
    } else if (n == QLatin1String(kLayoutReceipt)) {
        d = {true, bas_common::GetRptText(2), bas_common::GetRptText(5), bas_common::GetRptText(6)};
    }
    // For the order list, the kitchen ticket and unknown names, exists is still false and the
    // texts are empty.
    return d;
}

const std::array<PrintTag, 13>& PrintTags()
{
    static const std::array<PrintTag, 13> tags{{
        {"<CHECK_NO>", 3737, " - "},
        {"<BUSINESS_NAME>", 3738, " - "},
        {"<BUSINESS_ADDRESS>", 3739, " - "},
        {"<PHONE_NO>", 3749, " - "},
        {"<FAX_NO>", 3740, " -"},
        {"<CHECK_DATE>", 3741, " -"},
        {"<CHECK_TIME>", 3742, " - "},
        {"<SERVER_ID>", 3743, " - "},
        {"<SERVER_NAME>", 3744, " -"},
        {"<CASHIER_ID>", 3745, " - "},
        {"<CASHIER_NAME>", 3746, " - "},
        {"<NO_OF_GUEST>", 3543, " - "},
        {"<TABLE_NAME>", 3748, " - "},
    }};
    return tags;
}

QString TagPickerLine(int index)
{
    // Checked while still signed: -1 cast to size_t would become a huge index.
    if (index < 0 || index >= static_cast<int>(PrintTags().size())) return QString();
    const PrintTag& t = PrintTags()[static_cast<size_t>(index)];
    return QString::fromLatin1(t.tag) + QString::fromLatin1(t.separator) + bas_common::GetLangText(t.textId);
}

QString ReplaceTags(const QString& text, const std::vector<TagValue>& values)
{
    // A table, server or company named "<CASHIER_NAME>" must print as written, not as the
    // cashier: replacing tag after tag on the growing text would read it as a tag.
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const TagValue* hit = nullptr;
        if (text.at(i) == u'<') {
            for (const TagValue& v : values) {
                // An empty tag would match everywhere and move i by 0, so the loop would never
                // end. The first match in list order wins, so a tag that begins another must come
                // after it.
                if (!v.first.isEmpty() && QStringView(text).mid(i).startsWith(v.first)) {
                    hit = &v;
                    break;
                }
            }
        }
        if (hit) {
            out += hit->second;
            // With "No <CHECK_NO>" and the value "17", the match at 3 moves i to 13 and out
            // becomes "No 17".
            i += hit->first.size();
        } else {
            out += text.at(i);
            ++i;
        }
    }
    return out;
}

QString LogoBaseName(const QString& name)
{
    QString n = name.trimmed();
    // A name written on another system may carry its folder with backslashes.
    n.replace(u'\\', u'/');
    const QString base = QFileInfo(n).fileName();
    if (base == QLatin1String(".") || base == QLatin1String("..")) return QString();
    return base;
}

QString LogoPath(const QString& name)
{
    const QString base = LogoBaseName(name);
    const QString folder = g().gDbFolder;
    // QDir takes an empty folder as the working directory.
    if (base.isEmpty() || folder.trimmed().isEmpty()) return QString();
    const QDir dir(folder);
    const QString path = dir.absoluteFilePath(base);
    // A link in the folder must not lead out of it.
    const QFileInfo file(path);
    // exists() follows links, so a dangling link needs isSymLink(); its empty canonical path is
    // then refused. A name not in the folder yet skips the check.
    if (file.exists() || file.isSymLink()) {
        const QString inside = QFileInfo(dir.absolutePath()).canonicalFilePath();
        const QString target = file.canonicalFilePath();
        // The added slash keeps "/data/db2/a.png" from passing as inside "/data/db".
        if (inside.isEmpty() || target.isEmpty() || !target.startsWith(inside + u'/')) return QString();
    }
    return path;
}

QString LogoFileNameFor(long layoutId, const QString& chosenPath)
{
    const QString base = LogoBaseName(chosenPath);
    if (base.isEmpty()) return QString();
    // Layout 7 with "C:\pics\a.png" gives "Pn_7_a.png".
    return QStringLiteral("Pn_") + QString::number(layoutId) + u'_' + base;
}

} // namespace qv::printing
