// Feeds a fuzz target every file of the folders (or the files) named on its command line, once
// each, in name order: the sanitizer test build replays the corpora this way, without the fuzzer.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Named before the target sets up: it may change the working folder.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    QStringList files;
    for (const QString& arg : args) {
        if (QFileInfo(arg).isDir()) {
            QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) files << it.next();
        } else {
            files << arg;
        }
    }
    std::sort(files.begin(), files.end());
    if (files.isEmpty()) {
        std::fprintf(stderr, "no inputs found\n");
        return 1;
    }
    for (const QString& name : files) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        const QByteArray bytes = f.readAll();
        // A copy of exactly the input's size, so a read past its end is caught as the fuzzer would.
        auto* copy = new uint8_t[static_cast<size_t>(bytes.size()) + (bytes.isEmpty() ? 1 : 0)];
        std::copy(bytes.begin(), bytes.end(), copy);
        LLVMFuzzerTestOneInput(copy, static_cast<size_t>(bytes.size()));
        delete[] copy;
    }
    std::printf("%lld inputs replayed\n", static_cast<long long>(files.size()));
    return 0;
}
