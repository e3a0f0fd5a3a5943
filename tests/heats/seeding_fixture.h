#pragma once
// A meet with three events and their entries for the seeding tests, opened as the
// program's meet, and dumps of the rows seeding writes.

#include "heats/final_seeding.h"
#include "heats/yosen_hangumi.h"
#include "meet_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace heatstest {

// Event 1: 男子 50m 自由形 予選, 19 swimmers (1 to 19) and noise rows; event 2: 男子 200m
// リレー タイム決勝, teams 101 to 103; event 3: 女子 100m 平泳ぎ 予選 without entries.
QString seedingMeetSql();

// `競技番号 組 水路 選手番号 [エントリータイム] クラス番号 [ゴール]` per row, in key order,
// then `event 競技番号 組` per programme row.
QString dumpHeats(const testsupport::MeetDatabase& meet);

// `組/rows seated` of the event ("-" for 組 when the programme holds no such event), the
// rows being the event's rows of `記録マスター` and the seated numbers in order.
QString seatedOf(const testsupport::MeetDatabase& meet, int eventNo);

// Event 1 男子 50m 自由形 予選 in 3 heats; 2 its Ｂ決勝, 3 its 決勝, 5 another event.
// Swimmer n swam 30 + n seconds, except 8 and 9 (tied at 38.00), 16 and 17 (tied at 46.00),
// 20 without a valid result, 21 at "99:99.99" and 22 disqualified.
QString finalsMeetSql();

// The automatic composition of the open meet's event 1 finals over 8 lanes (finalsMeetSql),
// with or without its B final.
heats::FinalSeeding finalSeedingOf(bool bFinal, const QString& laneUse = QStringLiteral("1111111111"));

// Rows of the 決勝 (event 3) before a run: lane 4 holds swimmer 99 with a result, lane 5
// swimmer 2 with one, lane 9 lies above the final's 8 lanes.
QString finalRowsBeforeRunSql();

// `競技番号 組 水路 選手番号 [予選タイム] [引継タイム1] クラス番号 [ゴール]` per row of the
// finals and later events, then `event 競技番号 予決 組 印刷用番号 日付 [時間]` per programme row.
QString dumpFinals(const testsupport::MeetDatabase& meet);

// The golden text of tests/data/heats/<name>.
QString golden(const QString& name);

// While it lives, start lists and entry lists print into PDF files of a temporary folder,
// with a fresh work database of their own.
class PdfPrints {
public:
    PdfPrints();
    ~PdfPrints();
    PdfPrints(const PdfPrints&) = delete;
    PdfPrints& operator=(const PdfPrints&) = delete;

    // The text of every PDF printed so far, in file-name order.
    QString text() const;

private:
    QTemporaryDir dir_;
};

class SeedingMeet : public testing::Test {
public:
    // A run of one event of seedingMeetSql with 8 lanes, minimum 3, "単純", "行わない", no print.
    static heats::SeedingRun runOf(int eventNo);

protected:
    SeedingMeet();
    ~SeedingMeet() override;

    heats::SeedOutcome seed(int eventNo);

    testsupport::MeetDatabase meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
};

} // namespace heatstest
