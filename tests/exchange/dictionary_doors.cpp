#include "dictionary_doors.h"

#include "common/byte_text.h"
#include "platform/sjis/cp932.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

using namespace exchange;
using doorjudgement::Outcome;
using doorjudgement::Questions;

namespace dictionarydoors {

namespace {

const char* const kDictionaryFolder = "/usr/share/skk";

// The file's bytes as text, in the encoding its first line names ("coding: euc-jp",
// "coding: euc-jis-2004"); a byte that encoding cannot read is dropped.
QString decodedDictionary(const QByteArray& bytes)
{
    const QString firstLine = QString::fromLatin1(bytes.left(bytes.indexOf('\n')));
    const QString coding = QRegularExpression(QStringLiteral("coding: *([-\\w]+)")).match(firstLine).captured(1).toLower();
    const char* from = coding == QLatin1String("euc-jis-2004") ? "EUC-JISX0213" : coding == QLatin1String("utf-8") ? "UTF-8" : "EUC-JP";
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out(bytes.size() * 2 + 16, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* to = out.data();
    size_t toLeft = static_cast<size_t>(out.size());
    while (inLeft > 0 && iconv(cd, &in, &inLeft, &to, &toLeft) == static_cast<size_t>(-1)) {
        ++in; // a byte the encoding cannot read
        --inLeft;
    }
    iconv_close(cd);
    out.truncate(out.size() - static_cast<qsizetype>(toLeft));
    return QString::fromUtf8(out);
}

// A name, place or word holds kanji or kana; the dictionaries' symbols and foreign letters
// alone (´, §, μ) are no texts an import reads.
bool isKanjiOrKana(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3041 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF66 && u <= 0xFF9F)
        || c.isHighSurrogate() || u == 0x3005;
}

// The candidates of an SKK dictionary ("よみ /候補;注釈/候補/"), without their notes; the
// program forms ("(concat …)") and the okurigana blocks ("[い/…/]") are no texts.
void addCandidates(const QString& text, std::set<QString>& texts)
{
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const qsizetype slash = line.indexOf(u" /");
        if (line.startsWith(u';') || slash < 0)
            continue;
        for (QStringView candidate : line.sliced(slash + 2).split(u'/')) {
            candidate = candidate.left(candidate.indexOf(u';'));
            if (candidate.isEmpty() || candidate.startsWith(u'(') || candidate.startsWith(u'[') || candidate == u"]")
                continue;
            const QString t = candidate.toString();
            if (std::any_of(t.begin(), t.end(), isKanjiOrKana) && std::none_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x20; }))
                texts.insert(t);
        }
    }
}

} // namespace

std::set<QString> dictionaryTexts(std::span<const char* const> dictionaries, QStringList& missing)
{
    std::set<QString> texts;
    for (const char* name : dictionaries) {
        QFile file(QDir(QString::fromLatin1(kDictionaryFolder)).filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::ReadOnly)) {
            missing << file.fileName();
            continue;
        }
        addCandidates(decodedDictionary(file.readAll()), texts);
    }
    return texts;
}

std::vector<QString> withTails(const std::set<QString>& names, std::span<const char* const> tails)
{
    std::vector<QString> teams;
    for (const QString& name : names)
        for (const char* tail : tails)
            teams.push_back(name + QString::fromUtf8(tail));
    return teams;
}

