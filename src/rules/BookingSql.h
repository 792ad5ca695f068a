#pragma once
// Statement building for the booking and table rules: a list of columns with bound values
// (or program-made SQL expressions) turned into an audited INSERT or UPDATE.
#include "core/Value.h"
#include "core/modDBRtn.h"

#include <QStringList>

namespace qv::rules {

struct Columns {
    QStringList names;
    QStringList marks;   // "?" for a bound value, else an expression the program made
    Params values;

    void add(const char* name, const Value& v)
    {
        names << QString::fromLatin1(name);
        marks << QStringLiteral("?");
        values.push_back(v);
    }
    void addExpr(const char* name, const QString& expr)
    {
        names << QString::fromLatin1(name);
        marks << expr;
    }
    QString insertSql(const QString& table) const
    {
        return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(u',')
               + QStringLiteral(",&s1) VALUES (") + marks.join(u',') + QStringLiteral(",&s2)");
    }
    // The caller appends the WHERE values after `values`.
    QString updateSql(const QString& table, const QString& where) const
    {
        QStringList sets;
        for (int i = 0; i < names.size(); ++i) sets << names[i] + u'=' + marks[i];
        return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u',')
               + QStringLiteral(",&s1 WHERE ") + where;
    }
};

inline Value NullIf0(long v) { return v == 0 ? Value::null() : Value(v); }

inline bool Save(QString sql, const Params& p, const QString& module, const QString& proc)
{
    return modDBRtn::SaveRecord(sql, p, module, proc) == 0;
}
inline bool Save(QString sql, const Params& p, const QString& module, const char* proc)
{
    return Save(std::move(sql), p, module, QString::fromLatin1(proc));
}

} // namespace qv::rules
