#pragma once
// Shared helpers of the booking and table rules' writes.
#include "core/Value.h"
#include "core/modDBRtn.h"

namespace qv::rules {

using modDBRtn::Columns;

inline Value NullIf0(long v) { return v == 0 ? Value::null() : Value(v); }

inline bool Save(QString sql, const Params& p, const QString& module, const QString& proc)
{
    return modDBRtn::SaveRecord(sql, p, module, proc).ok();
}
inline bool Save(QString sql, const Params& p, const QString& module, const char* proc)
{
    return Save(std::move(sql), p, module, QString::fromLatin1(proc));
}

} // namespace qv::rules
