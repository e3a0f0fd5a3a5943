#pragma once
// Rules of the class tab that need no widget: the input check, the school/year band,
// the list line, the values a class is saved with, and the pending-change comparison.

#include <QString>
#include <QVariant>

#include <array>

#include "platform/ui/message_box.h"

namespace setup {

// The input row of the class tab. School positions: 0 empty, 1 小学, 2 中学, 3 高校, 4 大学.
struct ClassInput {
    QString number;
    QString name;
    QString kana;
    QString firstBirth, lastBirth;
    int lowSchool = 0, highSchool = 0;
    QString lowYear, highYear;
    QString lowAge, highAge;
};

enum class ClassField { None, Number, Name };

struct ClassVerdict {
    bool ok = true;
    QString message;
    ClassField focus = ClassField::None;
};

ClassVerdict checkClassInput(const ClassInput& input);
bool ageTextAcceptable(const QString& text);
bool schoolBandAcceptable(const ClassInput& input);

const QStringList& schoolTexts(); // "", 小学, 中学, 高校, 大学

// A stored class row (fields may be null).
struct StoredClass {
    QVariant number, name, kana, firstBirth, lastBirth, lowSchool, lowYear, highSchool, highYear, lowAge, highAge;
};

QString classListLine(const StoredClass& row);
// Where each heading's part of the list line starts, in bytes: number, name, kana, birth
// dates, schools and years, ages.
std::array<int, 6> classListColumns();

// Field values a class is written with: by F5 (registration) or by an insertion or copy.
enum class ClassWrite { Register, Insert };
struct ClassRow {
    int number = 0;
    QString name, kana, firstBirth, lastBirth, lowSchool, lowYear, highSchool, highYear, lowAge, highAge;
};
ClassRow classRowFor(const ClassInput& input, int number, ClassWrite how);

// Pending-change comparison: true when the row holds nothing new.
bool classUnchanged(const ClassInput& input, const StoredClass* stored);

} // namespace setup
