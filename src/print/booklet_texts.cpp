/*
 * Composes the printed lines of a heat block by joining fragments of fixed byte width, so columns
 * line up without any position being passed to the printer. A caller first reduces a heat to a
 * block kind; that kind then selects the heading, the lane cell and the result field, which have
 * to be taken for the same kind to fit together. Values pass through small padding helpers that
 * cut or fill them to their column. Nothing is stored between calls.
 */
#include "print/booklet_texts.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/value_text.h"
#include "common/vocabulary.h"
#include "platform/sjis/width_conversion.h"

namespace print::booklet {

namespace {

constexpr int kFinalNameWidth = 22;
const QString kTimeTemplate = QStringLiteral("  :  .  ");

// Counts half-width blanks, so n is also the width in bytes.
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

QString fixed(const QVariant& value, int width)
{
    return FNC_FieldConv(value, kFieldFixedText, width).toString();
}

// A name as the register holds it, to print whole in a field of its own.
QString whole(const QVariant& value) { return FNC_FieldConv(value, kFieldFixedText, kSwimmerNameBytes).toString(); }

// Four leg fields of a relay lane: the legs' names, blank for writing in where unknown.
FieldLine legFields(int width, const std::array<QVariant, 4>& legs = {})
{
    // The legs take 4 * width + 5 bytes: two brackets and three one-byte dots around four fields.
    // A width of 4 gives 21.
    FieldLine fields(QStringLiteral("("));
    for (size_t leg = 0; leg < legs.size(); ++leg)
        fields.append(leg == 0 ? QString() : QStringLiteral("･")).appendField(whole(legs[leg]), width);
    return fields.append(QStringLiteral(")"));
}

QString distanceText(const EventRow& row)
{
    // The stored text is trimmed before it is padded on the left, so "50" ends at the right edge
    // of the five bytes whatever blanks came with it.
    return FNC_BytePadLeft(trimBlanks(fixed(row.distance, 5)), 5);
}

QString sexText(const EventRow& row)
{
    return FNC_BytePadRight(FNC_SeibetsuText(static_cast<short>(FNC_FieldConv(row.sex, kFieldInteger, 0).toInt())), 6);
}

QString wideNumber(int printNo)
{
    // The mark takes 7 bytes and each full-width digit 2, so number 12 fills 11 of the 16 bytes
    // and the rest is blank.
    return FNC_BytePadRight(QStringLiteral(" Ｎｏ．") + sjis::toFullWidth(QString::number(printNo)), 16);
}

QString strokeAndRound(const EventRow& row) { return QStringLiteral("  ") + fixed(row.stroke, 16) + fixed(row.round, 12); }

} // namespace

BlockKind blockKind(const HeatKey& key, Mode mode)
{
    // Relay is tested first, so a relay final is still laid out as a relay. A final of an
    // individual event gets its own layout only in one-event mode; in the continuous modes it is
    // Plain.
    if (key.relay)
        return BlockKind::Relay;
    return key.final && mode == Mode::OneEvent ? BlockKind::OneEventFinal : BlockKind::Plain;
}

QString laneNumber(int lane) { return QStringLiteral("  ").append(QString::number(lane)).right(2); }

HeatHeading heatHeading(const Edition& edition, BlockKind kind, const HeatKey& key)
{
    // A final shows no heat number. Its six blanks are as wide as two full-width characters and 組,
    // so the titles behind them stay in their columns.
    const QString label = key.final ? blanks(6)
                                    : sjis::toFullWidth(QStringLiteral("  ").append(QString::number(key.heat)).right(2))
                                          + QStringLiteral("組");
    switch (kind) {
    case BlockKind::Relay:
        return {label + blanks(edition.relayHeadingBlanks) + edition.relayTitles,
                QLatin1Char('.') + blanks(edition.teamNameWidth + 1) + legFields(edition.legWidth).text() + blanks(5),
                blanks(36)};
    case BlockKind::OneEventFinal:
        // The empty result is 16 + 2 + 4 + 2 + 16 = 40 bytes, with the colon after 16 bytes, just
        // where resultField puts it for this kind.
        return {blanks(edition.finalHeadingBlanks) + QStringLiteral("着  順       時    間"),
                QLatin1Char('.') + blanks(23) + QLatin1Char('(') + blanks(22) + QLatin1Char(')') + blanks(10),
                blanks(16) + QStringLiteral("：") + blanks(4) + QStringLiteral("．") + blanks(16)};
    case BlockKind::Plain:
        break;
    }
    const QString name = blanks(edition.plainNameWidth);
    return {label + blanks(edition.plainHeadingBlanks) + QStringLiteral("着順   時間"),
            QLatin1Char('.') + name + QLatin1Char('(') + name + QLatin1Char(')') + blanks(3), blanks(20)};
}

QString resultField(BlockKind kind)
{
    // Each width must equal that of the emptyResult in heatHeading: 36 bytes for a relay, 40 for a
    // one-event final and 20 for a plain heat.
    switch (kind) {
    case BlockKind::Relay: return blanks(1) + kTimeTemplate + blanks(12) + kTimeTemplate + blanks(7);
    case BlockKind::OneEventFinal:
        return blanks(4) + QStringLiteral("　　") + blanks(4) + sjis::toFullWidth(kTimeTemplate + blanks(1)) + blanks(10);
    case BlockKind::Plain: break;
    }
    return blanks(5) + kTimeTemplate + blanks(7);
}

FieldLine swimmerCell(const Edition& edition, BlockKind kind, int lane, const SwimmerRow* swimmer, short schoolSetting)
{
    const bool final = kind == BlockKind::OneEventFinal;
    const int width = final ? kFinalNameWidth : edition.plainNameWidth;
    if (!swimmer)
        return FieldLine(laneNumber(lane) + QLatin1Char('.') + blanks(width) + QLatin1Char('(') + blanks(width)
                         + QLatin1Char(')'));
    // The final's cell has 8 bytes for the school year and the plain cell only 3, so each asks for
    // a different form of the text.
    const QString year = FNC_GakunenText(swimmer->school, swimmer->year, final ? 1 : 2, schoolSetting);
    FieldLine cell(laneNumber(lane) + (final ? QStringLiteral(". ") : QStringLiteral(".")));
    cell.appendField(whole(swimmer->name), width)
        .append(QStringLiteral("("))
        .appendField(swimmer->affiliation, width)
        .append(QStringLiteral(")"));
    return cell.append(final ? blanks(3) + fixed(year, 8) : fixed(year, 3));
}

FieldLine teamCell(const Edition& edition, int lane, const QVariant* teamName, const std::array<QVariant, 4>& legs,
                   const QString& school)
{
    // The extra blank stands for the one after the dot in a named team's cell, so the opening
    // bracket of the legs falls in the same column in both.
    if (!teamName)
        return FieldLine(laneNumber(lane) + QLatin1Char('.') + blanks(edition.teamNameWidth + 1))
            .append(legFields(edition.legWidth))
            .append(blanks(4));
    return FieldLine(laneNumber(lane) + QStringLiteral(". ") + fixed(*teamName, edition.teamNameWidth))
        .append(legFields(edition.legWidth, legs))
        .append(school);
}

QString eventHeadingLine(const EventRow& row, const HeatKey& key)
{
    if (key.relay)
        return wideNumber(key.printNo) + sexText(row) + sjis::toFullWidth(distanceText(row)) + strokeAndRound(row);
    // An individual event keeps its number and distance in half-width: 10 + 6 + 5 + 30 = 51 bytes.
    // The relay form above doubles the distance and has a 16-byte number, which makes 62.
    return FNC_BytePadRight(QStringLiteral("  No.") + QString::number(key.printNo), 10) + sexText(row) + distanceText(row)
           + strokeAndRound(row);
}

QString bandHeadingLine(const Edition& edition, const EventRow& row, const HeatKey& key, int page)
{
    // The band uses the wide form for individual events too, unlike eventHeadingLine.
    QString line = wideNumber(key.printNo) + sexText(row) + sjis::toFullWidth(distanceText(row)) + strokeAndRound(row);
    if (!key.final)
        line += QLatin1Char(' ') + edition.pageMark(page);
    return line;
}

QString recordLine(const Edition& edition, const RecordRow& record)
{
    // The fields before the venue take 80 bytes. compactRecordLine cuts this line by position, so
    // the order and widths of name, 記録 and time must not change alone.
    return fixed(record.name, 4) + QStringLiteral("記録  ") + fixed(record.time, 10) + fixed(record.date, 12)
           + fixed(record.holder, 31) + fixed(record.affiliation, 17) + fixed(record.venue, edition.venueWidth);
}

QString compactRecordLine(const std::array<QString, 2>& lines)
{
    // The 18 bytes are the name (4), 記録 with two blanks (6) and the first 8 bytes of the time.
    return blanks(10) + FNC_ByteMid(lines[0], 1, 18) + blanks(4) + FNC_ByteMid(lines[1], 1, 18);
}

} // namespace print::booklet
