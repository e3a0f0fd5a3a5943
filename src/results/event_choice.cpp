/*
 * Turns a programme row into a ProgrammeEvent, checks the typed event and heat numbers, and makes
 * the chosen event current. An event is read afresh by its number; its round then decides whether
 * a heat is asked for. setCurrentEvent() writes the shared array swgene::gKyogiInfo and builds the
 * caption partly from what it has just written. It takes lap length and lane counts from
 * swgene::gSysd, which must be filled before the call.
 */
#include "results/event_choice.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_values.h"
#include "common/swgene.h"
#include "common/text_trim.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/sjis/width_conversion.h"
#include "results/lane_model.h"

#include <algorithm>

namespace results {

namespace {

QString fixed(const QVariant& v, int bytes)
{
    return FNC_FieldConv(v, kFieldFixedText, bytes).toString();
}

QString setting(int element)
{
    return FNC_FieldConv(swgene::gSysd[static_cast<size_t>(element)], kFieldValueOrEmpty, 0).toString();
}

// Lanes of the round: preliminaries and swim-offs, timed finals (as their heat sheets show
// them), finals.
QString lanesOfRound(short round)
{
    // Rounds 1 and 6 share one setting and rounds 3 to 5 another, while round 2 is worked out from
    // two. An unknown round gives an empty text, not 0.
    switch (round) {
    case 1:
    case 6:
        return setting(4);
    case 2:
        return QString::number(settings::timedFinalLanes(FNC_StrToInt(setting(4)), FNC_StrToInt(setting(5))));
    case 3:
    case 4:
    case 5:
        return setting(6);
    default:
        return {};
    }
}

} // namespace

ProgrammeEvent programmeEvent(const dao::Recordset& rs)
{
    ProgrammeEvent ev;
    ev.number = FNC_FieldConv(rs.field(QStringLiteral("競技番号")), kFieldInteger, 0).toInt();
    ev.sex = FNC_FieldConv(rs.field(QStringLiteral("性別")), kFieldInteger, 0).toInt();
    ev.classNo = FNC_FieldConv(rs.field(QStringLiteral("クラス番号")), kFieldInteger, 0).toInt();
    ev.heats = FNC_FieldConv(rs.field(QStringLiteral("組")), kFieldInteger, 0).toInt();
    // Kept as stored; setCurrentEvent() turns it into a right-aligned field of 3.
    ev.printNo = rs.field(QStringLiteral("印刷用番号"));
    ev.stroke = fixed(rs.field(QStringLiteral("種目")), 14);
    ev.distance = fixed(rs.field(QStringLiteral("距離")), 5);
    ev.round = fixed(rs.field(QStringLiteral("予決")), 14);
    return ev;
}

std::optional<ProgrammeEvent> storedProgrammeEvent(dao::Database& db, int number)
{
    const auto rs = db.openRecordset(QStringLiteral("SELECT * FROM プログラム WHERE 競技番号 = ?"),
                                     dao::RecordsetType::Snapshot, dao::RecordsetOption::ReadOnly, {number});
    if (rs.eof())
        return std::nullopt;
    return programmeEvent(rs);
}

bool asksForHeat(const ProgrammeEvent& ev)
{
    // The round was padded to 14 bytes when read: 予選 takes 4 and is followed by ten blanks, so
    // without the trim neither comparison could match.
    const QString round = trimHalfWidthBlanks(ev.round);
    return round == QStringLiteral("予選") || round == QStringLiteral("タイム決勝");
}

std::optional<QString> eventRefusal(int eventNumber, bool registered)
{
    // Tested first, so that a missing number is asked for and not reported as unregistered.
    if (eventNumber <= 0)
        return QStringLiteral("競技No.を入力してください。");
    if (!registered)
        return QStringLiteral("指定の競技No.は登録されていません。");
    return std::nullopt;
}

std::optional<QString> heatRefusal(int eventNumber, int heat, int heatCount)
{
    if (eventNumber < 1)
        return QStringLiteral("競技No.を入力してください。");
    // With 5 heats, 1 to 5 pass; with a count of 0 every heat is refused.
    if (heat < 1 || heat > heatCount)
        return QStringLiteral("組数が正しくありません。");
    return std::nullopt;
}

QString setCurrentEvent(const ProgrammeEvent& ev, const QString& heatText, const QString& className)
{
    auto& info = swgene::gKyogiInfo;
    const short distanceCode = FNC_TextCode(4, ev.distance);
    const short strokeCode = FNC_TextCode(2, ev.stroke);
    const short roundCode = FNC_TextCode(1, FNC_ByteLeft(ev.round, 10));
    info[1] = QString::number(ev.number).rightJustified(3, QLatin1Char(' '));
    info[2] = QString::number(ev.sex);
    info[3] = QString::number(distanceCode);
    info[4] = QString::number(strokeCode);
    info[5] = QString::number(roundCode);
    info[6] = heatText;
    info[7] = QString::number(ev.classNo);
    const short lapLength = lapLengthOf(static_cast<short>(FNC_StrToInt(setting(3))));
    const int metres = FNC_StrToInt(ev.distance.left(4));
    // 200 metres at a lap length of 50 give 4. The test for a length above 0 avoids a division by
    // zero and gives 1; a distance shorter than one lap, such as 25 over 50, divides to 0 and is
    // raised to 1.
    info[8] = QString::number(std::max(1, lapLength > 0 ? metres / lapLength : 1));
    info[9] = lanesOfRound(roundCode);
    info[12] = QString::number(ev.heats);
    info[14] = FNC_FieldConv(ev.printNo, kFieldRightAligned, 3).toString();

    const QString two(2, QLatin1Char(' '));
    // info[1] is used again here, so it must be set before the caption is built.
    QString caption = QStringLiteral("競技No.") + info[1] + two + FNC_SeibetsuText(static_cast<short>(ev.sex)) + two
                      + ev.distance.trimmed().rightJustified(5, QLatin1Char(' ')) + two + FNC_ByteMidChar(ev.stroke, 1, 14)
                      + QString(3, QLatin1Char(' ')) + FNC_ByteMidChar(ev.round, 1, 10) + two + className;
    if (asksForHeat(ev))
        caption += QString(4, QLatin1Char(' ')) + sjis::toFullWidth(heatText) + QStringLiteral("組");
    return caption;
}

} // namespace results