namespace {

enum class Written { Cp932, Utf8 };

QByteArray bytesOf(const QString& text, Written w)
{
    return w == Written::Cp932 ? sjis::toCp932(text) : text.toUtf8();
}

// An item of a CSV line; one holding a comma or a quote is quoted.
QByteArray csvItem(const QByteArray& bytes)
{
    if (!bytes.contains(',') && !bytes.contains('"'))
        return bytes;
    return '"' + QByteArray(bytes).replace("\"", "\"\"") + '"';
}

// Left-aligned in a fixed field, cut at a character in CP932 and byte-wise in UTF-8, as each
// writer cuts it.
QByteArray fixedField(const QString& text, int width, Written w)
{
    const QByteArray bytes = w == Written::Cp932 ? sjis::toCp932(FNC_ByteLeft(text, width)) : text.toUtf8().left(width);
    return bytes.leftJustified(width, ' ', true);
}

bool beyondAscii(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

// A text as it stands in a file: the text and the encoding it was written in.
struct Written_ {
    QString text;
    Written written;
};
using FileTexts = std::vector<Written_>;

// The CP932 names around the UTF-8 one in a mixed file.
const char* const kCp932Names[] = {"山田太郎", "佐藤花子", "東京ＳＣ"};

// A door: the outcome of a file of its kind holding the texts, one a line (record).
struct Door {
    const char* name;
    std::function<Outcome(const FileTexts&, Questions& questions)> judge;
    // The bytes a text leaves in the file, to tell whether it reaches beyond ASCII there.
    std::function<QByteArray(const QString&, Written)> placed;
    // What the door's reader makes of those bytes as CP932 (a fixed field cut inside a
    // double-byte character ends in a blank).
    std::function<QString(const QByteArray&)> readAsCp932;
};

QString fieldAsCp932(const QByteArray& placed)
{
    return FixedRecord{placed}.field({0, static_cast<int>(placed.size())});
}

Outcome csvDoor(const FileTexts& texts, Questions& questions, const std::function<QByteArray(const QByteArray&)>& line)
{
    QByteArray bytes = "No,Name\r\n";
    for (const Written_& t : texts)
        bytes += line(csvItem(bytesOf(t.text, t.written))) + "\r\n";
    return doorjudgement::csvOutcome(bytes, questions);
}

const Door kDoors[] = {
    {"CSV swimmers",
     [](const FileTexts& texts, Questions& questions) {
         return csvDoor(texts, questions, [](const QByteArray& name) {
             return "101,,1," + name + ",YAMADA,,0,0,0,,,,,,,,1,10100,102.34" + QByteArray(18, ',');
         });
     },
     bytesOf, [](const QByteArray& bytes) { return sjis::fromCp932(bytes); }},
    {"CSV teams",
     [](const FileTexts& texts, Questions& questions) {
         return csvDoor(texts, questions,
                        [](const QByteArray& name) { return "1001," + name + ",SATO,0,0,0,0,1,60400,5832.10"; });
     },
     bytesOf, [](const QByteArray& bytes) { return sjis::fromCp932(bytes); }},
    {"partner swimmers",
     [](const FileTexts& texts, Questions& questions) {
         std::vector<FixedRecord> records;
         for (const Written_& t : texts) {
             QByteArray r(256, ' ');
             r.replace(0, 3, "101").replace(10, 1, "1");
             records.push_back({r.replace(swcomp::kName.offset, swcomp::kName.width, fixedField(t.text, swcomp::kName.width, t.written))});
         }
         return doorjudgement::recordOutcome(records, swimmerFields(), questions);
     },
     [](const QString& text, Written w) { return fixedField(text, swcomp::kName.width, w); }, fieldAsCp932},
    {"partner teams",
     [](const FileTexts& texts, Questions& questions) {
         std::vector<FixedRecord> records;
         for (const Written_& t : texts) {
             QByteArray r(193, ' ');
             r.replace(0, 4, "1001");
             records.push_back({r.replace(swteam::kName.offset, swteam::kName.width, fixedField(t.text, swteam::kName.width, t.written))});
         }
         return doorjudgement::recordOutcome(records, teamFields(), questions);
     },
     [](const QString& text, Written w) { return fixedField(text, swteam::kName.width, w); }, fieldAsCp932},
};

// A dictionary text with what a CP932 file of it holds: what CP932 gives back (〜 as ～), or
// nothing where CP932 cannot hold the text at all. Worked out once for every door.
struct DictionaryText {
    QString text;
    std::optional<QString> asCp932;
};

std::vector<DictionaryText> withCp932Forms(const std::vector<QString>& texts)
{
    std::vector<DictionaryText> out;
    out.reserve(texts.size());
    for (const QString& text : texts) {
        QString asCp932 = sjis::asCp932GivesBack(text);
        out.push_back({text, sjis::isCp932Encodable(asCp932) ? std::optional(std::move(asCp932)) : std::nullopt});
    }
    return out;
}

// One text through the door in the three files.
void judgeText(const Door& door, const DictionaryText& entry, Tally& tally)
{
    const QString& text = entry.text;
    if (entry.asCp932 && beyondAscii(door.placed(*entry.asCp932, Written::Cp932))) {
        const QString& asCp932 = *entry.asCp932;
        ++tally.cp932Texts;
        const long utf8DefaultBefore = tally.cp932Questions.utf8Default();
        if (door.judge({{asCp932, Written::Cp932}}, tally.cp932Questions) == Outcome::Refused)
            ++tally.cp932Refused, tally.note("CP932 refused", asCp932);
        if (tally.cp932Questions.utf8Default() > utf8DefaultBefore)
            tally.note("CP932 asked about, UTF-8 the default", asCp932);
    }
    const QByteArray utf8 = door.placed(text, Written::Utf8);
    if (!beyondAscii(utf8))
        return;
    ++tally.utf8Texts;
    // UTF-8 bytes that code page 932 cannot read are refused by every door's reader whatever
    // was judged (a CSV file and a record with a byte that is no CP932): only the others can be
    // misread, and only they go through the door, which keeps the run short.
    if (door.readAsCp932(utf8).contains(QChar(QChar::ReplacementCharacter)))
        return;
    const long cp932DefaultBefore = tally.utf8Questions.cp932Default;
    const Outcome alone = door.judge({{text, Written::Utf8}}, tally.utf8Questions);
    if (alone == Outcome::Read)
        ++tally.utf8Misread, tally.note("UTF-8 read as CP932", text);
    if (tally.utf8Questions.cp932Default > cp932DefaultBefore)
        tally.note("UTF-8 asked about, CP932 the default", text);
    FileTexts mixed;
    for (const char* name : kCp932Names)
        mixed.push_back({QString::fromUtf8(name), Written::Cp932});
    mixed.insert(mixed.begin() + 1, {text, Written::Utf8});
    const long mixedCp932DefaultBefore = tally.mixedQuestions.cp932Default;
    if (door.judge(mixed, tally.mixedQuestions) == Outcome::Read)
        ++tally.mixedMisread, tally.note("UTF-8 line among CP932 lines read as CP932", text);
    if (tally.mixedQuestions.cp932Default > mixedCp932DefaultBefore)
        tally.note("UTF-8 line among CP932 lines asked about, CP932 the default", text);
}

// The texts through the door, shared out among half the machine's cores: the other test
// binaries CTest runs beside this one keep the rest, some of them timing another process.
Tally judgeAll(const Door& door, const std::vector<DictionaryText>& texts)
{
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
    std::vector<Tally> tallies(workers);
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            for (std::size_t i = w; i < texts.size(); i += workers)
                judgeText(door, texts[i], tallies[w]);
        });
    }
    Tally all;
    for (std::size_t w = 0; w < workers; ++w) {
        threads[w].join();
        all.add(tallies[w]);
    }
    return all;
}

