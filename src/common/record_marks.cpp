#include "common/record_marks.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "common/vocabulary.h"

#include <optional>

namespace {

struct Judgement {
    QString marks;
    QString boardMark;
};

// The school level (from schoolKey) and the time as compared are worked out at the first record
// held: most events hold few records, many none.
Judgement judge(const RecordTimeTable& records, int pass, const QString& time, QStringView schoolKey, bool relay)
{
    std::optional<short> schoolLevel;
    std::optional<QString> t;
    Judgement result;
    int hits = 0;
    for (int k = 1; k <= 20; ++k) {
        const QString& record = records[size_t(pass)][size_t(k)];
        if (hits >= 3 || FNC_StrToInt(record) == 0)
            continue;
        const short taisho = swgene::gKirokuTaisho[size_t(k)];
        if (taisho != 0 && !schoolLevel)
            schoolLevel = FNC_TextCode(5, schoolKey.toString());
        if (taisho != 0 && taisho != *schoolLevel)
            continue;
        if (!t)
            t = FNC_TimeTextConv(4, FNC_TimeTextConv(6, time));
        const QString r = FNC_TimeTextConv(6, record);
        const int order = QString::compare(*t, r, Qt::CaseSensitive);
        if (order > 0)
            continue;
        const bool equalled = order == 0;
        const QString& name = swgene::gKirokuMeisho[size_t(k)];
        const bool meetRecordOfRelayLeg = relay && pass == 1 && name.contains(QStringLiteral("大会"));
        if (!meetRecordOfRelayLeg) {
            const QString word = equalled ? QStringLiteral("ﾀｲ") : QStringLiteral("新");
            const QString classMark = k <= 10 ? QStringLiteral(" ") : QStringLiteral("*");
            result.marks += FNC_ByteLeft(name + word + classMark, 10);
        }
        if (pass == 0 && hits == 0) {
            const QString& kana = swgene::gKirokuKana[size_t(k)];
            result.boardMark = equalled ? kana.left(1) + QLatin1Char('T') : kana;
        }
        ++hits;
    }
    return result;
}

} // namespace

void SUB_ShinkirokuHantei(const QString& goal, const QString& intermediate, QString& goalMarks,
                          QString& intermediateMarks, QString& boardMark, const QString& schoolKeys,
                          const RecordTimeTable& records, short stroke)
{
    const bool relay = stroke == 6 || stroke == 7;
    const QString goalTime = FNC_ByteLeft(goal, 8);
    const QString intermediateTime = FNC_ByteLeft(intermediate, 8);

    goalMarks.clear();
    boardMark.clear();
    if (FNC_StrToInt(goalTime) != 0) {
        const Judgement j = judge(records, 0, goalTime, QStringView(schoolKeys).left(1), relay);
        goalMarks = j.marks;
        boardMark = j.boardMark;
    }
    intermediateMarks.clear();
    if (FNC_StrToInt(intermediateTime) != 0)
        intermediateMarks = judge(records, 1, intermediateTime, QStringView(schoolKeys).right(1), relay).marks;

    goalMarks = FNC_ByteLeft(goalMarks, 30);
    intermediateMarks = FNC_ByteLeft(intermediateMarks, 30);
    boardMark = FNC_ByteLeft(boardMark, 2);
}
