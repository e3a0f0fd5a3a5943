/*
 * Turns a search item and a typed text into a SELECT, runs it and formats each hit as one line of
 * padded cells. The pattern comes from searchPattern; searchSwimmers passes it to searchStatement,
 * which binds it through likeParameter, then copies each row into a SearchRow for resultLine. The
 * column order of the SELECT must agree with kTextColumns and with the number columns read in
 * searchSwimmers. printedColumn makes in SQL the same choice of affiliation that
 * printedAffiliation makes in C++.
 */
#include "swimmers/swimmer_search.h"

#include "platform/sjis/byte_width.h"
#include "platform/dao/database.h"

#include <algorithm>
#include <utility>

namespace swimmers {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The printed affiliation's column of a set of three (所属名称1 .. 3, or their kana).
QString printedColumn(const QString& stem, const QString& suffix, int choice)
{
    // For choice 2 and no suffix, main affiliations 1 to 3 select their own column and 4 selects
    // 所属名称2. There is no ELSE, so other values give NULL, which LIKE does not match.
    QString expr = QStringLiteral("CASE 主所属");
    auto column = [&](int k) { return stem + QString::number(k) + suffix; };
    for (int k = 1; k <= 3; ++k)
        expr += QStringLiteral(" WHEN ") + QString::number(k) + QStringLiteral(" THEN ") + column(k);
    if (choice >= 1 && choice <= 3)
        expr += QStringLiteral(" WHEN 4 THEN ") + column(choice);
    return expr + QStringLiteral(" END");
}

// The text columns of the search's statement (its SELECT list) and the fields they fill;
// columns 0, 4 and 8 are the numbers.
constexpr std::pair<int, QString SearchRow::*> kTextColumns[] = {
    {1, &SearchRow::name},           {2, &SearchRow::kana},
    {3, &SearchRow::school},         {5, &SearchRow::birthDate},
    {6, &SearchRow::federationCode}, {7, &SearchRow::searchCode},
    {9, &SearchRow::newFederationCode},
    {10, &SearchRow::affiliation},
    {11, &SearchRow::affiliationKana},
};

} // namespace

const QStringList& searchItemTexts()
{
    // The list counts from 0 and the items from 1, so the text of an item is at item - 1.
    static const QStringList texts{u8("氏名"),          u8("氏名(カナ)"),   u8("生年月日"),
                                   u8("所属名"),        u8("所属名(カナ)"), u8("加盟-登録団体"),
                                   u8("団体Ｎｏ．"),    u8("検索コード"),   u8("日水連コード")};
    return texts;
}

SearchPattern searchPattern(int item, const QString& text)
{
    if (text.startsWith(QLatin1Char('*'))) {
        if (item == kByBirthDate || item == kByFederationPrefix)
            return {{}, true};
        // "*川" becomes "*川*" and finds the text anywhere in the field, while "*川*" already has its
        // second star and stays. A lone "*" becomes "**".
        return {text.indexOf(QLatin1Char('*'), 1) > 0 ? text : text + QLatin1Char('*'), false};
    }
    // With a star inside, the text is taken as typed: "山*子" gets no star at its end. Without one,
    // "山" becomes "山*", and an empty text becomes "*".
    if (text.contains(QLatin1Char('*')))
        return {text, false};
    return {text + QLatin1Char('*'), false};
}

