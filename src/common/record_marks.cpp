#include "common/record_marks.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "common/value_text.h"
#include "common/vocabulary.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// A slot holds a record when its leading number is not 0. A slot without one holds 8 blanks
// (or nothing), told apart without reading a number: most slots of most events are empty.
bool holdsRecord(const QString& record)
{
    static constexpr char16_t kEmptySlot[8] = {u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' '};
    if (record.isEmpty() || (record.size() == 8 && std::memcmp(record.constData(), kEmptySlot, sizeof kEmptySlot) == 0))
        return false;
    return FNC_StrToInt(record) != 0;
}

// The first 8 bytes of a time text, as the judge reads it. Eight ASCII characters (what a
// time holds) are 8 bytes: they are read in place, without a copy into `cut`.
QStringView timeField(const QString& text, QString& cut)
{
    const QStringView head = QStringView(text).left(8);
    if (head.size() == 8 && std::all_of(head.begin(), head.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return head;
    cut = FNC_ByteLeft(text, 8);
    return cut;
}

// Marks cut or padded to their width in bytes; no mark (most lanes break no record) is the
// width's blanks.
QString fitted(const QString& marks, int width)
{
    return marks.isEmpty() ? blankText(width) : FNC_ByteLeft(marks, width);
}

struct Judgement {
    QString marks;
    QString boardMark;
};

// The school level (from schoolKey) and the time as compared are worked out at the first record
// held: most events hold few records, many none.
Judgement judge(const RecordTimeTable& records, int pass, QStringView time, QStringView schoolKey, bool relay)
{
    std::optional<short> schoolLevel;
    std::optional<QString> t;
    Judgement result;
    int hits = 0;
    for (int k = 1; k <= 20; ++k) {
        const QString& record = records[size_t(pass)][size_t(k)];
        if (hits >= 3 || !holdsRecord(record))
            continue;
        const short taisho = swgene::gKirokuTaisho[size_t(k)];
        if (taisho != 0 && !schoolLevel)
            schoolLevel = FNC_TextCode(5, schoolKey.toString());
        if (taisho != 0 && taisho != *schoolLevel)
            continue;
        if (!t)
            t = FNC_TimeTextConv(4, FNC_TimeTextConv(6, time.toString()));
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
    QString goalCut;
    QString intermediateCut;
    const QStringView goalTime = timeField(goal, goalCut);
    const QStringView intermediateTime = timeField(intermediate, intermediateCut);

    Judgement goalJudged;
    if (FNC_StrToInt(goalTime) != 0)
        goalJudged = judge(records, 0, goalTime, QStringView(schoolKeys).left(1), relay);
    QString intermediateJudged;
    if (FNC_StrToInt(intermediateTime) != 0)
        intermediateJudged = judge(records, 1, intermediateTime, QStringView(schoolKeys).right(1), relay).marks;

    goalMarks = fitted(goalJudged.marks, 30);
    intermediateMarks = fitted(intermediateJudged, 30);
    boardMark = fitted(goalJudged.boardMark, 2);
}
