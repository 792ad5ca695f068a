#pragma once
// Every settings row the program knows: its table, group, name, default, conversion and the
// member of the program state it fills. The start-up load, the delivered database and the
// tests all work from this one table.
#include "core/AppState.h"
#include "core/Value.h"

#include <QString>
#include <span>
#include <variant>

namespace qv::settings {

enum class Table { sysinfo, l_sysinfo };

enum class Conv {
    Text,     // as it is
    MaskText, // ">" put in front
    Integer,  // 16-bit whole number
    Long,     // 32-bit whole number
    Single,   // single-precision number
    Date,     // a date or a time of day
    Boolean,  // "True"/"False" (any case) or a number, 0 = False
    YFlag,    // exactly "Y"
    OkFlag,   // exactly "OK"
    Kept,     // stored unconverted
};

using Target = std::variant<std::monostate, QString AppState::*, bool AppState::*, int AppState::*, long AppState::*,
                            float AppState::*, QDateTime AppState::*, Value AppState::*>;

struct Row {
    Table table;
    const char* type;
    const char* name;
    const char* def; // what a Null or blank value gives; nullptr: none (the load can fail)
    Conv conv;
    Target target;    // monostate: a row the start-up load leaves to the code that uses it
    bool atStartup;   // loaded by InitApp
    const char* seed; // value of the delivered database
};

std::span<const Row> Catalogue();

// The row of a group and name (exact, case-sensitive), or nullptr.
const Row* Find(Table table, const QString& type, const QString& name);

// Converts a stored value by the row's rules. False with a description when the value does
// not convert; `out` is then untouched.
struct Converted {
    std::variant<QString, bool, int, long, float, QDateTime, Value> value;
};
bool Convert(const Row& row, const Value& stored, Converted& out, QString* error);
// Converts and stores into the row's member. False (member untouched) when it does not convert.
bool Apply(const Row& row, const Value& stored, QString* error);

} // namespace qv::settings
