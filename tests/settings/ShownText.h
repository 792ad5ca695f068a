#pragma once
// Whether a message of a numbered text was shown: its longest piece between placeholders
// ("%s1", "&s1") and line-break marks is looked for, so filled-in messages match too.
#include "core/LangText.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <vector>

namespace qvtest {

inline bool ShownText(const std::vector<ScriptedInteraction::Shown>& shown, long text)
{
    QString piece;
    for (const QString& p : bas_common::GetLangText(text).split(QRegularExpression(QStringLiteral("%s\\d|&s\\d|\\\\n"))))
        if (p.size() > piece.size()) piece = p;
    for (const auto& m : shown)
        if (m.message.contains(piece)) return true;
    return false;
}

} // namespace qvtest
