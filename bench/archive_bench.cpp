// Speed and ratio of our -lh5- encoder at each effort, and liblhasa's decoding of the archive.
// Usage: archive_bench [file]   (without a file, 16 MiB of meet-like records are made)

#include "platform/archive/lzh_archive.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Packs one input file twice, at the thorough effort and then at the fast one, and unpacks each
// archive again, timing both steps. The input is either a named file or generated text, which
// lives in a temporary directory with the archive and the unpacked copy and goes with it at exit.
// Extraction reads the archive just packed, so the order within a pass is fixed, and a failed pack
// or unpack ends the run with exit code 1.
QByteArray meetLikeRecords(qsizetype size)
{
    QByteArray data;
    data.reserve(size);
    // The fixed seed gives the same records on every run, so figures from different runs can be
    // compared.
    QRandomGenerator gen(1);
    for (int i = 0; data.size() < size; ++i) {
        data += QByteArray::number(i) + ",Swimmer " + QByteArray::number(gen.bounded(3000)) + ",Club " +
                QByteArray::number(gen.bounded(40)) + ",00:" + QByteArray::number(20 + gen.bounded(40)) + "." +
                QByteArray::number(gen.bounded(100)) + "#\r\n";
    }
    // The loop ends with the record that reaches or passes the size, so the last one may be cut
    // short.
    data.truncate(size);
    return data;
}

double mibPerSecond(qint64 bytes, qint64 nanoseconds)
{
    // 16 MiB in 2,000,000,000 ns gives 8.0; a zero time gives 0.0 instead of a division by zero.
    return nanoseconds > 0 ? (static_cast<double>(bytes) / (1 << 20)) / (static_cast<double>(nanoseconds) / 1e9) : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("records.bin"));
    if (argc <= 1) {
        // Leaving this block closes the file and flushes its buffer, which must happen before the
        // size is read below.
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly) || f.write(meetLikeRecords(16 << 20)) < 0)
            return 1;
    }
    const qint64 size = QFile(source).size();
    const QString lzh = dir.filePath(QStringLiteral("bench.lzh"));
    const QString out = dir.filePath(QStringLiteral("out.bin"));

    std::printf("input      %lld bytes\n", static_cast<long long>(size));
    for (const auto effort : {archive::Lh5Effort::Thorough, archive::Lh5Effort::Fast}) {
        const char* name = effort == archive::Lh5Effort::Fast ? "fast" : "thorough";
        QElapsedTimer timer;
        timer.start();
        if (!archive::createArchive(lzh, source, QStringLiteral("BupSwim.MDB"), {}, effort))
            return 1;
        // Taken before the restart, which sets the timer back to zero for the decoding.
        const qint64 encodeNs = timer.nsecsElapsed();
        timer.restart();
        if (!archive::extractMember(lzh, QStringLiteral("BupSwim.MDB"), out))
            return 1;
        const qint64 decodeNs = timer.nsecsElapsed();
        const qint64 packed = QFile(lzh).size();
        // 4 MiB packed from 16 MiB prints 25.0%.
        std::printf("%-9s  archive %lld bytes (%.1f%%), encode %.1f ms, %.1f MiB/s; liblhasa decodes in %.1f ms\n", name,
                    static_cast<long long>(packed),
                    size > 0 ? 100.0 * static_cast<double>(packed) / static_cast<double>(size) : 0.0, encodeNs / 1e6,
                    mibPerSecond(size, encodeNs), decodeNs / 1e6);
    }
    return 0;
}
