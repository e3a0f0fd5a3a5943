// Every text of the public Japanese dictionaries Debian ships for the SKK input method (words,
// person names, full names, places, stations, proper nouns: several hundred thousand texts),
// and every name and place of them as a team is named (神戸A, 神戸高A, 神戸_SC, 神戸s.c. …),
// through the encoding judgement of every import door, as a file of that one text in CP932,
// the same in UTF-8, and as one UTF-8 line (record) among CP932 ones; a partner door cuts the
// text to its field's width as the writer would. A text that reads as sound CP932 is never
// refused, a UTF-8 text is never read as CP932 unasked, and no question about a UTF-8 text
// offers CP932, so that Enter never stores one garbled; the questions each encoding draws are
// printed per 10,000 texts with the share of them whose default answer is the encoding the
// text was written in. For CP932 texts that share is at least 95 %: where a word's UTF-8
// reading is a kanji and a team's letter (蜃気 as 凋C) the score cannot tell it from a team
// (荒A as 闕但), and UTF-8 is offered, whose wrong answer refuses the file and stores nothing.
// Words holding a kanji CP932 cannot hold, which no SKK dictionary here does, go the same way.
// scripts/setup installs the dictionaries; without them the test fails, saying so.

#include "dictionary_doors.h"

#include <QString>

#include <set>
#include <span>
#include <vector>

#include <gtest/gtest.h>

using dictionarydoors::DoorTally;

namespace {

// skkdic holds the words, skkdic-extra the names of people and places.
const char* const kDictionaries[] = {"SKK-JISYO.L",   "SKK-JISYO.jinmei",  "SKK-JISYO.fullname",
                                     "SKK-JISYO.geo", "SKK-JISYO.station", "SKK-JISYO.propernoun"};
// The names of people and places, which teams are named after.
const char* const kNameDictionaries[] = {"SKK-JISYO.jinmei", "SKK-JISYO.geo"};
// Words holding a kanji CP932 cannot hold (鏢, 蘘, 囉, 犎, 薏, 螈), whose UTF-8 bytes read in
// CP932 as kanji and kana it holds (保鏢 as 菫晞召): only a UTF-8 file can hold them.
const char* const kWordsBeyondCp932[] = {"保鏢", "蘘荷", "囉音", "犎牛", "薏苡", "蠑螈"};
// What follows such a name in a team's name: a relay team's letter, a school's, a club's.
const char* const kTeamTails[] = {"A", "B", "C", "高A", "小B", "中C", "SC", "_SC", "s.c.", "　Ａ", "-A"};

// The texts through every door: none refused as CP932, none read as CP932 unasked in UTF-8,
// none in UTF-8 asked about with CP932 the default; the questions printed, with the share
// whose default is the truth, at least 95 % for CP932.
void expectNoneMisread(const std::vector<QString>& texts)
{
    for (const DoorTally& d : dictionarydoors::judgedAtEveryDoor(texts)) {
        const std::string shown = std::string(d.door) + "\n" + d.tally.shown();
        EXPECT_EQ(d.tally.cp932Refused, 0) << shown;
        EXPECT_EQ(d.tally.utf8Misread, 0) << shown;
        EXPECT_EQ(d.tally.mixedMisread, 0) << shown;
        EXPECT_GE(d.cp932DefaultRight(), 95.0) << shown;
        EXPECT_EQ(d.utf8GarbledByEnter(), 0) << shown;
    }
}

// The texts of the dictionaries; none, the test failing, when one is missing or they hold
// fewer than `atLeast`.
std::set<QString> installedTexts(std::span<const char* const> dictionaries, std::size_t atLeast)
{
    QStringList missing;
    std::set<QString> texts = dictionarydoors::dictionaryTexts(dictionaries, missing);
    EXPECT_TRUE(missing.isEmpty()) << "The dictionaries are missing (scripts/setup installs skkdic and skkdic-extra): "
                                   << missing.join(u", ").toStdString();
    EXPECT_GE(texts.size(), atLeast) << "the dictionaries hold far fewer texts than expected";
    if (!missing.isEmpty() || texts.size() < atLeast)
        return {};
    return texts;
}

} // namespace

TEST(DictionaryEncoding, NoSoundCp932TextIsRefusedAndNoUtf8TextIsReadAsCp932Unasked)
{
    const std::set<QString> texts = installedTexts(kDictionaries, 300000);
    expectNoneMisread({texts.begin(), texts.end()});
}

TEST(DictionaryEncoding, NoTeamNamedAfterAPersonOrPlaceIsRefusedInCp932OrReadAsCp932Unasked)
{
    expectNoneMisread(dictionarydoors::withTails(installedTexts(kNameDictionaries, 100000), kTeamTails));
}

// Offered as CP932, a UTF-8 word CP932 cannot hold is stored garbled by Enter; offered as
// UTF-8 it is refused, as no field of the meet holds it.
TEST(DictionaryEncoding, NoWordHoldingAKanjiCp932CannotHoldIsOfferedAsCp932)
{
    std::vector<QString> words;
    for (const char* word : kWordsBeyondCp932)
        words.push_back(QString::fromUtf8(word));
    expectNoneMisread(words);
}