// Per 10,000, to one place.
double per10000(long count, long of)
{
    return of == 0 ? 0.0 : 10000.0 * static_cast<double>(count) / static_cast<double>(of);
}

// The share of the questions, in per cent, whose default is the truth; 100 without questions.
double percentRight(long right, long asked)
{
    return asked == 0 ? 100.0 : 100.0 * static_cast<double>(right) / static_cast<double>(asked);
}

} // namespace

double DoorTally::cp932DefaultRight() const
{
    return percentRight(tally.cp932Questions.cp932Default, tally.cp932Questions.asked);
}

long DoorTally::utf8GarbledByEnter() const
{
    return tally.utf8Questions.cp932Default + tally.mixedQuestions.cp932Default;
}

double DoorTally::utf8DefaultRight() const
{
    return percentRight(tally.utf8Questions.utf8Default() + tally.mixedQuestions.utf8Default(),
                        tally.utf8Questions.asked + tally.mixedQuestions.asked);
}

std::vector<DoorTally> judgedAtEveryDoor(const std::vector<QString>& read)
{
    const std::vector<DictionaryText> texts = withCp932Forms(read);
    std::vector<DoorTally> tallies;
    for (const Door& door : kDoors) {
        const DoorTally d{door.name, judgeAll(door, texts)};
        const Tally& t = d.tally;
        std::printf("%-16s CP932 texts %7ld: refused unasked %ld, questions %ld (%.1f in 10,000), default CP932 %.2f %% "
                    "(refused by Enter %ld); UTF-8 texts %7ld: read as CP932 unasked %ld alone, %ld among CP932 lines; "
                    "questions %ld alone (%.1f in 10,000), %ld among CP932 lines (%.1f in 10,000), default UTF-8 %.2f %% "
                    "(stored garbled by Enter %ld)\n",
                    door.name, t.cp932Texts, t.cp932Refused, t.cp932Questions.asked, per10000(t.cp932Questions.asked, t.cp932Texts),
                    d.cp932DefaultRight(), t.cp932Questions.utf8Default(), t.utf8Texts, t.utf8Misread, t.mixedMisread,
                    t.utf8Questions.asked, per10000(t.utf8Questions.asked, t.utf8Texts), t.mixedQuestions.asked,
                    per10000(t.mixedQuestions.asked, t.utf8Texts), d.utf8DefaultRight(), d.utf8GarbledByEnter());
        std::fflush(stdout);
        tallies.push_back(d);
    }
    return tallies;
}

} // namespace dictionarydoors
