#pragma once
// What the about box tells about the program, the machine and the open main database.
#include <QString>
#include <utility>
#include <vector>

namespace CommonRoutines {

// Label and value, in display order: program and database versions, the database file, its
// size and engine, the site and workstation, the program folder, then the machine (system,
// kernel, processor, computer name) and the Qt library. Labels are language texts.
using Fact = std::pair<QString, QString>;
std::vector<Fact> SystemFacts();
// The facts as one text, one "label: value" per line.
QString SystemFactsText();

// The vendor's web address; a setting ("SETTINGS"/"VENDOR_URL") with the delivered default.
QString VendorWebAddress();

} // namespace CommonRoutines
