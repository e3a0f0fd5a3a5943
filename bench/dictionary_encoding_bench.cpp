// The encoding judgement on texts its score was not tuned on: the words and names of the SKK
// dictionaries that the dictionary test does not run (postal places, Okinawan names, law and
// English-Japanese words, compounds, requested words …), and names of people and places
// followed by team names the test does not use (高校, ＳＣ, クラブ, 水泳部, SSC-A, Jr …), and
// every kanji CP932 holds followed by a team's letters (荒A, 広s.c., 勇Jr, 伊_SC, 井CC …), and
// two-kanji words of which one is a kanji CP932 cannot hold (保鏢, 蠑螈 as such words are). Each
// goes through every import door as the test sends its own (a file of the text in CP932, the
// same in UTF-8, a UTF-8 line among CP932 ones), and each word as a folder of a settings
// file's DB_Path (\\SV\SWIM\word\), which cannot ask and is read in the likelier reading.
// Prints each door's questions per 10,000 texts with the share whose default is the encoding
// written, how many UTF-8 texts Enter would store garbled (CP932 the default) and how many
// sound CP932 texts Enter would refuse (UTF-8 the default), and how many settings files read
// otherwise than written; exits 1 when a sound CP932 text was refused or a UTF-8 text read as
// CP932 unasked.

#include "dictionary_doors.h"

#include "platform/ini/profile_text.h"
#include "platform/sjis/cp932.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <vector>

namespace {

// The dictionaries the score was tuned on, whose texts are left out here.
const char* const kTunedDictionaries[] = {"SKK-JISYO.L",   "SKK-JISYO.jinmei",  "SKK-JISYO.fullname",
                                          "SKK-JISYO.geo", "SKK-JISYO.station", "SKK-JISYO.propernoun"};
const char* const kOtherDictionaries[] = {"SKK-JISYO.zipcode", "SKK-JISYO.office.zipcode", "SKK-JISYO.okinawa",
                                          "SKK-JISYO.edict", "SKK-JISYO.law", "SKK-JISYO.assoc", "SKK-JISYO.hukugougo",
                                          "SKK-JISYO.notes", "SKK-JISYO.requested"};
const char* const kNameDictionaries[] = {"SKK-JISYO.jinmei", "SKK-JISYO.geo", "SKK-JISYO.okinawa", "SKK-JISYO.station"};
// Team names the tuning never saw.
const char* const kOtherTails[] = {"高校", "ＳＣ", "クラブ", "水泳部", "-B", "Jr", "SS", "SSC", "SSC-A", "SCA", "S.C.",
                                   "JSC", "1", "２", "D", "中学校", "スイミング", "A.C.", "Ｂ", "高B", "_SS", "s.c.A"};
// What follows one kanji in a team's name: a relay team's letter, a club's letters, a number.
const char* const kOneKanjiTails[] = {"A", "B", "C", "D", "s.c.", "s.c.A", "Jr", "JSC", "_SC", "_SS", "SC", "SS", "SSC", "SCA",
                                      "SSC-A", "S.C.", "A.C.", "-A", "-B", "1", "２", "　Ａ", "Ｂ", "ＳＣ", "高A", "小B", "中C",
                                      "AA", "AB", "AC", "BA", "BB", "BC", "CA", "CB", "CC"};

// Every kanji CP932 holds, each once: the bases of the one-kanji teams (荒A, 広s.c., 勇Jr).
std::set<QString> cp932Kanji()
{
    std::set<QString> kanji;
    for (unsigned lead = 0x88; lead <= 0xFC; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
            const QString c = sjis::fromCp932(QByteArray(bytes, 2));
            if (c.size() == 1 && c[0].unicode() >= 0x4E00 && c[0].unicode() <= 0x9FFF)
                kanji.insert(c);
        }
    }
    return kanji;
}

