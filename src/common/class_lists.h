#pragma once
// The class boxes of the entry and list screens, and the eligibility bands of
// swgene::gClassRange that the swimmer register compares swimmers against.
//
// The fillers here take the rows of `クラス` (in class-number order) and the meet settings
// they need; the reading of the meet database stays with their callers.

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

class QComboBox;

// One row of `クラス`, fields as read (null where the database holds none).
struct ClassRow {
    QVariant number;     // 番号
    QVariant name;       // クラス名称
    QVariant birthFrom;  // 始生年月日
    QVariant birthTo;    // 終生年月日
    QVariant schoolFrom; // 始学校
    QVariant yearFrom;   // 始学年
    QVariant schoolTo;   // 終学校
    QVariant yearTo;     // 終学年
    QVariant ageFrom;    // 始年齢
    QVariant ageTo;      // 終年齢
};

// The band of a class under the setting 選手エントリーチェック: 2 birth dates (10 + 10
// bytes), 3 school and year (4 digits), 4 ages (3 + 3 characters right-aligned); empty
// for 1 (none) or any other setting.
QString classRangeElement(int entryCheck, const ClassRow& row);

// Every class's band in range under the setting 選手エントリーチェック, the other elements
// emptied.
void setClassRanges(int entryCheck, const std::vector<ClassRow>& rows, std::array<QString, 100>& range);

// Each filler returns false when it stopped at a class without a name; the box keeps the
// items added before it.

// Classes 1 to 99 with their numbers as item data, the first selected, and their bands in
// range (every element emptied first); "(クラスなし）" alone without class division (range
// untouched) or without classes.
bool fillClassComboJoken(QComboBox* box, bool classDivision, int entryCheck,
                         const std::vector<ClassRow>& rows, std::array<QString, 100>& range);

// Every class, the first selected; without class division the box is empty, disabled and grey.
bool fillClassCombo(QComboBox* box, bool classesUsed, const std::vector<ClassRow>& rows);

// "(全ｸﾗｽ対象）" (item data 0), then every class; without class division the box is left
// empty and its state untouched.
bool fillClassComboAll(QComboBox* box, bool classesUsed, const std::vector<ClassRow>& rows);

// "00  総合" (item data 0), then "NN  name" for every class; without class division the
// box is empty, disabled and grey.
bool fillOverallClassCombo(QComboBox* box, bool classesUsed, const std::vector<ClassRow>& rows);
