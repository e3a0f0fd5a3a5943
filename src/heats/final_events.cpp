/*
 * Reads programme rows into plain event records and works on those records in memory. A
 * preliminary is picked from the list, findFinals looks up its finals, and checkFinalEvents
 * decides whether the three fit together. staleEvent repeats that check against a programme read
 * later, to tell whether the events still hold. Lookups return pointers into the caller's vector,
 * which must outlive them and stay unchanged while they are used.
 */
#include "heats/final_events.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"

#include <QStringList>

#include <array>

namespace heats {

namespace {

QString fixed(const QVariant& value, int bytes)
{
    return FNC_FieldConv(value, kFieldFixedText, bytes).toString();
}

bool sameEvent(const FinalEvent& a, const FinalEvent& b, bool classDivision)
{
    return a.key(classDivision) == b.key(classDivision);
}

} // namespace

QString FinalEvent::key(bool classDivision) const
{
    // Without class division two blanks take the place of the class number, so events that differ
    // only in class get equal keys.
    return QString::number(sex) + distance + stroke
        + (classDivision ? QString::number(classNo) : QStringLiteral("  "));
}

namespace {

// The column positions follow the SELECT list in readEvents; a change to one needs the same change
// in the other. The stroke and round codes are derived from the texts just read, not from columns
// of their own.
FinalEvent finalEventOf(const dao::RowReader& row)
{
    FinalEvent e;
    e.number = row.value(0).toInt();
    e.sex = FNC_FieldConv(row.value(1), kFieldInteger, 0).toInt();
    e.distance = fixed(row.value(2), 5);
    e.stroke = fixed(row.value(3), 14);
    e.round = fixed(row.value(4), 14);
    e.classNo = FNC_FieldConv(row.value(5), kFieldInteger, 0).toInt();
    e.date = fixed(row.value(6), 10);
    e.printedNo = FNC_FieldConv(row.value(7), kFieldInteger, 0).toInt();
    e.strokeCode = FNC_TextCode(2, e.stroke);
    e.roundCode = FNC_TextCode(1, e.round);
    return e;
}

// The condition is pasted into the statement, so it must bring its own leading blank; the values
// themselves are bound through params in the order of the question marks.
std::vector<FinalEvent> readEvents(dao::Database& db, const QString& where, const QVariantList& params)
{
    dao::RowReader rows = db.readRows(
        QStringLiteral("SELECT 競技番号, 性別, 距離, 種目, 予決, クラス番号, 日付, 印刷用番号 FROM プログラム%1 ORDER BY 競技番号")
            .arg(where),
        params);
    std::vector<FinalEvent> events;
    while (rows.next())
        events.push_back(finalEventOf(rows));
    return events;
}

} // namespace

std::vector<FinalEvent> readFinalProgramme(dao::Database& db)
{
    return readEvents(db, QString(), {});
}

std::vector<FinalEvent> readFinalEvents(dao::Database& db, const std::vector<int>& numbers)
{
    QStringList marks;
    QVariantList values;
    for (const int number : numbers) {
        if (number <= 0)
            continue;
        marks << QStringLiteral("?");
        values << number;
    }
    // With no number left the condition would be an empty IN list, so the query is skipped and an
    // empty result returned.
    if (values.isEmpty())
        return {};
    return readEvents(db, QStringLiteral(" WHERE 競技番号 IN (%1)").arg(marks.join(QLatin1Char(','))), values);
}

const FinalEvent* findEvent(const std::vector<FinalEvent>& programme, int number)
{
    for (const FinalEvent& e : programme) {
        if (e.number == number)
            return &e;
    }
    return nullptr;
}

// The distance is tested first, so an event that is both 300 m and mixed gives -1.
int eventLookupCode(const FinalEvent& event)
{
    if (event.distance.trimmed() == QStringLiteral("300m"))
        return -1;
    if (event.sex == 3)
        return -2;
    return event.roundCode;
}

const FinalEvent* findFinalOf(const std::vector<FinalEvent>& programme, const FinalEvent& preliminary,
                              const QString& round, bool classDivision)
{
    const QString stroke = preliminary.stroke.trimmed();
    // The first match wins, so the lowest number depends on the programme being in event-number
    // order, as readEvents delivers it. The round is compared from its start: "決勝" does not match
    // "Ａ決勝" or "Ｂ決勝", whose first character differs.
    for (const FinalEvent& e : programme) {
        if (e.sex == preliminary.sex && e.stroke.startsWith(stroke) && e.distance == preliminary.distance
            && e.round.startsWith(round) && (!classDivision || e.classNo == preliminary.classNo))
            return &e;
    }
    return nullptr;
}

FinalsOfPreliminary findFinals(const std::vector<FinalEvent>& programme, const FinalEvent& preliminary,
                               bool classDivision)
{
    FinalsOfPreliminary found;
    found.bFinal = findFinalOf(programme, preliminary, QStringLiteral("Ｂ決勝"), classDivision);
    const FinalEvent* aFinal = findFinalOf(programme, preliminary, QStringLiteral("Ａ決勝"), classDivision);
    const FinalEvent* final = findFinalOf(programme, preliminary, QStringLiteral("決勝"), classDivision);
    found.aFinal = final ? final : aFinal;
    // When both kinds exist the caller learns the number of the one passed over; otherwise
    // alsoAFinal stays 0.
    if (final && aFinal)
        found.alsoAFinal = aFinal->number;
    return found;
}

// Boxes are checked in the order preliminary, B final, A final, and only the first failure is
// returned. Number 0 means no event: it is accepted for the B final but refused for the other two.
std::optional<EventCheckFailure> checkFinalEvents(const FinalEvent& preliminary, const FinalEvent& bFinal,
                                                  const FinalEvent& aFinal, bool classDivision)
{
    const QString set = QStringLiteral("設定を行って下さい。");
    const QString round = QStringLiteral("予決が不合理です。");
    const QString differs = QStringLiteral("種目が一致していません。");
    if (preliminary.number == 0)
        return EventCheckFailure{set, 1};
    if (preliminary.roundCode != kRoundPreliminary)
        return EventCheckFailure{round, 1};
    if (bFinal.number != 0 && !sameEvent(bFinal, preliminary, classDivision))
        return EventCheckFailure{differs, 2};
    if (bFinal.number != 0 && bFinal.roundCode != kRoundBFinal)
        return EventCheckFailure{round, 2};
    // A missing A final is left to the next test, so that it gets the message asking for a setting
    // and not the one about differing events.
    if (aFinal.number != 0 && !sameEvent(aFinal, preliminary, classDivision))
        return EventCheckFailure{differs, 3};
    if (aFinal.number == 0)
        return EventCheckFailure{set, 3};
    if (aFinal.roundCode != kRoundAFinal && aFinal.roundCode != kRoundFinal)
        return EventCheckFailure{round, 3};
    return std::nullopt;
}

SwimOffEvent swimOffEventOf(const FinalEvent& preliminary, bool classDivision)
{
    SwimOffEvent e;
    e.printedNo = preliminary.printedNo;
    e.sex = preliminary.sex;
    e.stroke = preliminary.stroke;
    e.distance = preliminary.distance;
    // Without class division the swim-off gets class 0, whatever class the preliminary carries.
    e.classNo = classDivision ? preliminary.classNo : 0;
    e.date = preliminary.date;
    return e;
}

std::optional<FinalEvent> preliminaryIn(const std::vector<FinalEvent>& programme, const FinalEvent& preliminary)
{
    const FinalEvent* stored = findEvent(programme, preliminary.number);
    if (!stored)
        return std::nullopt;
    // Works on a copy, so the programme keeps its own class. Since the class comes from the
    // argument, the key comparison in staleEvent can differ only by sex, distance or stroke.
    FinalEvent now = *stored;
    now.classNo = preliminary.classNo;
    return now;
}

std::optional<StaleEvent> staleEvent(const std::vector<FinalEvent>& programme, const FinalEvent& preliminary,
                                     int bFinal, int aFinal, bool classDivision)
{
    const std::optional<FinalEvent> now = preliminaryIn(programme, preliminary);
    if (!now)
        return StaleEvent{preliminary.number, true};
    if (now->key(classDivision) != preliminary.key(classDivision))
        return StaleEvent{preliminary.number, false};
    // Indexed by the box number of a check failure, 1 to 3; element 0 is only a filler. If B final
    // 12 now has another round, the failure names box 2 and the event reported is 12.
    const std::array<int, 4> numbers{0, preliminary.number, bFinal, aFinal};
    // This must come before the lambda below, which dereferences the result of findEvent without
    // testing it.
    for (const int number : {bFinal, aFinal}) {
        if (number > 0 && !findEvent(programme, number))
            return StaleEvent{number, true};
    }
    // A number of 0 becomes an empty event, which checkFinalEvents reads as no event.
    const auto stored = [&](int number) { return number > 0 ? *findEvent(programme, number) : FinalEvent{}; };
    if (const auto failure = checkFinalEvents(*now, stored(bFinal), stored(aFinal), classDivision))
        return StaleEvent{numbers[static_cast<size_t>(failure->box)], false};
    return std::nullopt;
}

} // namespace heats