// Two-kanji words of which one is a kanji of the unified block that CP932 cannot hold: each
// such kanji before one kanji CP932 holds and after another, the kanji CP932 holds taken in
// turn. Their UTF-8 bytes read in CP932 as other kanji and kana (保鏢 as 菫晞召).
std::vector<QString> wordsBeyondCp932(const std::set<QString>& held)
{
    const std::vector<QString> heldKanji(held.begin(), held.end());
    std::vector<QString> words;
    std::size_t turn = 0;
    for (char16_t c = 0x4E00; c <= 0x9FFF; ++c) {
        const QString kanji(QChar{c});
        if (QChar(c).category() != QChar::Letter_Other || sjis::isCp932Encodable(kanji))
            continue;
        words.push_back(heldKanji[turn++ % heldKanji.size()] + kanji);
        words.push_back(kanji + heldKanji[turn++ % heldKanji.size()]);
    }
    return words;
}

std::set<QString> texts(std::span<const char* const> dictionaries, bool& missing)
{
    QStringList absent;
    std::set<QString> out = dictionarydoors::dictionaryTexts(dictionaries, absent);
    for (const QString& name : absent)
        std::printf("missing: %s\n", qPrintable(name));
    missing = missing || !absent.isEmpty();
    return out;
}

bool anyMisread(const std::vector<QString>& texts)
{
    bool misread = false;
    for (const dictionarydoors::DoorTally& d : dictionarydoors::judgedAtEveryDoor(texts)) {
        if (d.tally.cp932Refused + d.tally.utf8Misread + d.tally.mixedMisread > 0) {
            std::printf("%s", d.tally.shown().c_str());
            misread = true;
        }
    }
    return misread;
}

// A settings file naming the word's folder, in each encoding, read back; what reads both ways
// is read in its likelier reading.
void settingsFolders(const std::vector<QString>& words)
{
    long files = 0, bothWays = 0, otherwise = 0;
    QStringList examples;
    for (const QString& word : words) {
        const QString path = QStringLiteral("\\\\SV\\SWIM\\") + word + QStringLiteral("\\");
        const QString asCp932 = sjis::asCp932GivesBack(path);
        for (const QByteArray& bytes : {sjis::isCp932Encodable(asCp932) ? sjis::toCp932(asCp932) : QByteArray(), path.toUtf8()}) {
            if (bytes.isEmpty())
                continue;
            const ini::ProfileText profile = ini::ProfileText::decode("[Path]\r\nDB_Path=" + bytes + "\r\n");
            ++files;
            if (profile.judged != sjis::Verdict::Either)
                continue;
            ++bothWays;
            const QString read = profile.value(QStringLiteral("Path"), QStringLiteral("DB_Path")).value_or(QString());
            if (read != (bytes == path.toUtf8() ? path : asCp932)) {
                ++otherwise;
                if (examples.size() < 20)
                    examples << word;
            }
        }
    }
    std::printf("settings files %ld: %ld read both ways, %ld of them read otherwise than written %s\n", files, bothWays, otherwise,
                qPrintable(examples.join(u' ')));
}

} // namespace

int main()
{
    bool missing = false;
    const std::set<QString> tuned = texts(kTunedDictionaries, missing);
    std::vector<QString> words;
    const std::set<QString> other = texts(kOtherDictionaries, missing);
    std::set_difference(other.begin(), other.end(), tuned.begin(), tuned.end(), std::back_inserter(words));
    const std::vector<QString> teams = dictionarydoors::withTails(texts(kNameDictionaries, missing), kOtherTails);
    if (missing)
        return 2;
    const std::set<QString> held = cp932Kanji();
    const std::vector<QString> oneKanjiTeams = dictionarydoors::withTails(held, kOneKanjiTails);
    const std::vector<QString> beyondCp932 = wordsBeyondCp932(held);
    std::printf("words and names (%zu texts)\n", words.size());
    const bool wordsMisread = anyMisread(words);
    std::printf("team names (%zu texts)\n", teams.size());
    const bool teamsMisread = anyMisread(teams);
    std::printf("one-kanji team names (%zu texts)\n", oneKanjiTeams.size());
    const bool oneKanjiMisread = anyMisread(oneKanjiTeams);
    std::printf("words with a kanji CP932 cannot hold (%zu texts)\n", beyondCp932.size());
    const bool beyondMisread = anyMisread(beyondCp932);
    settingsFolders(words);
    return wordsMisread || teamsMisread || oneKanjiMisread || beyondMisread ? 1 : 0;
}
