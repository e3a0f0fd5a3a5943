/*
 * Prepares what a heat load works from: the current event in swgene's program-wide arrays, and SQL
 * text for the register and the heat's rows. The SQL is only returned, so the caller has to run it
 * against the meet. Passing one EventSpec to both setCurrentEvent and heatRowSql makes the stored
 * rows belong to the current event. The arrays outlive a test, so clearCurrentEvent has to follow.
 */
#include "heat_fixture.h"

#include "common/swgene.h"

namespace resultstest {

void setCurrentEvent(const EventSpec& spec)
{
    using swgene::gKyogiInfo;
    // Elements not set below stay empty instead of keeping an earlier event's text.
    gKyogiInfo.fill(QString());
    // Event 5 becomes two blanks and a 5, the form the chooser gives.
    gKyogiInfo[1] = QString::number(spec.event).rightJustified(3, QLatin1Char(' '));
    gKyogiInfo[2] = QStringLiteral("1");
    gKyogiInfo[3] = QString::number(spec.distanceCode);
    gKyogiInfo[4] = QString::number(spec.stroke);
    gKyogiInfo[6] = QString::number(spec.heat);
    gKyogiInfo[7] = QString::number(spec.classNo);
    gKyogiInfo[8] = QString::number(spec.lapCount);
    gKyogiInfo[9] = QString::number(spec.laneCount);
    swgene::gSysd.fill(QVariant());
    swgene::gSysd[1] = spec.classesInUse ? 1 : 0;
    swgene::gSysd[2] = 1;
    swgene::gSysd[3] = spec.touchPad;
    swgene::gSysd[7] = 3;
}

void clearCurrentEvent()
{
    swgene::gKyogiInfo.fill(QString());
    swgene::gSysd.fill(QVariant());
    swgene::gKirokuMeisho.fill(QString());
    swgene::gKirokuKana.fill(QString());
    swgene::gKirokuTaisho.fill(0);
}

void setRecordNames()
{
    swgene::gKirokuMeisho.fill(QString());
    swgene::gKirokuKana.fill(QString());
    swgene::gKirokuTaisho.fill(0);
    const struct {
        int slot;
        const char* name;
        const char* kana;
    } names[] = {{1, "日本", "NR"}, {2, "大会", "GR"}, {11, "ク01", "C1"}};
    for (const auto& n : names) {
        swgene::gKirokuMeisho[static_cast<size_t>(n.slot)] = QString::fromUtf8(n.name);
        swgene::gKirokuKana[static_cast<size_t>(n.slot)] = QString::fromUtf8(n.kana);
    }
}

QString registerSql()
{
    return QStringLiteral(
        "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属名称1, 所属名称1カナ, 学校, 学年, 主所属) "
        "VALUES (101, 1, '山田太郎', 'ヤマダタロウ', '東京SC', 'ﾄｳｷｮｳ', '中学校', 2, 1);"
        "INSERT INTO 選手マスター (選手番号, 性別, 氏名, 学校, 学年, 主所属) VALUES (102, 1, '鈴木次郎', '高校', 1, 1);"
        "INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 加盟団体番号, 学校, 性別, 第1泳者, 第2泳者) "
        "VALUES (7, '東京SC-A', 'ﾄｳｷｮｳ', 0, '高校', 1, 101, 102);");
}

QString heatRowSql(const EventSpec& spec, int lane, int entrant, const QString& extraColumns, const QString& extraValues)
{
    // The comma comes with the extra columns, so without them the column list still ends
    // correctly.
    const QString columns = extraColumns.isEmpty() ? QString() : QStringLiteral(", ") + extraColumns;
    const QString values = extraValues.isEmpty() ? QString() : QStringLiteral(", ") + extraValues;
    // Each arg() fills the lowest marker left, so the calls must keep this order.
    return QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号%1) VALUES (%2, %3, %4, %5%6);")
        .arg(columns)
        .arg(spec.event)
        .arg(spec.heat)
        .arg(lane)
        .arg(entrant)
        .arg(values);
}

} // namespace resultstest
