/*
 * Turns one seat of a heat into its fixed-width record and back. Writing joins the three lap texts
 * into one block of 60 cells, picks the carried ones and packs them from position 7; reading
 * spreads them over a blank block and cuts it into three texts again. The relay flag decides the
 * layout and everySecondCell the cells meant. The record names neither, so the caller has to know
 * both.
 */
#include "transfer/result_records.h"

#include "common/time_text.h"
#include "platform/sjis/cp932.h"

namespace transfer {

namespace {

// Three lap texts of 180 characters make 540, which is 60 cells of 9.
constexpr int kDatabaseCells = 60;
constexpr int kCellWidth = 9;
constexpr int kCarriedWidth = 8;

int cellCount(bool relay) { return relay ? 16 : 30; }

// Database cell (0-based) that carried cell k (0-based) comes from: every cell, or every
// second one starting with the second when splits are taken every 25 m.
int databaseCell(int k, bool everySecondCell) { return everySecondCell ? 2 * k + 1 : k; }

QString numberText(int value, int width)
{
    // Zero or less means no number and gives blanks, so the field keeps its width either way.
    return value > 0 ? QString::number(value).rightJustified(width, QLatin1Char(' ')) : QString(width, QLatin1Char(' '));
}

} // namespace

TransferRecord resultRecord(const ResultSeat& seat, bool relay, bool everySecondCell)
{
    TransferRecord record(' ');
    // An absent seat still yields a record, all blank, so that the seats after it keep their
    // places in the file.
    if (!seat.present)
        return record;
    record.setText(1, 1, QStringLiteral("*"));
    if (seat.status > 0)
        record.setText(6, 1, QString::number(seat.status % 10));
    // Each text is padded or cut to exactly 180, otherwise every later cell would shift.
    const QString block = seat.laps[0].leftJustified(180, QLatin1Char(' '), true)
                          + seat.laps[1].leftJustified(180, QLatin1Char(' '), true)
                          + seat.laps[2].leftJustified(180, QLatin1Char(' '), true);
    // With every second cell, the last individual cell k = 29 comes from database cell 59.
    for (int k = 0; k < cellCount(relay); ++k) {
        const QString cell = block.mid(databaseCell(k, everySecondCell) * kCellWidth, kCellWidth);
        // A blank cell carries the blanks the record holds already.
        if (cell.count(QLatin1Char(' ')) == cell.size())
            continue;
        record.setText(7 + kCarriedWidth * k, kCarriedWidth, FNC_TimeTextConv(10, cell).left(kCarriedWidth));
    }
    // The 16 relay cells end at 7 + 128 - 1 = 134, so the team name follows at 135 and the legs at
    // 155, 159, 163 and 167.
    if (relay) {
        record.setText(2, 3, numberText(seat.transferNumber, 3));
        if (seat.disqualifiedLeg > 0)
            record.setText(5, 1, QString::number(seat.disqualifiedLeg % 10));
        if (!seat.teamText.isEmpty())
            record.setBytes(135, seat.teamText.leftJustified(20, ' ', true));
        for (int leg = 0; leg < 4; ++leg)
            record.setText(155 + 4 * leg, 4, numberText(seat.legs[std::size_t(leg)], 4));
        return record;
    }
    record.setText(2, 4, numberText(seat.transferNumber, 4));
    const QString seed = FNC_TimeTextConv(10, seat.seedTime).left(kCarriedWidth);
    record.setText(247, 8, seed == QLatin1String("99:99.99") ? QString() : seed);
    return record;
}

ResultSeat readResultRecord(const TransferRecord& record, bool relay, bool everySecondCell)
{
    ResultSeat seat;
    seat.present = record.text(1, 1) == QLatin1String("*");
    seat.status = record.number(6, 1);
    QString block(kDatabaseCells * kCellWidth, QLatin1Char(' '));
    for (int k = 0; k < cellCount(relay); ++k) {
        // A blank cell (most are: a split every 50 m fills a few) stays the blanks it is.
        const QByteArray carried = record.bytes(7 + kCarriedWidth * k, kCarriedWidth);
        if (carried.count(' ') == kCarriedWidth)
            continue;
        const QString cell = FNC_TimeTextConv(11, sjis::fromCp932(carried));
        // Only eight of the nine characters are replaced; the ninth stays blank.
        block.replace(databaseCell(k, everySecondCell) * kCellWidth, kCarriedWidth, cell.left(kCarriedWidth));
    }
    for (int i = 0; i < 3; ++i)
        seat.laps[std::size_t(i)] = block.mid(180 * i, 180);
    if (relay) {
        seat.transferNumber = record.number(2, 3);
        seat.disqualifiedLeg = record.number(5, 1);
        seat.teamText = record.bytes(135, 20);
        for (int leg = 0; leg < 4; ++leg)
            seat.legs[std::size_t(leg)] = record.number(155 + 4 * leg, 4);
    } else {
        seat.transferNumber = record.number(2, 4);
        seat.seedTime = record.text(247, 8);
    }
    return seat;
}

} // namespace transfer
