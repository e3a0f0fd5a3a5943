#pragma once
// The texts of Debian's SKK dictionaries (skkdic, skkdic-extra) through the encoding judgement
// of every import door, as a file of that one text in CP932, the same in UTF-8, and as one
// UTF-8 line (record) among CP932 ones; a partner door cuts the text to its field's width as
// the writer would. The dictionary test runs the words and names with the team names it was
// built on; a benchmark runs the other dictionaries and team names, which nothing was tuned on.

#include "door_judgements.h"

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace dictionarydoors {

// The texts of the dictionaries in /usr/share/skk (SKK-JISYO.L, SKK-JISYO.geo …) that hold a
// kanji or kana; the files missing are added to `missing`.
std::set<QString> dictionaryTexts(std::span<const char* const> dictionaries, QStringList& missing);

// Each name followed by each tail, as teams are named after people and places.
std::vector<QString> withTails(const std::set<QString>& names, std::span<const char* const> tails);

// What went wrong at one door, with the first few texts of each kind it went wrong on.
struct Tally {
    long cp932Texts = 0, cp932Refused = 0;
    long utf8Texts = 0, utf8Misread = 0, mixedMisread = 0;
    doorjudgement::Questions cp932Questions, utf8Questions, mixedQuestions; // the files of one text in CP932, in UTF-8; the mixed files
    std::map<std::string, QStringList> examples;

    void note(const char* what, const QString& text)
    {
        QStringList& list = examples[what];
        if (list.size() < 20)
            list << text;
    }

    void add(const Tally& other)
    {
        cp932Texts += other.cp932Texts;
        cp932Refused += other.cp932Refused;
        utf8Texts += other.utf8Texts;
        for (auto [to, from] : {std::pair(&cp932Questions, &other.cp932Questions), std::pair(&utf8Questions, &other.utf8Questions),
                                std::pair(&mixedQuestions, &other.mixedQuestions)}) {
            to->asked += from->asked;
            to->cp932Default += from->cp932Default;
        }
        utf8Misread += other.utf8Misread;
        mixedMisread += other.mixedMisread;
        for (const auto& [what, list] : other.examples)
            for (const QString& text : list)
                note(what.c_str(), text);
    }

    std::string shown() const
    {
        std::string out;
        for (const auto& [what, list] : examples)
            out += what + ": " + list.join(u' ').toStdString() + "\n";
        return out;
    }
};

// The texts through one door.
struct DoorTally {
    const char* door;
    Tally tally;

    // The share of the questions, in per cent, whose default is the encoding the text was
    // written in; 100 without questions. A UTF-8 text is asked about in a file of its own and
    // as a line among CP932 ones.
    double cp932DefaultRight() const;
    double utf8DefaultRight() const;
    // The questions about UTF-8 texts whose default is CP932: Enter stores them garbled.
    long utf8GarbledByEnter() const;
};

// The texts through every door, each door's figures printed as it ends.
std::vector<DoorTally> judgedAtEveryDoor(const std::vector<QString>& texts);

} // namespace dictionarydoors
