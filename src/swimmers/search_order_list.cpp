/*
 * Fills the work table 検索順一覧 with one fifteen-column row per swimmer of a result list.
 * writeSearchOrderTable first collects the listed swimmers from the meet database into a hash,
 * then empties and refills the table of the print database in one transaction, handing the
 * swimmers to SearchOrderRows::row in list order. That object remembers the group key of the row
 * before, so rows must be asked for in list order, and a new list needs a new object.
 */
#include "swimmers/search_order_list.h"

#include "common/byte_text.h"
#include "common/register_batches.h"
#include "common/settings_getters.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/dao/workspace.h"
#include "platform/sjis/width_conversion.h"
#include "swimmers/swimmer_search.h"

#include <QHash>
#include <QSet>

#include <limits>

namespace swimmers {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// A field the map does not hold and a field stored as null both read as an empty text.
QString text(const ListedSwimmer& s, const char* name)
{
    const QVariant v = s.fields.value(QString::fromUtf8(name));
    return v.isNull() ? QString() : v.toString();
}

QString cut(const QString& value, int bytes) { return FNC_ByteLeft(value, bytes); }

// The searched value V: the field cut or padded to its width, "未入力" when blank.
QString searched(const QString& value, int bytes)
{
    // The blank test runs on the cut text. trimmed() also strips the full-width blank, so a field
    // holding only such blanks counts as not entered.
    const QString v = cut(value, bytes);
    return v.trimmed().isEmpty() ? u8("未入力") : v;
}

// Indexed by the search item, which starts at 1; entry 0 only fills the gap, and row() clamps the
// item to 1 to 9 before it looks here.
const char* const kHeadings[] = {"", "氏名 (漢字)", "氏名 (読み仮名)", "生年月日", "所属名（漢字）",
                                 "所属名 (読み仮名)", "加  盟 - 登録団体", "団体番号", "検索コード", "管理番号"};

} // namespace

// The member body function is called for item 6 and the organisation function for item 7. Each
// must be set for its item, since calling an empty std::function throws.
SearchOrderRows::SearchOrderRows(int item, const QString& itemText, const QString& pattern, int choice,
                                 const QString& printTime, ListNames names)
    : item_(item), itemText_(itemText), pattern_(pattern), choice_(choice), printTime_(printTime),
      names_(std::move(names))
{
}

