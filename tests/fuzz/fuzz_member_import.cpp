// The import of members and non-members from a CSV file: the file read and each row checked
// (name, dates, card type), then every row written in one transaction. Whatever the file
// holds, a refused file or row writes nothing, and an import that says it wrote accounts for
// every row once, as inserted, updated or left.
//
// Input: members or non-members, the answer to "update the members already there?", then the
// file's bytes.
#include "FuzzSupport.h"

#include "settings/DataImportLogic.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir& Folder()
{
    // In memory where the machine has it: a file is written for every input.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/qvfuzz-XXXXXX")
                                                                       : QDir::tempPath() + QStringLiteral("/qvfuzz-XXXXXX"));
    return dir;
}

const std::initializer_list<const char*> kWritten = {"P_Customer", "P_NonMbrCustomer", "S_KeySequence"};

// The rows every input starts from: each import runs in a transaction rolled back after it.
QByteArray& Baseline()
{
    static QByteArray digest;
    return digest;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::OpenScratchDatabases();
    // The card numbers are sealed with a site key beside the database.
    qv::g().gDbPath = Folder().filePath(QStringLiteral("Quorvane134.mdb"));
    qv::g().gDbFolder = Folder().path() + u'/';
    qvfuzz::Exec(QStringLiteral("INSERT INTO P_PaymentMethod (id, PaymentMethod) VALUES (901, 'Visa'), (902, 'Master')"));
    qvfuzz::Exec(QStringLiteral("INSERT INTO P_Customer (cust_id, membership_no, cust_name) VALUES (901, 'M1', 'Chan'),"
                                " (902, 'm2', 'Lee')"));
    Baseline() = qvfuzz::Digest(kWritten);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::Input in(data, size);
    const uint8_t head = in.Byte();
    qv::datamaint::DataImportLogic logic(head & 1);
    qvfuzz::User().answer = (head & 2) ? qv::vbYes : qv::vbNo;
    const QString path = Folder().filePath(QStringLiteral("import.csv"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qvfuzz::Fail("cannot write the file");
        f.write(in.Rest());
    }
    const int shownBefore = qvfuzz::User().shown;
    if (!logic.Load(path)) {
        qvfuzz::Require(logic.Loaded().records.empty(), "a refused file left rows to import");
        qvfuzz::Require(qvfuzz::User().shown > shownBefore, "a file refused without a word");
        return 0;
    }
    // Each input starts from the same database: the import runs inside a transaction that is
    // rolled back after it (the import's own becomes a savepoint of it).
    qv::Transaction outer(*qv::g().gConn);
    const auto out = logic.Proceed();
    const size_t rows = logic.Loaded().records.size();
    if (!out.written) {
        qvfuzz::Require(out.inserted == 0 && out.updated == 0 && out.skipped == 0, "counts of an import that wrote nothing");
        qvfuzz::Require(qvfuzz::Digest(kWritten) == Baseline(), "a refused import wrote rows");
    } else {
        qvfuzz::Require(out.errors.isEmpty(), "an import with faults wrote rows");
        qvfuzz::Require(static_cast<size_t>(out.inserted + out.updated + out.skipped) == rows,
                        "an import that does not account for every row");
    }
    outer.Rollback();
    return 0;
}
