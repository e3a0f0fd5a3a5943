/*
 * Turns records of 新記録 into the numbered rows of one printed list. listRows queries stroke by
 * stroke, passes each record to recordRow or standardTimeRow depending on choice.standardTimes,
 * and adds the separators. A row maps column numbers to values, and its own number is the count of
 * rows so far plus one, so separators take numbers too.
 */
#include "print/record_list_rows.h"

#include "common/byte_text.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "reports/work_table.h"

#include <algorithm>

namespace print::records {

using reports::WorkRow;

namespace {

// This order is the print order, and each text is matched against 種目 in the queries, so a record
// with another stroke text is not listed.
const QStringList kStrokes{QStringLiteral("自由形"), QStringLiteral("背泳ぎ"), QStringLiteral("平泳ぎ"),
                           QStringLiteral("バタフライ"), QStringLiteral("個人メドレー"), QStringLiteral("リレー"),
                           QStringLiteral("メドレーリレー")};

// Blank stays empty; anything else is padded to `bytes`, or cut to `widest` (by default the
// same width).
QString fixedOrEmpty(const reports::SourceRow& record, const QString& name, int bytes, int widest = 0)
{
    const QString text = record.text(name);
    // With 22 and 30 the limit is 30; with 12 and the default 0, std::max raises the limit to 12.
    return text.trimmed().isEmpty() ? QString() : byteLeftWithin(text, bytes, std::max(bytes, widest));
}

QString sexWord(int sex) { return sex == 1 ? QStringLiteral("男子") : QStringLiteral("女子"); }

QString timeText(const reports::SourceRow& record) { return FNC_TimeTextConv(5, record.text(QStringLiteral("記録"))); }

} // namespace

WorkRow recordRow(int number, const reports::SourceRow& record, const ListChoice& choice)
{
    const QString date = record.text(QStringLiteral("日付"));
    return {{1, number},
            {2, record.text(QStringLiteral("種目"))},
            {3, record.text(QStringLiteral("距離"))},
            {4, timeText(record)},
            {5, fixedOrEmpty(record, QStringLiteral("記録保持者"), 22, 30)}, // whole, as its box took it
            {6, fixedOrEmpty(record, QStringLiteral("所属"), 12)},
            {7, fixedOrEmpty(record, QStringLiteral("会場"), 18)},
            {8, date.trimmed().isEmpty() ? QStringLiteral("    /  /  ") : date},
            {9, sexWord(choice.sex)},
            {10, choice.categoryName},
            {11, choice.recordName + QStringLiteral("記録一覧")},
            {12, choice.printTime}};
}

// Sex, category and print time sit in columns 5 to 7 here but in 9, 10 and 12 of a record row, so
// the column numbers of one layout do not hold for the other.
WorkRow standardTimeRow(int number, const reports::SourceRow& record, const ListChoice& choice)
{
    return {{1, number},
            {2, record.text(QStringLiteral("種目"))},
            {3, record.text(QStringLiteral("距離"))},
            {4, timeText(record)},
            {5, sexWord(choice.sex)},
            {6, choice.categoryName},
            {7, choice.printTime}};
}

std::vector<WorkRow> listRows(const ListChoice& choice)
{
    const QString sql = choice.standardTimes
                          ? QStringLiteral("SELECT * FROM 新記録 WHERE 性別 = ? AND 記録区分番号 = ? AND 種目 = ? ORDER BY 距離")
                          : QStringLiteral("SELECT * FROM 新記録 WHERE 性別 = ? AND 記録区分番号 = ? AND 種目 = ? "
                                           "AND 記録名称番号 = ? ORDER BY 距離");
    std::vector<WorkRow> rows;
    for (int s = 0; s < kStrokes.size(); ++s) {
        // Values bind by position and must follow the order of the question marks. Category 3 asks
        // for 記録区分番号 3 in a record list and 103 in a standard-time list.
        QVariantList params{choice.sex, choice.standardTimes ? 100 + choice.category : choice.category, kStrokes[s]};
        if (!choice.standardTimes)
            params << choice.nameNo;
        for (const auto& record : reports::readMeetRows(sql, params)) {
            const int number = static_cast<int>(rows.size()) + 1;
            rows.push_back(choice.standardTimes ? standardTimeRow(number, record, choice)
                                                : recordRow(number, record, choice));
        }
        // A separator follows each stroke but the medley relay, once there are rows before it.
        const bool due = s + 1 < kStrokes.size() && !rows.empty() && !rows.back().at(2).toString().isEmpty();
        // The test on column 2 keeps separators from doubling: after two 自由形 rows comes separator
        // 3; 背泳ぎ without records then finds that blank row last and adds nothing, and the first
        // 平泳ぎ row gets number 4.
        if (due) {
            WorkRow separator{{1, static_cast<int>(rows.size()) + 1}};
            for (int column = 2; column <= 10; ++column)
                separator[column] = QString();
            rows.push_back(separator);
        }
    }
    return rows;
}

} // namespace print::records
