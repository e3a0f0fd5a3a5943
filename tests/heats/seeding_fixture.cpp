#include "seeding_fixture.h"

#include <QFile>

namespace heatstest {

QString seedingMeetSql()
{
    QString sql = QStringLiteral(
        "INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
        "(1, 1, 1, '自由形', '  50m', '予選', 0, 0), (2, 2, 1, 'リレー', ' 200m', 'タイム決勝', 0, 0), "
        "(3, 3, 2, '平泳ぎ', ' 100m', '予選', 0, 0);\n");
    // Times 21.00 to 39.00 by number, with three stored in special forms.
    for (int n = 1; n <= 19; ++n) {
        QString time = QStringLiteral("   %1.00").arg(20 + n);
        if (n == 5)
            time = QStringLiteral("99:99.99");
        if (n == 7)
            time = QStringLiteral("   27.0#");
        if (n == 9)
            time = QStringLiteral("   29.0&");
        sql += QStringLiteral("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム) "
                              "VALUES ('自由形', '  50m', 0, %1, 1, '%2');\n").arg(n).arg(time);
    }
    // Withdrawn, without a number, another sex, another distance: none of them is seeded.
    sql += QStringLiteral(
        "INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) VALUES "
        "('自由形', '  50m', 0, 20, 1, '   10.00', -1), ('自由形', '  50m', 0, 0, 1, '   10.00', 0), "
        "('自由形', '  50m', 0, 21, 2, '   10.00', 0), ('自由形', ' 100m', 0, 22, 1, '   10.00', 0);\n"
        "INSERT INTO チームマスター (チーム番号, チーム名, 種目, 距離, 性別, クラス番号, エントリータイム) VALUES "
        "(101, 'Ａ', 'リレー', ' 200m', 1, 0, ' 1:50.00'), (102, 'Ｂ', 'リレー', ' 200m', 1, 0, ' 1:45.00'), "
        "(103, 'Ｃ', 'リレー', ' 200m', 1, 0, '99:99.99');\n");
    return sql;
}

QString dumpHeats(const testsupport::MeetDatabase& meet)
{
    const QString rows = meet.value(QStringLiteral(
        "SELECT group_concat(line, char(10)) FROM (SELECT 競技番号 || ' ' || 組 || ' ' || 水路 || ' ' || 選手番号 "
        "|| ' [' || エントリータイム || '] ' || クラス番号 || ' [' || ゴール || ']' AS line "
        "FROM 記録マスター ORDER BY 競技番号, 組, 水路)")).toString();
    const QString events = meet.value(QStringLiteral(
        "SELECT group_concat(line, char(10)) FROM (SELECT 'event ' || 競技番号 || ' ' || 組 AS line "
        "FROM プログラム ORDER BY 競技番号)")).toString();
    return rows + QLatin1Char('\n') + events + QLatin1Char('\n');
}

QString golden(const QString& name)
{
    QFile file(QStringLiteral(ZU_TEST_DATA_DIR "/heats/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("missing golden file ") + name;
    return QString::fromUtf8(file.readAll());
}

SeedingMeet::SeedingMeet()
    : meet_(seedingMeetSql())
    , opened_(std::make_unique<testsupport::OpenedMeet>(meet_.path()))
{
}

SeedingMeet::~SeedingMeet() = default;

heats::SeedingRun SeedingMeet::runOf(int eventNo)
{
    heats::SeedingRun run;
    run.title = QStringLiteral("title");
    run.event = {eventNo, eventNo == 3 ? 2 : 1, eventNo == 1 ? 2 : eventNo == 2 ? 4 : 3,
                 eventNo == 1 ? 1 : eventNo == 2 ? 6 : 3, 0};
    run.lanes = {8, QStringLiteral("1111111111"), 3, false};
    run.choices.printStartList = false;
    return run;
}

heats::SeedOutcome SeedingMeet::seed(int eventNo)
{
    return heats::SUB_YosenHangumi(runOf(eventNo));
}

} // namespace heatstest
