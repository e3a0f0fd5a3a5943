/*
 * Fixes the layout of a result record for individual and relay seats and checks that reading
 * undoes writing. A seat keeps its laps in three text fields of 20 cells with 9 characters each,
 * while the record stores 8 bytes per cell and has room for 30 cells, or 16 in a relay. The two
 * flags passed to writer and reader mean relay and every second split, and they must be the same
 * both ways, since the record is read by them.
 */
#include "transfer/result_records.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using transfer::ResultSeat;

QByteArray blanks(int n) { return QByteArray(n, ' '); }

// A lap field of 20 cells of 9 characters from the given leading cells.
QString laps(const QStringList& cells)
{
    // Padding to 180 characters keeps each cell at a multiple of 9, even when just the first few
    // are given.
    return cells.join(QString()).leftJustified(180, QLatin1Char(' '));
}

TEST(ResultRecordsTest, IndividualSeatByteForByte)
{
    ResultSeat seat;
    seat.present = true;
    seat.transferNumber = 4001;
    seat.status = 2;
    seat.laps[0] = laps({QStringLiteral("   32.1# "), QStringLiteral(" 1:07.5& "), QStringLiteral("xx:yy.zz ")});
    seat.seedTime = QStringLiteral(" 1:08.00 ");
    // "#" travels as "+", "&" as "-", a cell that is no time as blanks
    const QByteArray expected = "*" + QByteArray("4001") + "2" + "   32.1+" + " 1:07.5-" + blanks(8 * 28)
                                + " 1:08.00" + blanks(2);
    // The parts add up to 256: mark 1, number 4, status 1, 30 cells of 8, seed time 8 and 2
    // blanks.
    EXPECT_EQ(transfer::resultRecord(seat, false, false).data(), expected);

    // 99:99.99 is not written as a seed time; its field, at positions 247 to 254, stays blank.
    seat.seedTime = QStringLiteral("99:99.99 ");
    EXPECT_EQ(transfer::resultRecord(seat, false, false).bytes(247, 8), blanks(8));
    EXPECT_TRUE(transfer::resultRecord(ResultSeat{}, false, false).isBlank()) << "a seat without a row is blank";
}

TEST(ResultRecordsTest, RelaySeatByteForByte)
{
    ResultSeat seat;
    seat.present = true;
    seat.transferNumber = 12;
    seat.disqualifiedLeg = 3;
    seat.status = 2;
    seat.laps[0] = laps({QStringLiteral("   29.99 "), QStringLiteral("   59.00 ")});
    seat.teamText = "TEAM A" + blanks(14);
    // A leg number of 0 means no swimmer: it is written as four blanks and read back as 0.
    seat.legs = {4001, 0, 15, 7};
    // In a relay the number has three places and the disqualified leg takes the fourth, so the
    // status stays at position 6 as for an individual.
    const QByteArray expected = "*" + QByteArray(" 12") + "3" + "2" + "   29.99" + "   59.00" + blanks(8 * 14)
                                + "TEAM A" + blanks(14) + "4001" + blanks(4) + "  15" + "   7" + blanks(86);
    EXPECT_EQ(transfer::resultRecord(seat, true, false).data(), expected);

    const ResultSeat back = transfer::readResultRecord(transfer::resultRecord(seat, true, false), true, false);
    EXPECT_EQ(back.transferNumber, 12);
    EXPECT_EQ(back.disqualifiedLeg, 3);
    EXPECT_EQ(back.legs, seat.legs);
    EXPECT_EQ(back.teamText, seat.teamText);
    // The ninth character of a cell is not stored, so the reader adds a blank to restore the cell
    // width.
    EXPECT_EQ(back.laps[0].left(18), QStringLiteral("   29.99    59.00 "));
}

TEST(ResultRecordsTest, SplitsEvery25MetresComeBackInTheCellsTheyLeft)
{
    QStringList cells;
    for (int i = 1; i <= 20; ++i)
        cells << QStringLiteral("   %1.0#").arg(10 + i) + QLatin1Char(' ');
    ResultSeat seat;
    seat.present = true;
    seat.laps[0] = laps(cells);
    seat.laps[1] = laps(cells);
    seat.laps[2] = laps(cells);
    for (const bool everySecond : {false, true}) {
        const ResultSeat back = transfer::readResultRecord(transfer::resultRecord(seat, false, everySecond), false,
                                                           everySecond);
        for (int cell = 0; cell < 30; ++cell) {
            // With every second split, record cell 10 comes from source cell 21, which is cell 1
            // of the second field at character 9. Cell 29 comes from 59, the last of the 60, so
            // the 30 cells reach across all three fields.
            const int source = everySecond ? 2 * cell + 1 : cell;
            const QString expected = seat.laps[std::size_t(source / 20)].mid((source % 20) * 9, 8);
            EXPECT_EQ(back.laps[std::size_t(source / 20)].mid((source % 20) * 9, 8), expected)
                << "cell " << source << " every second " << everySecond;
        }
    }
}

} // namespace
