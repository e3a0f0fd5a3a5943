/*
 * Turns an event into a parameterised query, and the query's rows into lines whose cells are
 * already cut and padded for the sheet. readDeckLines takes the query from deckQuery, opens it and
 * the settings table, and makes one DeckLine per row. Relays and individual events branch in both
 * functions, as they read different tables and fill different cells. The position being worked on
 * is kept in the shared swgene::gTaishoNo, so it still stands there when a database error leaves
 * the function.
 */
#include "print/deck_sheet_entries.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/sjis/width_conversion.h"

namespace print {

namespace {

QString fixed(const QVariant& value, int width) { return FNC_FieldConv(value, kFieldFixedText, width).toString(); }
int number(const QVariant& value) { return FNC_FieldConv(value, kFieldInteger, 0).toInt(); }

} // namespace

bool isRelayStroke(const QString& stroke)
{
    return stroke == QStringLiteral("リレー") || stroke == QStringLiteral("メドレーリレー");
}

QString deckSchoolCell(short schoolSetting, const QVariant& school, const QVariant& grade)
{
    const int year = number(grade);
    // In Shift-JIS a full-width digit takes two bytes, so two bytes of school and the grade 3 as
    // "３" fill the four-byte cell.
    const QString yearText = sjis::toFullWidth(QString::number(year));
    if (schoolSetting == 1 || schoolSetting == 3) {
        if (FNC_FieldConv(school, kFieldIsBlank, 0).toBool())
            return QString(4, u' ');
        return FNC_ByteLeft(school.toString(), 2) + (year != 0 ? yearText : QString());
    }
    // Grade 3 gives "３年", again four bytes; grade 0 counts as no grade and falls through to
    // blanks.
    if (schoolSetting == 2 && year != 0)
        return yearText + QStringLiteral("年");
    return QString(4, u' ');
}

DeckQuery deckQuery(const DeckEvent& event)
{
    const bool relay = isRelayStroke(event.stroke);
    const QString table = relay ? QStringLiteral("チームマスター") : QStringLiteral("エントリー");
    DeckQuery q;
    // The LEFT JOIN keeps an entry whose swimmer has no master row. Its number comes from the
    // entry as 番号, because the joined 選手番号 would then be null.
    q.sql = relay ? QStringLiteral("SELECT * FROM チームマスター WHERE TRIM(種目) = ? AND TRIM(距離) = ?")
                  : QStringLiteral("SELECT エントリー.選手番号 AS 番号, 選手マスター.* FROM エントリー LEFT JOIN 選手マスター "
                                   "ON 選手マスター.選手番号 = エントリー.選手番号 WHERE エントリー.不参加 = 0 "
                                   "AND TRIM(エントリー.種目) = ? AND TRIM(エントリー.距離) = ?");
    // Values are bound by position, so every condition added below must append its "?" and its
    // parameter in the same order.
    q.params = {event.stroke.trimmed(), event.distance.trimmed()};
    if (event.sex != 3) {
        q.sql += QStringLiteral(" AND %1.性別 = ?").arg(table);
        q.params << event.sex;
    }
    const bool merged = !relay && !event.mergedClasses.empty();
    if (event.classDivision) {
        if (merged) {
            QStringList marks;
            for (int classNo : event.mergedClasses) {
                marks << QStringLiteral("?");
                q.params << classNo;
            }
            // Merged classes 3 and 5 give IN (?,?) with 3 and 5 appended to the parameters.
            q.sql += QStringLiteral(" AND エントリー.クラス番号 IN (%1)").arg(marks.join(u','));
        } else {
            q.sql += QStringLiteral(" AND %1.クラス番号 = ?").arg(table);
            q.params << event.classNo;
        }
    }
    // The team or swimmer number comes last to fix the order of equal times.
    if (relay)
        q.sql += QStringLiteral(" ORDER BY チームマスター.エントリータイム, チームマスター.チーム番号");
    else if (merged && event.classDivision && event.classesInTurn)
        q.sql += QStringLiteral(" ORDER BY エントリー.クラス番号, エントリー.エントリータイム, エントリー.選手番号");
    else
        q.sql += QStringLiteral(" ORDER BY エントリー.エントリータイム, エントリー.選手番号");
    return q;
}

std::vector<DeckLine> readDeckLines(const DeckEvent& event)
{
    short& step = swgene::gTaishoNo;
    const bool relay = isRelayStroke(event.stroke);
    step = 1;
    const DeckQuery q = deckQuery(event);
    dao::Recordset rs = swgene::gDB->openRecordset(q.sql, dao::RecordsetType::Snapshot, 0, q.params);
    step = 2;
    const dao::Recordset settings = swgene::gDB->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Snapshot);
    const short schoolSetting = static_cast<short>(number(settings.field(QStringLiteral("学校"))));
    std::vector<DeckLine> lines;
    for (step = 1; !rs.eof(); rs.moveNext()) {
        if (relay) {
            lines.push_back({FNC_BytePadLeft(QString::number(number(rs.field(QStringLiteral("チーム番号")))), 4),
                             fixed(rs.field(QStringLiteral("チーム名")), 20), QString(),
                             fixed(rs.field(QStringLiteral("学校")), 4)});
            continue;
        }
        step = 2;
        // The affiliation is worked out from the settings, hence step 2 just for this call.
        const QString affiliation = FNC_SenshuShozokuGet(settings, rs);
        step = 1;
        lines.push_back({FNC_BytePadLeft(QString::number(number(rs.field(QStringLiteral("番号")))), 5),
                         byteLeftWithin(rs.field(QStringLiteral("氏名")).toString(), 16, kSwimmerNameBytes), affiliation,
                         deckSchoolCell(schoolSetting, rs.field(QStringLiteral("学校")), rs.field(QStringLiteral("学年")))});
    }
    return lines;
}

} // namespace print
