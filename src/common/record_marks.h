#pragma once
// Record names and record marks: the twenty record kinds a result is compared with (slots
// 1-10 the general records, 11-20 those of the event's class) and the judge that marks a
// goal or intermediate time that breaks or equals them.

#include <QString>

#include <array>

// Record times handed to the judge: [pass][slot], pass 0 for the goal time, pass 1 for the
// intermediate time; slots 1 to 20 (slot 0 unused). A time whose leading number is 0
// (blank, or under one second) counts as no record.
using RecordTimeTable = std::array<std::array<QString, 21>, 2>;

// Judges a goal and an intermediate time against the record table and sets the goal marks
// and intermediate marks (30 bytes: up to three 10-byte marks) and the scoreboard mark
// (2 bytes). `schoolKeys`: first character the school level of the goal, last character
// that of the intermediate time. Reads the slots loaded by FNC_KirokuMeishoLoad.
void SUB_ShinkirokuHantei(const QString& goal, const QString& intermediate, QString& goalMarks,
                          QString& intermediateMarks, QString& boardMark, const QString& schoolKeys,
                          const RecordTimeTable& records, short stroke);
