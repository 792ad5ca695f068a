#pragma once
// What the fuzz targets share: a reader that takes an input apart into the values a target
// needs, an unattended user, and scratch databases built from the delivered sources.
#include "core/AppState.h"
#include "core/Db.h"
#include "core/UserInteraction.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace qvfuzz {

// Takes an input apart from its front: numbers, then texts up to a separator byte, and what
// remains at the end. Past the end every number reads 0 and every text is empty, so any input
// is a valid one.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint32_t Number(uint32_t below)
    {
        const uint32_t v = (static_cast<uint32_t>(Byte()) << 8) | Byte();
        return below == 0 ? v : v % below;
    }
    bool Flag() { return (Byte() & 1) != 0; }
    // Bytes up to the next `separator` (not included) as UTF-8.
    QString Text(char separator = '\x01');
    QByteArray Bytes(char separator = '\x01');
    QByteArray Rest();
    // What remains as UTF-16 code units, two bytes each: text as a line edit may hold it, lone
    // surrogates included, which no UTF-8 input can give.
    QString Utf16Rest();
    bool AtEnd() const { return at_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Answers every box with a fixed answer and never ends the program; counts what it was shown.
class Unattended : public qv::IUserInteraction {
public:
    int answer = qv::vbNo;
    int shown = 0;
    int ShowMsg(const QString&, int, const QString&, int) override
    {
        ++shown;
        return answer;
    }
    void EndProgram(int code) override
    {
        std::fprintf(stderr, "the program would end (%d)\n", code);
        std::abort();
    }
};

// The user of every target: installed once.
Unattended& User();

// Main, language and system databases in memory, built once per process from db/, with the
// program state a logic class expects (site, replication group, a logged-in employee).
void OpenScratchDatabases();

// Runs SQL on the main database (fixtures of a target).
void Exec(const QString& sql, const qv::Params& params = {});

// A digest of every row of the tables named: equal digests before and after a step that says
// it wrote nothing show that nothing was half-written.
QByteArray Digest(std::initializer_list<const char*> tables);

// A broken rule of the target: the input is reported as a crash with the reason.
[[noreturn]] void Fail(const char* what);
inline void Require(bool ok, const char* what)
{
    if (!ok) Fail(what);
}

} // namespace qvfuzz