QString likeParameter(const QString& pattern)
{
    QString out;
    // "A#1*" becomes "A[#]1*": in brackets the sign stands for itself, and the star is passed
    // through.
    for (const QChar c : pattern) {
        if (c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

int printedAffiliation(int mainAffiliation, int affiliationChoice)
{
    // Main affiliation 2 gives 2 whatever the choice; 4 gives the choice, so 3 for choice 3 and 0
    // for choice 0.
    if (mainAffiliation >= 1 && mainAffiliation <= 3)
        return mainAffiliation;
    if (mainAffiliation == 4 && affiliationChoice >= 1 && affiliationChoice <= 3)
        return affiliationChoice;
    return 0;
}

SearchStatement searchStatement(int item, int sex, const QString& pattern, int choice)
{
    // The sort needs an existing column even when no choice applies, so it falls back to the
    // first. It uses this one column for all rows, while the match uses each swimmer's own printed
    // affiliation.
    const int orderChoice = choice >= 1 && choice <= 3 ? choice : 1;
    QString condition;
    QString order;
    // Equal values are sorted by birth date, latest first.
    auto simple = [&](const char* column) {
        condition = QStringLiteral("%1 LIKE ?").arg(u8(column));
        order = QStringLiteral("%1, 生年月日 DESC").arg(u8(column));
    };
    switch (item) {
    case kByName: simple("氏名"); break;
    case kByKana: simple("カナ"); break;
    case kByBirthDate:
        condition = QStringLiteral("生年月日 LIKE ?");
        order = QStringLiteral("生年月日");
        break;
    case kByAffiliation:
        condition = printedColumn(u8("所属名称"), {}, choice) + QStringLiteral(" LIKE ?");
        order = QStringLiteral("所属名称%1, 生年月日 DESC").arg(orderChoice);
        break;
    case kByAffiliationKana:
        condition = printedColumn(u8("所属名称"), u8("カナ"), choice) + QStringLiteral(" LIKE ?");
        order = QStringLiteral("所属名称%1カナ, 生年月日 DESC").arg(orderChoice);
        break;
    case kByFederationPrefix: simple("日水連コード"); break;
    case kByOrganisation:
        simple("団体番号");
        // Without this, the pattern "*" would also list swimmers with number 0, which resultLine
        // shows as blank.
        condition += QStringLiteral(" AND 団体番号 >= 1");
        break;
    case kBySearchCode: simple("検索コード"); break;
    default: simple("新日水連コード"); break;
    }
    // The sex belongs to the first question mark and the pattern to the second. Columns are read
    // by position, so a new one belongs at the end or needs the readers' numbers changed.
    return {QStringLiteral("SELECT 選手番号, 氏名, カナ, 学校, 学年, 生年月日, 日水連コード, 検索コード, 団体番号,"
                           " 新日水連コード, %1 AS 表示所属, %2 AS 表示所属カナ FROM 選手マスター"
                           " WHERE 性別 = ? AND (%3) ORDER BY %4")
                .arg(printedColumn(u8("所属名称"), {}, choice), printedColumn(u8("所属名称"), u8("カナ"), choice),
                     condition, order),
            {sex, likeParameter(pattern)}};
}

QString resultLine(int item, const SearchRow& r)
{
    // The cells in their fixed order, with the search item each one shows (0: none).
    const QString blank;
    const QString grade = !r.school.isEmpty() && r.grade != 0 ? QString::number(r.grade) : blank;
    const QString federation = r.federationCode.isEmpty() ? blank : r.federationCode.rightJustified(12);
    const QString organisation = r.organisation != 0 ? QString::number(r.organisation).rightJustified(3) : blank;
    struct Cell {
        int item;
        QStringView text;
        int width;
    };
    // The cells hold views into r and the local strings above, which must therefore live until the
    // line is built.
    const Cell cells[] = {
        {kByName, QStringView(r.name).left(16), 17},  {kByAffiliation, r.affiliation, 17},
        {0, r.school, 5},                              {0, grade, 5},
        {kByFederationPrefix, federation, 13},         {kByKana, QStringView(r.kana).left(16), 17},
        {kByAffiliationKana, r.affiliationKana, 17},   {kByBirthDate, r.birthDate, 11},
        {kBySearchCode, r.searchCode, 25},             {kByOrganisation, organisation, 4},
    };
    QString line;
    line.reserve(180);
    const auto append = [&line](QStringView text, int width) {
        line += text;
        // Widths count bytes, so 山田太郎, 8 bytes in Shift-JIS, gets 9 blanks in a cell of 17. A text
        // that fills or exceeds its cell still gets one blank after it.
        line.resize(line.size() + std::max(1, width - sjis::byteWidth(text)), QLatin1Char(' '));
    };
    append(QString::number(r.number).rightJustified(5), 7);
    // The new code has no entry among the cells: it follows the number for its own item only, and
    // the search code cell is then left out.
    if (item == kByNewFederationCode)
        append(r.newFederationCode.isEmpty() ? QStringView(u"       ") : QStringView(r.newFederationCode), 8);
    // The cell of the search item moves to the front, so a kana search shows number, kana, name.
    // The name is first anyway and needs no move.
    for (const Cell& c : cells)
        if (c.item == item && item != kByName)
            append(c.text, c.width);
    for (const Cell& c : cells)
        if (!(c.item == item && item != kByName) && !(item == kByNewFederationCode && c.item == kBySearchCode))
            append(c.text, c.width);
    return line;
}

std::vector<FoundSwimmer> searchSwimmers(dao::Database& db, int item, int sex, const QString& pattern, int choice)
{
    const SearchStatement statement = searchStatement(item, sex, pattern, choice);
    // Each line is built as its row is stepped to, from the row's own bytes, and no row is
    // kept: the read lock is held no longer than the pass over the statement takes, and tens
    // of thousands of swimmers cost no store of rows beside the lines.
    dao::RowReader rows = db.readRows(statement.sql, statement.params);
    const auto number = [&rows](int column) { return static_cast<int>(rows.int64(column)); };
    std::vector<FoundSwimmer> found;
    while (rows.next()) {
        SearchRow r;
        r.number = number(0);
        r.grade = number(4);
        r.organisation = number(8);
        // fromUtf8 copies the bytes, so the texts stay valid when the reader steps on.
        for (const auto& [column, field] : kTextColumns)
            r.*field = QString::fromUtf8(rows.utf8(column));
        found.push_back({r.number, resultLine(item, r)});
    }
    return found;
}

} // namespace swimmers
