/*
 * Gathers the swimmers and teams that an event's seats refer to and converts their fields into
 * finished item texts. Each read function runs a query restricted to the event and returns a map
 * keyed by number, in which composeLine then looks up each seat. A number absent from the master
 * tables simply has no entry. The two functions are independent of each other.
 */
#include "exchange/jpn_results_people.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/text_trim.h"
#include "exchange/jpn_results_codes.h"
#include "platform/dao/database.h"

namespace exchange {

namespace {

QString fixedText(const QVariant& value, int bytes)
{
    return FNC_FieldConv(value, kFieldFixedText, bytes).toString();
}

// blankReads is the number a blank field counts as: a blank sex becomes "1", a blank grade "0".
QString numberText(const QVariant& value, int blankReads)
{
    return QString::number(FNC_FieldConv(value, kFieldInteger, blankReads).toInt());
}

// Only the first 4 bytes, two full-width characters, decide the code, so "高校" gives 3.
QString schoolCodeText(const QVariant& school)
{
    return QString::number(FNC_ResultsCodeGet(kCodeSchool, fixedText(school, 4)));
}

} // namespace

std::map<int, ResultsSwimmer> readEventSwimmers(dao::Database& db, int eventNo)
{
    // Opened once ahead of the loop, as the affiliation of each swimmer is worked out with the
    // same meet settings.
    auto settings = db.openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Snapshot);
    // UNION merges the seat's own number and the four legs without duplicates, and each of its
    // five parts needs its own eventNo. For a relay the first part yields team numbers, so a
    // swimmer who shares such a number may be in the map too; composeLine looks up relay swimmers
    // by leg only.
    auto rs = db.openRecordset(
        QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 IN ("
                       "SELECT 選手番号 FROM 記録マスター WHERE 競技番号 = ? UNION "
                       "SELECT 第1泳者 FROM 記録マスター WHERE 競技番号 = ? UNION "
                       "SELECT 第2泳者 FROM 記録マスター WHERE 競技番号 = ? UNION "
                       "SELECT 第3泳者 FROM 記録マスター WHERE 競技番号 = ? UNION "
                       "SELECT 第4泳者 FROM 記録マスター WHERE 競技番号 = ?)"),
        dao::RecordsetType::Snapshot, 0, {eventNo, eventNo, eventNo, eventNo, eventNo});
    std::map<int, ResultsSwimmer> swimmers;
    for (; !rs.eof(); rs.moveNext()) {
        ResultsSwimmer s;
        s.newCode = fixedText(rs.field(QStringLiteral("新日水連コード")), 7);
        s.sex = numberText(rs.field(QStringLiteral("性別")), 1);
        s.name = trimHalfWidthBlanks(fixedText(rs.field(QStringLiteral("氏名")), 16));
        s.birthDate = fixedText(rs.field(QStringLiteral("生年月日")), 10);
        s.affiliation = trimHalfWidthBlanks(FNC_SenshuShozokuGet(settings, rs));
        s.schoolCode = schoolCodeText(rs.field(QStringLiteral("学校")));
        s.grade = numberText(rs.field(QStringLiteral("学年")), 0);
        s.oldCode = fixedText(rs.field(QStringLiteral("日水連コード")), 5);
        swimmers.emplace(rs.field(QStringLiteral("選手番号")).toInt(), s);
    }
    return swimmers;
}

std::map<int, ResultsTeam> readEventTeams(dao::Database& db, int eventNo)
{
    // The LEFT JOIN keeps teams whose affiliation number has no match. 所属あり is then null, which
    // tells a missing affiliation from one with a blank name.
    auto rs = db.openRecordset(
        QStringLiteral("SELECT t.チーム番号, t.チーム名, t.学校, t.加盟団体番号, a.所属番号 AS 所属あり, a.所属名 "
                       "FROM チームマスター t LEFT JOIN 所属 a ON a.所属番号 = t.所属番号 "
                       "WHERE t.チーム番号 IN (SELECT 選手番号 FROM 記録マスター WHERE 競技番号 = ?)"),
        dao::RecordsetType::Snapshot, 0, {eventNo});
    std::map<int, ResultsTeam> teams;
    for (; !rs.eof(); rs.moveNext()) {
        ResultsTeam t;
        t.name = trimHalfWidthBlanks(fixedText(rs.field(QStringLiteral("チーム名")), 20));
        if (!rs.field(QStringLiteral("所属あり")).isNull())
            t.affiliation = trimHalfWidthBlanks(fixedText(rs.field(QStringLiteral("所属名")), 20));
        t.schoolCode = schoolCodeText(rs.field(QStringLiteral("学校")));
        const QVariant body = rs.field(QStringLiteral("加盟団体番号"));
        // A missing number becomes five blanks, so the item keeps its width.
        t.bodyNumber = body.isNull() ? QString(5, u' ') : FNC_ByteMid(body.toString(), 1, 5);
        teams.emplace(rs.field(QStringLiteral("チーム番号")).toInt(), t);
    }
    return teams;
}

} // namespace exchange