QVariantList SearchOrderRows::row(const ListedSwimmer& s)
{
    const QVariant rawMain = s.fields.value(QStringLiteral("主所属"));
    // A null main affiliation counts as 1, so the first affiliation is printed whatever the choice
    // is.
    const int main = rawMain.isNull() ? 1 : rawMain.toInt();
    // Main affiliation 4 with choice 2 gives 2, hence the fields 所属名称2 and 所属名称2カナ; a result of 0
    // leaves both texts empty.
    const int printed = printedAffiliation(main, choice_);
    const QString affiliation = printed > 0 ? text(s, QStringLiteral("所属名称%1").arg(printed).toUtf8().constData()) : QString();
    const QString affiliationKana =
        printed > 0 ? text(s, QStringLiteral("所属名称%1カナ").arg(printed).toUtf8().constData()) : QString();
    QString school = FNC_ByteLeft(text(s, "学校"), 4).trimmed();
    const QVariant grade = s.fields.value(QStringLiteral("学年"));
    // toInt() would turn a null grade into 0, so the short form is fetched only when a school and
    // a grade are both stored.
    const QString schoolShort = !school.isEmpty() && !grade.isNull() ? FNC_GakkoRyakuGet(school, static_cast<short>(grade.toInt())) : QString();
    const int sex = s.fields.value(QStringLiteral("性別")).toInt();

    QString key, group1, group2;
    int width1 = 2, width2 = 2;
    // Tells whether the key opens a new group and remembers it in the same step. The first row is
    // compared with an empty key, so a non-empty key opens a group there.
    const auto changed = [&](const QString& k) {
        if (k == previousKey_)
            return false;
        previousKey_ = k;
        return true;
    };
    switch (item_) {
    case kByName: {
        // The group is the first character of the name: 田村 directly after 田中 has the same key 田
        // and leaves group1 blank.
        const QString v = searched(text(s, "氏名"), 30);
        key = v.left(1);
        group1 = changed(key) ? key : QString();
        width1 = 4;
        break;
    }
    case kByKana: {
        const QString v = searched(text(s, "カナ"), 30);
        // Half-width kana take one byte each in Shift-JIS, so one byte is the first kana; it is
        // widened for the heading only. group2 is filled on every row.
        key = FNC_ByteLeft(v, 1);
        group1 = changed(key) ? sjis::toFullWidth(key) : QString();
        width1 = 4;
        group2 = FNC_ByteLeft(v, 20);
        width2 = 16;
        break;
    }
    case kByBirthDate:
        key = searched(text(s, "生年月日"), 10);
        // Called only to keep the remembered key current; the date itself is shown on every row,
        // as the two code items below do with theirs.
        changed(key);
        group1 = sjis::toFullWidth(key);
        width1 = 20;
        break;
    case kByAffiliation:
        key = searched(affiliation, 16);
        group1 = changed(key) ? key : QString();
        width1 = 16;
        break;
    case kByAffiliationKana: {
        const QString v = searched(affiliationKana, 16);
        key = FNC_ByteLeft(v, 1);
        group1 = changed(key) ? sjis::toFullWidth(key) : QString();
        width1 = 4;
        group2 = FNC_ByteLeft(v, 12);
        width2 = 16;
        break;
    }
    case kByFederationPrefix: {
        const QString v = searched(text(s, "日水連コード"), 12);
        key = FNC_ByteLeft(v, 5);
        // The two parts of the key are compared separately. After 12345, the code 12678 keeps the
        // body 12 and shows only 678, while 13345 shows both parts, because a new body also brings
        // back its unchanged 345.
        const bool bodyChanged = v.left(2) != previousKey_.left(2);
        if (bodyChanged)
            group1 = QLatin1Char(' ') + FNC_BytePadRight(names_.memberBody(v.left(2).toInt()), 6);
        if (bodyChanged || v.mid(2, 3) != previousKey_.mid(2, 3))
            group2 = sjis::toFullWidth(v.mid(2, 3) + QStringLiteral("  "));
        // Stored only after both comparisons, as each of them reads the key of the row before.
        if (!group1.isEmpty() || !group2.isEmpty())
            previousKey_ = key;
        width1 = 12;
        width2 = 10;
        break;
    }
    case kByOrganisation: {
        const int number = s.fields.value(QStringLiteral("団体番号")).toInt();
        // Number 7 has the key "007", while its heading shows the 7 padded with blanks to three
        // places. A null number reads as 0.
        key = QString::number(number).rightJustified(3, QLatin1Char('0'));
        if (changed(key))
            group1 = QString::number(number).rightJustified(3) + QStringLiteral("  ")
                     + FNC_BytePadRight(names_.organisation(number), 6);
        width1 = 11;
        break;
    }
    case kBySearchCode:
        key = searched(text(s, "検索コード"), 20);
        changed(key);
        group1 = key;
        width1 = 20;
        break;
    default:
        key = searched(text(s, "新日水連コード"), 7);
        changed(key);
        group1 = key;
        width1 = 20;
        break;
    }
    // The values are bound by position to フィールド1 to フィールド15, so their order and count must match
    // the INSERT. The key is written on every row, also where the group texts are blank.
    return {s.line,
            QString::number(s.fields.value(QStringLiteral("選手番号")).toInt()),
            byteLeftWithin(text(s, "氏名"), 16, kSwimmerNameBytes), // whole, as the register's box took it
            printed > 0 ? FNC_ByteLeft(affiliation, 16) : QString(16, QLatin1Char(' ')),
            schoolShort,
            text(s, "新日水連コード"),
            FNC_ByteLeft(text(s, "日水連コード"), 12),
            sex == 1   ? u8("（男子）")
            : sex == 2 ? u8("（女子）")
                       : QString(),
            u8(kHeadings[std::clamp(item_, 1, 9)]),
            FNC_BytePadRight(group1, width1),
            FNC_BytePadRight(group2, width2),
            key,
            printTime_,
            itemText_ + u8("順"),
            pattern_};
}

// Starts no transaction of its own; inside writeSearchOrderTable it belongs to that function's
// transaction.
void clearSearchOrderTable(dao::Database& print)
{
    print.execute(QStringLiteral("DELETE FROM 検索順一覧"));
}

void writeSearchOrderTable(dao::Database& meet, dao::Database& print, const std::vector<int>& numbers,
                           SearchOrderRows& rows)
{
    // The listed swimmers read from the register first, then the rows written in list order.
    const QSet<int> listed(numbers.begin(), numbers.end());
    QHash<int, QVariantMap> swimmers;
    // The number range is left open and the callback drops unlisted swimmers, so only listed ones
    // are kept in memory.
    readSwimmersInBatches(meet, QStringLiteral("選手番号, *"), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                          [&](const dao::RowReader& rs) {
                              const int number = static_cast<int>(rs.int64(0));
                              if (!listed.contains(number))
                                  return;
                              QVariantMap fields;
                              // Column 0 is the number selected for the lookup; "*" delivers it
                              // again under its own name, which row() needs.
                              for (int c = 1; c < rs.columnCount(); ++c)
                                  fields.insert(rs.columnNames().at(c), rs.value(c));
                              swimmers.insert(number, fields);
                          });
    // Opened after the register has been read, so it spans only the emptying and the inserts.
    dao::Transaction transaction(print);
    clearSearchOrderTable(print);
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const auto found = swimmers.constFind(numbers[k]);
        if (found == swimmers.constEnd())
            continue;
        QString sql = QStringLiteral("INSERT INTO 検索順一覧 (フィールド1");
        for (int c = 2; c <= 15; ++c)
            sql += QStringLiteral(", フィールド%1").arg(c);
        sql += QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(14) + QLatin1Char(')');
        print.execute(sql, rows.row({static_cast<int>(k) + 1, *found}));
    }
    transaction.commit();
}

} // namespace swimmers
