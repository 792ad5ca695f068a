// The settings dialogs on the busy year: loading the system settings (every row, its lists,
// the colours and the meal periods' close flags) is to take at most 20 ms; saving them with
// every key changed at most three bare single-row commits, and the workstation settings at
// most two. The printers come from a recorded list, so the figures do not depend on the
// machine's print system. Each save is undone after its run, so the other figures read the
// year as it was written.
#include "BenchTable.h"
#include "LendConnection.h"
#include "settings/CloseSettingsLogic.h"
#include "settings/ColorSettingsLogic.h"
#include "settings/LSysInfoLogic.h"
#include "settings/SettingsWrite.h"
#include "settings/SystemSettingsLogic.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using namespace qv::syssettings;

const QStringList kPrinters{QString(), QStringLiteral("Kitchen"), QStringLiteral("Bar"), QStringLiteral("Office")};

struct Fixture {
    std::unique_ptr<qv::IConnection> conn = qv::OpenDatabase(qvbench::BusyYearPath());
    std::unique_ptr<qv::IConnection> lang = qvbench::LanguageDatabase();
};

Fixture& F()
{
    static Fixture f;
    return f;
}

struct SystemDialog {
    SystemSettingsLogic logic;
    ColorSettingsLogic colors;
    CloseSettingsLogic close;

    bool Load()
    {
        return logic.Load(kPrinters) && colors.Load(qv::g().gSystemType) && close.Load();
    }
    bool Save()
    {
        SaveOutcome outcome;
        return SaveInOneTransaction({[this](SaveOutcome& o) { return logic.Save(o); },
                                     [this](SaveOutcome& o) { return colors.Save(o); },
                                     [this](SaveOutcome& o) { return close.Save(o); }},
                                    outcome);
    }
};

// Another value for every key the dialog edits: flags flipped, a list's next entry, a free
// text lengthened or shortened; every colour and every close flag changed.
void ChangeEveryKey(SystemDialog& d)
{
    for (const KeySpec& k : Keys()) {
        const QString key = QString::fromLatin1(k.key);
        switch (k.form) {
        case Form::YN:
        case Form::TF:
        case Form::Flag10: d.logic.SetFlag(key, !d.logic.Flag(key)); break;
        case Form::Number:
        case Form::List: {
            const QStringList entries = d.logic.Entries(key);
            if (entries.size() < 2) break;
            const qsizetype at = entries.indexOf(d.logic.Text(key));
            d.logic.Set(key, entries.at((at + 1) % entries.size()));
            break;
        }
        case Form::Free: {
            const QString text = d.logic.Text(key);
            d.logic.Set(key, text.endsWith(u'1') ? text.chopped(1) : text + u'1');
            break;
        }
        }
    }
    for (int row = 0; row < static_cast<int>(d.colors.Entries().size()); ++row) {
        if (!d.colors.CanChange(row)) continue;
        const QColor c = d.colors.Color(row);
        d.colors.SetColor(row, c == QColor(Qt::white) ? QColor(Qt::gray) : QColor(Qt::white));
    }
    for (int row = 0; row < static_cast<int>(d.close.Periods().size()); ++row)
        d.close.SetAutoChange(row, !d.close.Periods()[static_cast<size_t>(row)].autoChange);
}

// Puts back the values of `before` (each key, colour and flag as first loaded).
bool Restore(const SystemDialog& before)
{
    SystemDialog d;
    if (!d.Load()) return false;
    for (const KeySpec& k : Keys()) {
        const QString key = QString::fromLatin1(k.key);
        d.logic.Set(key, before.logic.Text(key));
    }
    for (int row = 0; row < static_cast<int>(d.colors.Entries().size()); ++row)
        if (d.colors.CanChange(row)) d.colors.SetColor(row, before.colors.Color(row));
    for (int row = 0; row < static_cast<int>(d.close.Periods().size()); ++row)
        d.close.SetAutoChange(row, before.close.Periods()[static_cast<size_t>(row)].autoChange);
    return d.Save();
}

void BM_SystemSettingsLoad(benchmark::State& st)
{
    qvbench::LendConnection lend(F().conn, &F().lang);
    for (auto _ : st) {
        SystemDialog d;
        if (!d.Load()) {
            st.SkipWithError("the settings could not be read: see resterr.log");
            return;
        }
        benchmark::DoNotOptimize(&d);
    }
}
QV_FIGURE(BM_SystemSettingsLoad, "system settings load", qvbench::AtMost(20));

void BM_SystemSettingsSave(benchmark::State& st)
{
    qvbench::LendConnection lend(F().conn, &F().lang);
    if (!qvbench::WaitForWriters(*qv::g().gConn, st, "BM_SystemSettingsSave")) return;
    SystemDialog original;
    if (!original.Load()) {
        st.SkipWithError("the settings could not be read: see resterr.log");
        return;
    }
    for (auto _ : st) {
        st.PauseTiming();
        SystemDialog d;
        d.Load();
        ChangeEveryKey(d);
        st.ResumeTiming();
        if (!d.Save()) {
            st.SkipWithError("the save failed: see resterr.log");
            break;
        }
    }
    if (!Restore(original)) st.SkipWithError("the settings could not be put back: see resterr.log");
}
QV_FIGURE(BM_SystemSettingsSave, "system settings save", qvbench::RatioOf(3, "bare single-row commit"));

void BM_WorkstationSettingsSave(benchmark::State& st)
{
    qvbench::LendConnection lend(F().conn, &F().lang);
    if (!qvbench::WaitForWriters(*qv::g().gConn, st, "BM_WorkstationSettingsSave")) return;
    const std::vector<QString> printers(kPrinters.begin(), kPrinters.end());
    LSysInfoLogic original;
    if (!original.Load(printers)) {
        st.SkipWithError("the workstation settings could not be read: see resterr.log");
        return;
    }
    // Every print switch, the kitchen switch and the ticket printer changed; the check number
    // is left alone, as moving it moves the year's check-number sequence.
    const auto change = [&](LSysInfoLogic& l, bool back) {
        for (int row = 0; row < LSysInfoLogic::kRows; ++row) {
            l.SetPreview(row, back ? original.Preview(row) : !original.Preview(row));
            l.SetDisable(row, back ? original.Disable(row) : !original.Disable(row));
        }
        l.SetKitchenSystem(back ? original.KitchenSystem() : !original.KitchenSystem());
        l.SelectTicketPrinter(back ? original.TicketPrinterIndex() : (original.TicketPrinterIndex() + 1) % 4);
    };
    bool changed = false;
    for (auto _ : st) {
        st.PauseTiming();
        LSysInfoLogic l;
        l.Load(printers);
        change(l, changed);
        st.ResumeTiming();
        SaveOutcome outcome;
        if (!SaveInOneTransaction({[&l](SaveOutcome& o) { return l.Save(o); }}, outcome)) {
            st.SkipWithError("the save failed: see resterr.log");
            return;
        }
        changed = !changed;
    }
    if (changed) {
        LSysInfoLogic l;
        l.Load(printers);
        change(l, true);
        SaveOutcome outcome;
        SaveInOneTransaction({[&l](SaveOutcome& o) { return l.Save(o); }}, outcome);
    }
}
QV_FIGURE(BM_WorkstationSettingsSave, "workstation settings save", qvbench::RatioOf(2, "bare single-row commit"));

} // namespace
