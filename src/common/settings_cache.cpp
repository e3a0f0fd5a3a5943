/*
 * Copies the open meet's settings into swgene::gSysd in up to three steps: the settings row, the
 * lane boxes and, when asked for, the point options. Each step opens its own snapshot and converts
 * the fields, leaving the rules for record lines, lane strings and the point code to the settings
 * namespace. The steps write straight into the shared array with no staging copy, and gTaishoNo
 * holds the number of the step under way.
 */
#include "common/settings_cache.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/settings_values.h"
#include "common/swgene.h"
#include "platform/dao/database.h"

#include <array>
#include <optional>

namespace {

using swgene::gSysd;

QVariant integerOr(const dao::Recordset& rs, const char* field, int fallback)
{
    return FNC_FieldConv(rs.field(QString::fromUtf8(field)), kFieldInteger, fallback);
}

QVariant fixedText(const dao::Recordset& rs, const char* field, int width)
{
    return FNC_FieldConv(rs.field(QString::fromUtf8(field)), kFieldFixedText, width);
}

// Step 1: the settings row, read where the snapshot opens (its first row).
void loadSettingsRow()
{
    const dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Snapshot);
    // A null stays an empty QVariant instead of turning into false, so readers of element 1 can
    // tell unset from off.
    const QVariant classes = rs.field(QStringLiteral("クラス分け"));
    gSysd[1] = classes.isNull() ? QVariant() : QVariant(classes.toBool());
    struct Setting {
        size_t index;
        const char* field;
        int fallback;
    };
    // Each entry pairs a gSysd index with its column and default; the lane counts, 4 to 6, default
    // to 8 and the others to 1.
    static constexpr Setting switches[] = {
        {2, "選手使用所属", 1}, {3, "タッチ板", 1}, {4, "使用水路予選", 8}, {5, "使用水路タイム決勝", 8},
        {6, "使用水路決勝", 8}, {7, "団体名", 1}, {8, "選手エントリーチェック", 1}, {9, "プール", 1},
        {10, "大会名印刷", 1}, {11, "備考欄", 1}, {12, "プールコンディション", 1}};
    for (const Setting& s : switches)
        gSysd[s.index] = integerOr(rs, s.field, s.fallback);
    gSysd[13] = settings::recordLineSlot(rs.field(QStringLiteral("新記録上段")));
    gSysd[14] = settings::recordLineSlot(rs.field(QStringLiteral("新記録下段")));
    gSysd[15] = integerOr(rs, "学校", 1);
    gSysd[16] = integerOr(rs, "ラップ", 1);
    gSysd[17] = integerOr(rs, "印刷用競技番号", 2);
    gSysd[20] = fixedText(rs, "大会名1", 50);
    gSysd[21] = fixedText(rs, "大会名2", 50);
    gSysd[22] = fixedText(rs, "開催地", 50);
    gSysd[23] = fixedText(rs, "備考", 200);
    gSysd[24] = fixedText(rs, "始期間", 10);
    gSysd[25] = fixedText(rs, "終期間", 10);
    gSysd[30] = integerOr(rs, "組内最少人数", 3);
}

// Step 2: the lane-order and seeding-use strings; the first row of each course counts.
void loadLaneBoxes()
{
    dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("レーンボックス"), dao::RecordsetType::Snapshot);
    // A course without a row stays nullopt, which laneStrings replaces with a default, so both
    // strings keep ten characters.
    std::array<std::optional<settings::LaneBoxRow>, 10> courses;
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant number = rs.field(QStringLiteral("番号"));
        if (number.isNull())
            continue;
        const int course = FNC_FieldConv(number, kFieldInteger, 0).toInt();
        // Numbers outside 1 to 10 have no place in the array and are dropped.
        if (course >= 1 && course <= 10 && !courses[size_t(course - 1)])
            courses[size_t(course - 1)] = settings::LaneBoxRow{rs.field(QStringLiteral("レーンボックス")),
                                                               rs.field(QStringLiteral("班組使用水路"))};
    }
    const settings::LaneStrings strings = settings::laneStrings(courses);
    gSysd[34] = strings.laneOrder;
    gSysd[35] = strings.seedingUse;
}

// Step 3: the point options of the row FLDA = 0, every option 1 without it.
void loadPointOptions()
{
    dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("SWPSYS"), dao::RecordsetType::Snapshot);
    while (!rs.eof() && FNC_FieldConv(rs.field(QStringLiteral("FLDA")), kFieldNullableInt, 0) != QVariant(0))
        rs.moveNext();
    static const char* const options[] = {"FLDB", "FLDC", "FLDD", "FLDE", "FLDF"};
    // FLDB to FLDF land in elements 43 to 47; at eof no row had FLDA = 0.
    for (int i = 0; i < 5; ++i)
        gSysd[size_t(43 + i)] = rs.eof() ? QVariant::fromValue<std::int16_t>(1) : integerOr(rs, options[i], 1);
    // Needs the loop above to have run: elements 43 and 45, say 1 and 2, give "12".
    gSysd[42] = settings::pointSettingsCode(gSysd[43].value<std::int16_t>(), gSysd[45].value<std::int16_t>());
}

} // namespace

void Ｓｙｓｄ取得(short nMode)
{
    DbProcedure proc(QStringLiteral("Ｓｙｓｄ取得"));
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("大会設定データ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("レーンボックスデータ")));
    proc.setDataLine(3, dberr::dataLine(QStringLiteral("ポイント設定データ")));
    proc.run([nMode] {
        // Set before each load so that it matches the data line registered above under the same
        // number.
        swgene::gTaishoNo = 1;
        loadSettingsRow();
        swgene::gTaishoNo = 2;
        loadLaneBoxes();
        // Any other mode leaves elements 42 to 47 as they were.
        if (nMode == 1) {
            swgene::gTaishoNo = 3;
            loadPointOptions();
        }
    });
}
