#pragma once
// The tags of the formula language offered by the tag picker: eight lines in a fixed order,
// each with its code, the line shown, the tag handed back and, for two of them, a note.
#include <QString>
#include <vector>

namespace reffiles {

struct TagLine {
    int code = 0;
    QString line; // the tag and its explanation in the current language
    QString tag;  // the text inserted into the formula
};

class PickTagLogic {
public:
    // The eight lines, codes 0 to 7, in the current language.
    static std::vector<TagLine> Lines();
    // The tag of a code; empty for an unknown code.
    static QString TagOf(int code);
    // The note shown while the line of `code` is current: 3759 for the quantity tag, 3760 for
    // the guest count, otherwise empty.
    static QString NarrativeOf(int code);
};

} // namespace reffiles
