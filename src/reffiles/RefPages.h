#pragma once
// The sixteen code-table pages of the reference-file editor as one table of descriptions:
// each page's table, key, list order, name column and limit, further columns with their
// controls and defaults, duplicate messages and the system types that hide it. The editor
// and its tests read this table; nothing else describes a page.
#include "core/RowsInUse.h"
#include "core/Value.h"

#include <QString>
#include <vector>

namespace reffiles {

enum class FieldKind {
    Text,          // one line
    MultiLine,     // several lines
    Check,         // a yes/no column, listed as "Y" or "N"
    LangOption,    // the kitchen language: 1 the first description, 2 the second
    ServeSequence, // 1 to 9 from a list
};

struct FieldDesc {
    QString column;   // the table's column
    FieldKind kind;
    QString control;  // object name of the field
    QString label;    // object name of its label ("" none)
    long labelText;   // its caption (0 none)
    QString labelTail; // appended to the caption ("1", "2")
    long gridText;    // heading in the list
    int gridTwips;    // width in the list; 0 not seen
    int maxLength;    // 0 no limit
    qv::Value newDefault; // what New puts there; Empty: keeps what is shown
    std::vector<long> hiddenIn; // system types that do not show the field
};

struct PageDesc {
    int tab;
    QString table;
    QString keyColumn;
    QString nameColumn;
    QString grid;         // object names of the page's controls
    QString nameField;
    QString nameLabel;
    QString activeBox;
    QString newButton, updateButton, deleteButton;
    long tabText;
    long tabTextReservation; // 0: as tabText
    long nameLabelText;      // also the field's name in messages
    long gridNameText;
    int nameTwips;
    int statusTwips;
    int nameMaxLength;       // 0 no limit
    QString listFilter;      // rows the page lists ("" all)
    QString orderBy;         // the list's order
    std::vector<FieldDesc> further;
    std::vector<QString> listedOnly; // read into the list, never shown or written
    std::vector<std::pair<QString, qv::Value>> fixedOnInsert; // columns a new row always gets
    long duplicateNewText;   // 0: the shared message with the name label
    long duplicateEditText;  // 0: as for a new row
    std::vector<long> hiddenIn; // system types that do not show the page
    bool statusLegend;
    // What still needs a row of the page: its delete is refused while one of them finds the
    // row's key, and the row may be made inactive instead.
    std::vector<qv::LiveUse> liveUses;
    // History that names a row (old payments, closed sessions; the key as "?1"): such a row is
    // retired, kept with the status kRetired and left out of the page, so that every report
    // and tally goes on naming it as it did. "" none: a deleted row goes.
    QString historyUse;
};

// The status of a row that was deleted while history still named it. Every list that offers
// rows takes only active ones ("A"), so a retired row is offered nowhere.
inline const QString kRetired = QStringLiteral("D");

// Pages 1 to 16, in tab order.
const std::vector<PageDesc>& Pages();
// The page of a tab (1 to 16); nullptr for any other.
const PageDesc* PageOfTab(int tab);
// Whether the system type shows the tab (0 is the business information, always shown).
bool PageVisible(int tab, long systemType);
// The list's statement: key (named "id"), name, further columns, status, the page's hidden
// columns, in the page's order.
QString ListSql(const PageDesc& page);
// The condition that leaves retired rows out.
QString RetiredLeftOut();
// The text a list cell shows: yes/no columns as "Y" or "N", the rest as stored.
QString CellText(const PageDesc& page, const QString& column, const qv::Value& value);

// The system types.
constexpr long kDineIn = 0;
constexpr long kQuickService = 1;
constexpr long kReservation = 2;

} // namespace reffiles
