/*
 * Writes LZH archives of one member and reads members back through liblhasa. createArchive
 * reserves the header, streams the packed data after it and returns to fill in sizes and CRC, all
 * in a temporary file that takes the archive's name last. Both reading functions walk the headers
 * in order through ArchiveReader; extractMember then decodes the member it stopped at and checks
 * the result against that header. Names are CP932 in the archive and QString outside it.
 */
#include "platform/archive/lzh_archive.h"

#include "platform/archive/crc16.h"
#include "platform/sjis/cp932.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <lhasa.h>

#include <memory>

namespace archive {
namespace {

constexpr int kLevel0Fixed = 22; // header bytes before the name
constexpr std::uint32_t kArchiveAttribute = 0x20;

// Low byte first; the array must already reach to at + 1.
void putLe16(QByteArray& b, int at, std::uint32_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void putLe32(QByteArray& b, int at, std::uint32_t v)
{
    putLe16(b, at, v & 0xFFFF);
    putLe16(b, at + 2, v >> 16);
}

// Date in the high 16 bits, time in the low ones with the seconds halved. The year has 7 bits,
// hence 1980 to 2107. 2024-03-05 14:30:59 gives 0x5865 and 0x73DD, which reads back as 14:30:58.
std::uint32_t dosDateTime(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    const int year = std::clamp(d.year(), 1980, 2107);
    const std::uint32_t date = static_cast<std::uint32_t>(((year - 1980) << 9) | (d.month() << 5) | d.day());
    const std::uint32_t time = static_cast<std::uint32_t>((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    return (date << 16) | time;
}

// Level-0 header: size, checksum, method, sizes, DOS time, attribute, level, name, CRC.
QByteArray level0Header(const QByteArray& name, const Lh5Result& r, std::uint32_t stamp)
{
    QByteArray h(kLevel0Fixed + name.size() + 2, '\0');
    // The size byte and the checksum byte are not counted: a 5-byte name makes 29 bytes in all and
    // the value 27. The name limit in createArchive keeps this within one byte.
    h[0] = static_cast<char>(h.size() - 2);
    h.replace(2, 5, "-lh5-");
    putLe32(h, 7, static_cast<std::uint32_t>(r.compressedSize));
    putLe32(h, 11, static_cast<std::uint32_t>(r.originalSize));
    putLe32(h, 15, stamp);
    h[19] = static_cast<char>(kArchiveAttribute);
    h[20] = 0;
    h[21] = static_cast<char>(name.size());
    h.replace(kLevel0Fixed, name.size(), name);
    putLe16(h, kLevel0Fixed + name.size(), r.crc);
    // Taken last, as it covers everything from the method on, the CRC included.
    unsigned sum = 0;
    for (int i = 2; i < h.size(); ++i)
        sum += static_cast<unsigned char>(h[i]);
    h[1] = static_cast<char>(sum & 0xFF);
    return h;
}

ArchiveStatus failure(const QString& message, ArchiveFault fault = ArchiveFault::WriteFailed)
{
    return {false, message, fault};
}

// liblhasa reads through this, so any QIODevice can be an archive.
int readDevice(void* handle, void* buf, size_t len)
{
    const qint64 got = static_cast<QIODevice*>(handle)->read(static_cast<char*>(buf), static_cast<qint64>(len));
    return got < 0 ? -1 : static_cast<int>(got);
}

// No close function is given: the device belongs to ArchiveReader, whose file closes itself.
const LHAInputStreamType kDeviceStream = {readDevice, nullptr, nullptr};

struct LhaReaderDeleter {
    void operator()(LHAReader* r) const { lha_reader_free(r); }
};
struct LhaStreamDeleter {
    void operator()(LHAInputStream* s) const { lha_input_stream_free(s); }
};

// Members are destroyed in reverse order, so the reader goes before its stream and the stream
// before the file it reads; the declarations must keep this order. next and read may be called
// only when isOpen is true.
class ArchiveReader {
public:
    explicit ArchiveReader(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::ReadOnly))
            return;
        stream_.reset(lha_input_stream_new(&kDeviceStream, &file_));
        if (stream_)
            reader_.reset(lha_reader_new(stream_.get()));
    }
    bool isOpen() const { return reader_ != nullptr; }
    QString errorText() const { return file_.errorString(); }
    LHAFileHeader* next() { return lha_reader_next_file(reader_.get()); }
    size_t read(void* buf, size_t len) { return lha_reader_read(reader_.get(), buf, len); }

private:
    QFile file_;
    std::unique_ptr<LHAInputStream, LhaStreamDeleter> stream_;
    std::unique_ptr<LHAReader, LhaReaderDeleter> reader_;
};

QString memberName(const LHAFileHeader* header)
{
    return header->filename ? sjis::fromCp932(QByteArray(header->filename)) : QString();
}

} // namespace

ArchiveStatus createArchive(const QString& archivePath, const QString& sourcePath, const QString& memberName,
                            const ProgressFn& progress, Lh5Effort effort)
{
    const QByteArray name = sjis::toCp932(memberName);
    // The limit counts CP932 bytes, not characters; a kanji takes two.
    if (name.isEmpty() || name.size() > 200)
        return failure(QStringLiteral("invalid member name"));
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return failure(source.errorString());
    if (source.size() > 0xFFFFFFFFLL)
        return failure(QStringLiteral("file too large for an LZH member"));
    const std::uint32_t stamp = dosDateTime(QFileInfo(source).lastModified());

    // Written beside its place and renamed there when whole. Not synced: the archive is
    // read back at once into the backup set, which is what must last.
    QTemporaryFile out(archivePath + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return failure(out.errorString());
    // Sizes and CRC are known only after encoding. The header's length depends on the name alone,
    // so the final one covers this one exactly.
    const QByteArray placeholder = level0Header(name, Lh5Result{}, stamp);
    if (out.write(placeholder) != placeholder.size())
        return failure(out.errorString());
    const auto encoded = encodeLh5(source, out, progress, effort);
    // encodeLh5 does not say which side failed; an error on the source tells.
    if (!encoded)
        return failure(source.error() != QFileDevice::NoError ? source.errorString() : out.errorString());
    if (encoded->compressedSize > 0xFFFFFFFFULL)
        return failure(QStringLiteral("archive too large"));
    // A zero where the next header's size would stand ends the archive. It goes out before the
    // seek, while the position is still behind the packed data.
    const char endOfArchive = 0;
    if (out.write(&endOfArchive, 1) != 1 || !out.seek(0) || out.write(level0Header(name, *encoded, stamp)) != placeholder.size())
        return failure(out.errorString());
    if (!out.flush())
        return failure(out.errorString());
    // QTemporaryFile::rename does not replace an existing file. The old archive is removed only
    // now, when the new one is whole.
    QFile::remove(archivePath);
    if (!out.rename(archivePath))
        return failure(out.errorString());
    // The object now bears the archive's own name and would delete it when destroyed. On the
    // failure returns above, that same removal clears the unfinished file.
    out.setAutoRemove(false);
    return {true, {}};
}

QStringList archiveMembers(const QString& archivePath)
{
    QStringList names;
    ArchiveReader reader(archivePath);
    if (!reader.isOpen())
        return names;
    while (const LHAFileHeader* header = reader.next())
        names << memberName(header);
    return names;
}

ArchiveStatus extractMember(const QString& archivePath, const QString& wanted, const QString& destPath)
{
    ArchiveReader reader(archivePath);
    if (!reader.isOpen())
        return failure(reader.errorText(), ArchiveFault::Unreadable);
    LHAFileHeader* header = nullptr;
    // Stops at the first match and does not call next again, since header and the data read below
    // belong to the reader's current member.
    while ((header = reader.next()) != nullptr) {
        if (memberName(header).compare(wanted, Qt::CaseInsensitive) == 0)
            break;
    }
    if (header == nullptr)
        return failure(QStringLiteral("member %1 not found").arg(wanted), ArchiveFault::NoMember);

    // Opened only once the member is found, so a missing member leaves an existing destPath
    // untouched.
    QFile out(destPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failure(out.errorString());
    std::vector<char> buf(1 << 16);
    std::uint16_t crc = 0;
    std::uint64_t total = 0;
    for (;;) {
        const size_t got = reader.read(buf.data(), buf.size());
        // This is the end of the member or data that cannot be decoded; the checks after the loop
        // tell which.
        if (got == 0)
            break;
        crc = crc16Update(crc, buf.data(), got);
        total += got;
        if (out.write(buf.data(), static_cast<qint64>(got)) != static_cast<qint64>(got)) {
            const QString why = out.errorString();
            out.remove();
            return failure(why);
        }
    }
    // Buffered bytes may reach the disk only here, so a full disk can first show in the error
    // checked next.
    out.close();
    if (out.error() != QFileDevice::NoError) {
        const QString why = out.errorString();
        out.remove();
        return failure(why);
    }
    // Checked before the CRC, so that a member cut short is reported as WrongSize rather than
    // Damaged.
    if (total != header->length) {
        out.remove();
        return failure(QStringLiteral("member %1 has %2 of its %3 bytes").arg(wanted).arg(total).arg(header->length),
                       ArchiveFault::WrongSize);
    }
    if (crc != header->crc) {
        out.remove();
        return failure(QStringLiteral("member %1 is damaged").arg(wanted), ArchiveFault::Damaged);
    }
    return {true, {}};
}

} // namespace archive
