/*
 * Builds the fixed-width list lines of the deck-seeding screen and cuts them apart again. The
 * lines double as storage: the screen's fields are recovered from a chosen line by byte position,
 * so each builder and its cutter must change together. The search by combo box values works on the
 * programme rows themselves.
 */
#include "print/deck_choice.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/text_trim.h"
#include "common/vocabulary.h"

namespace print {

namespace {

QString fixed(const QVariant& value, int width) { return FNC_FieldConv(value, kFieldFixedText, width).toString(); }
QString right(const QVariant& value, int width) { return FNC_FieldConv(value, kFieldRightAligned, width).toString(); }
int number(const QVariant& value) { return FNC_FieldConv(value, kFieldInteger, 0).toInt(); }
QString trimmedText(const QVariant& value) { return FNC_FieldConv(value, kFieldValueOrEmpty, 0).toString().trimmed(); }

} // namespace

bool isFirstRound(const ProgramRow& row)
{
    // Ten bytes are just enough for タイム決勝, the longer of the two names.
    const QString round = fixed(row.round, 10).trimmed();
    return round == QStringLiteral("予選") || round == QStringLiteral("タイム決勝");
}

// The value becomes an integer first, so leading zeros or blanks in the stored number do not show.
QString deckNumberItem(const ProgramRow& row) { return right(number(row.eventNo), 4); }

QString deckEventLine(const ProgramRow& row, const QString& className)
{
    // The fields start at bytes 1, 11, 22, 41 and 52, given a sex text of 4 bytes; deckLineFields
    // relies on these starts.
    return deckNumberItem(row) + QString(6, u' ') + FNC_SeibetsuText(static_cast<short>(number(row.sex)))
        + QString(7, u' ') + fixed(row.stroke, 14) + QString(5, u' ') + right(trimmedText(row.distance), 5)
        + QString(6, u' ') + fixed(className, 20);
}

QString deckDuplicateLine(const ProgramRow& row)
{
    return deckNumberItem(row) + QStringLiteral("  ") + fixed(trimmedText(row.round), 12);
}

QString deckClassLine(const QVariant& number, const QVariant& name)
{
    // The parameter hides the helper function of the same name here, so the class number is
    // aligned as it is stored.
    return right(number, 2) + u' ' + fixed(name, 20);
}

DeckLineFields deckLineFields(const QString& line)
{
    auto cut = [&line](int start, int width) { return trimHalfWidthBlanks(FNC_ByteMidChar(line, start, width)); };
    return {cut(1, 4), cut(11, 4), cut(22, 14), cut(41, 5), cut(52, 20)};
}

// The round starts after the number (4) and two blanks. The result is not trimmed, so 予選 comes
// back with the blanks that follow it.
QString deckDuplicateRound(const QString& duplicateLine) { return FNC_ByteMidChar(duplicateLine, 7, 10); }

std::vector<ProgramRow> matchingRows(const std::vector<ProgramRow>& rows, const DeckChoiceKey& key)
{
    std::vector<ProgramRow> found;
    for (const ProgramRow& row : rows) {
        // Stroke and distance are compared as trimmed text, not as numbers, so a distance of "050"
        // does not match "50".
        if (!isFirstRound(row) || number(row.sex) != key.sex || trimmedText(row.stroke) != key.stroke.trimmed()
            || trimmedText(row.distance) != key.distance.trimmed())
            continue;
        // Without class division the class is ignored, and one choice can then match the same
        // event in several classes.
        if (key.classDivision && number(row.classNo) != key.classNo)
            continue;
        found.push_back(row);
    }
    return found;
}

} // namespace print
