#pragma once
// What the waiting list's form tests share: the language switch, the screenshot per language
// in <build>/screenshots/<form>-<lang>.png, and the row of a grid holding an id.
#include "WaitingFixture.h"
#include "core/LangText.h"
#include "core/ui/ListGrid.h"

#include <QDir>
#include <QTableWidget>
#include <QWidget>

namespace waitingtest {

inline const char* const kLangs[] = {"en", "zh-Hant", "zh-Hans"};

class WaitingFormTest : public WaitingTest {
protected:
    void Language(int lang)
    {
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
    }
    void Shot(QWidget& w, const char* form, int lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(kLangs[lang]) + ".png";
        ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
    }
    static int RowOf(QTableWidget* g, long id, int column = 0)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (qvui::CellText(g, r, column) == QString::number(id)) return r;
        return -1;
    }
};

} // namespace waitingtest
