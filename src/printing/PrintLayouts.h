#pragma once
// The editable check print layouts: their names, the thirteen tags their texts may hold, the
// texts they are delivered with, and where their logo files live.
#include <QString>
#include <array>
#include <utility>
#include <vector>

namespace qv::printing {

// PrintOutName of the four layouts.
inline constexpr char kLayoutInvoice[] = "RECEIPT";
inline constexpr char kLayoutReceipt[] = "PAYMENT";
inline constexpr char kLayoutOrderList[] = "ORDERLIST";
inline constexpr char kLayoutKitchenTicket[] = "KITCHENTICKET";

// The layout's name as the editor shows it; empty for a name that is none of the four.
QString LayoutDisplayName(const QString& printOutName);

// The body sample and the default head and foot texts of a layout (report texts); only the
// invoice and the receipt have them.
struct LayoutDefaults {
    bool exists = false;
    QString bodySample;
    QString head;
    QString foot;
};
LayoutDefaults DefaultsOf(const QString& printOutName);

struct PrintTag {
    const char* tag;
    long textId;           // its description in the tag picker
    const char* separator; // between tag and description in the picker
};
// In the order the tag picker lists them; the picker's index is the index here.
const std::array<PrintTag, 13>& PrintTags();
// The picker's line of a tag: the tag, its separator and its description.
QString TagPickerLine(int index);

// A tag and the text that stands in its place.
using TagValue = std::pair<QString, QString>;
// The text with every tag of the list replaced by its value, in one pass over the text as
// written: a value is never searched for tags itself. Tags not in the list stay as written.
QString ReplaceTags(const QString& text, const std::vector<TagValue>& values);

// A logo file name as stored: reduced to its base name. Empty when nothing of it is left.
QString LogoBaseName(const QString& name);
// The full path of a logo file in the folder of the main database (gDbFolder). Empty when the
// name, reduced to its base name, is empty or the path would resolve outside that folder.
QString LogoPath(const QString& name);
// The stored name of a logo chosen from a file for the layout: "Pn_", the id, "_" and the file's name.
QString LogoFileNameFor(long layoutId, const QString& chosenPath);

} // namespace qv::printing
