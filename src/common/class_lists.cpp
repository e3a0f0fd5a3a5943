/*
 * Turns class rows into choice-box items and into fixed-width range texts indexed by class number.
 * Three fillers add their rows through addClasses; fillClassComboJoken walks the rows itself,
 * because it also writes the ranges and passes over numbers outside 1 to 99. Each filler returns
 * false at a class whose name is null, keeps the items added before it and still sets the
 * selection, leaving the error to the caller.
 */
#include "common/class_lists.h"

#include "common/byte_text.h"
#include "common/combo_look.h"
#include "common/conversion.h"
#include "common/list_helpers.h"
#include "common/vocabulary.h"
#include "platform/ui/desktop.h"

#include <QComboBox>

#include <functional>

namespace {

const QString kNoClass = QStringLiteral("(クラスなし）");

int classNumber(const ClassRow& row) { return FNC_FieldConv(row.number, kFieldInteger, 0).toInt(); }

QString fixedText(const QVariant& value, int bytes) { return FNC_FieldConv(value, kFieldFixedText, bytes).toString(); }

// Keeps a code one character wide whatever its value: 12 gives "2".
QString lastDigit(int value) { return QString::number(value).right(1); }

QString schoolDigit(const QVariant& school) { return lastDigit(FNC_TextCode(5, fixedText(school, 4))); }

QString yearDigit(const QVariant& year)
{
    // A null year becomes one blank through the padding of FNC_ByteLeft; a text such as "3年" gives
    // "3".
    return lastDigit(FNC_StrToInt(FNC_ByteLeft(year.isNull() ? QString() : year.toString(), 1)));
}

QString ageText(const QVariant& age)
{
    // Right-aligned in three characters: 9 gives "  9" and 18 gives " 18".
    return (QStringLiteral("   ") + QString::number(FNC_StrToInt(fixedText(age, 3)))).right(3);
}

// Adds every class with its number as item data; false at a class without a name.
bool addClasses(QComboBox* box, const std::vector<ClassRow>& rows, const std::function<QString(const ClassRow&)>& text)
{
    for (const ClassRow& row : rows) {
        // Only a null name stops the walk; an empty text is added as an item. Numbers are not
        // checked against 1 to 99 here.
        if (row.name.isNull())
            return false;
        SUB_AddItemData(box, text(row), classNumber(row));
    }
    return true;
}

void selectFirst(QComboBox* box) { box->setCurrentIndex(box->count() > 0 ? 0 : -1); }

QString nameOf(const ClassRow& row) { return row.name.toString(); }

} // namespace

// The parts have fixed widths and no separator, so a reader must cut them by position. Mode 2
// joins two 10-byte dates, mode 3 four single digits, and mode 4 two 3-character ages: 9 to 12
// gives "  9 12". Other modes give an empty text.
QString classRangeElement(int entryCheck, const ClassRow& row)
{
    switch (entryCheck) {
    case 2: return fixedText(row.birthFrom, 10) + fixedText(row.birthTo, 10);
    case 3:
        return schoolDigit(row.schoolFrom) + yearDigit(row.yearFrom) + schoolDigit(row.schoolTo)
            + yearDigit(row.yearTo);
    case 4: return ageText(row.ageFrom) + ageText(row.ageTo);
    default: return QString();
    }
}

void setClassRanges(int entryCheck, const std::vector<ClassRow>& rows, std::array<QString, 100>& range)
{
    range.fill(QString());
    for (const ClassRow& row : rows) {
        const int number = classNumber(row);
        // Keeps the index inside the 100 elements; element 0 stays empty, and of two rows with one
        // number the later wins.
        if (number >= 1 && number <= 99)
            range[static_cast<size_t>(number)] = classRangeElement(entryCheck, row);
    }
}

bool fillClassComboJoken(QComboBox* box, bool classDivision, int entryCheck,
                         const std::vector<ClassRow>& rows, std::array<QString, 100>& range)
{
    box->clear();
    bool complete = true;
    if (!classDivision) {
        SUB_AddItemData(box, kNoClass, 0);
    } else {
        // Emptied first so that a class since removed leaves no old range behind.
        range.fill(QString());
        if (rows.empty())
            SUB_AddItemData(box, kNoClass, 0);
        for (const ClassRow& row : rows) {
            const int number = classNumber(row);
            // Tested before the name, so a nameless row outside 1 to 99 is skipped without
            // counting as an error.
            if (number <= 0 || number >= 100)
                continue;
            if (row.name.isNull()) {
                complete = false;
                break;
            }
            SUB_AddItemData(box, row.name.toString(), number);
            range[static_cast<size_t>(number)] = classRangeElement(entryCheck, row);
        }
    }
    selectFirst(box);
    return complete;
}

bool fillClassCombo(QComboBox* box, bool classesUsed, const std::vector<ClassRow>& rows)
{
    box->clear();
    if (!classesUsed) {
        setChoiceBoxUnavailable(box);
        return true;
    }
    setChoiceBoxAvailable(box);
    const bool complete = addClasses(box, rows, nameOf);
    selectFirst(box);
    return complete;
}

bool fillClassComboAll(QComboBox* box, bool classesUsed, const std::vector<ClassRow>& rows)
{
    box->clear();
    // Returns before "(全ｸﾗｽ対象）" is added, so the box stays empty.
    if (!classesUsed)
        return true;
    SUB_AddItemData(box, QStringLiteral("(全ｸﾗｽ対象）"), 0);
    const bool complete = addClasses(box, rows, nameOf);
    selectFirst(box);
    return complete;
}

bool fillOverallClassCombo(QComboBox* box, bool classesUsed, const std::vector<ClassRow>& rows)
{
    ui::WaitCursor hourglass;
    box->clear();
    if (!classesUsed) {
        setChoiceBoxUnavailable(box);
        return true;
    }
    setChoiceBoxAvailable(box);
    SUB_AddItemData(box, QStringLiteral("00  総合"), 0);
    const bool complete = addClasses(box, rows, [](const ClassRow& row) {
        const int number = classNumber(row);
        // Pads 1 to 9 to two digits, so class 3 reads "03" and class 12 "12", in line with the
        // "00" of the overall item.
        const QString digits = number >= 1 && number <= 9 ? QStringLiteral("0%1").arg(number) : QString::number(number);
        return digits + QStringLiteral("  ") + row.name.toString();
    });
    selectFirst(box);
    return complete;
}
