/*
 * Builds the SQL of one heat sheet search and turns the rows found into result lines.
 * heatSearchStatement() picks table, condition and order from the search item and collects the
 * values to bind; heatSearchLines() runs that statement and formats its rows by the teams flag.
 * The typed text goes into params and not into the SQL, so params must stand in the order of the
 * question marks.
 */
#include "heats/heat_sheet_search.h"

#include "heats/heat_sheet_lines.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

namespace heats {

namespace {

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// "(所属名称1 LIKE ? AND 主所属=1) OR ... " with the meet's choice for main affiliation 4.
QString affiliationCondition(const QString& suffix, int choice, int& placeholders)
{
    // Each part pairs an affiliation column with its 主所属 value. Choice 2 adds a fourth part
    // testing 所属名称2 for 主所属=4, so placeholders becomes 4; choice 0 leaves it at 3.
    QStringList parts;
    for (int k = 1; k <= 3; ++k)
        parts << QStringLiteral("(所属名称%1%2 LIKE ? AND 主所属=%1)").arg(k).arg(suffix);
    if (choice >= 1 && choice <= 3)
        parts << QStringLiteral("(所属名称%1%2 LIKE ? AND 主所属=4)").arg(choice).arg(suffix);
    placeholders = static_cast<int>(parts.size());
    // The outer parentheses keep the ORs together behind the sex condition's AND.
    return QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

QStringList heatSearchItemTexts(bool relay)
{
    // A text's position equals its HeatSearchItem value, so both lists must change together.
    QStringList texts{u8("氏    名"), u8("氏名カナ"),      u8("生年月日"), u8("所属名"),
                      u8("所属名カナ"), u8("加盟-登録団体"), u8("団体番号"), u8("検索コード")};
    if (relay)
        texts << u8("チーム名") << u8("チーム名カナ");
    return texts;
}

HeatSearchStatement heatSearchStatement(int item, int sex, const QString& typed, int affiliationChoice, bool relay)
{
    const QString pattern = typed + QLatin1Char('*');
    HeatSearchStatement out;
    const bool teams = relay && (item == kSearchTeamName || item == kSearchTeamKana);
    out.teams = teams;
    out.sql = teams ? QStringLiteral("SELECT * FROM チームマスター WHERE ") : QStringLiteral("SELECT * FROM 選手マスター WHERE ");
    // This condition precedes the others in the SQL, so its value must be the first parameter.
    if (sex != 3) {
        out.sql += QStringLiteral("性別 = ? AND ");
        out.params << sex;
    }
    int placeholders = 1;
    QString condition;
    QString order;
    // Falls back to 1 so that ORDER BY names a numbered column even for a choice outside 1 to 3.
    const int orderChoice = affiliationChoice >= 1 && affiliationChoice <= 3 ? affiliationChoice : 1;
    switch (item) {
    case kSearchName: condition = u8("(氏名 LIKE ?)"); order = u8("カナ"); break;
    case kSearchKana: condition = u8("(カナ LIKE ?)"); order = u8("カナ"); break;
    case kSearchBirthDate: condition = u8("(生年月日 LIKE ?)"); order = u8("生年月日"); break;
    case kSearchAffiliation: condition = affiliationCondition({}, affiliationChoice, placeholders); break;
    case kSearchAffiliationKana:
        condition = affiliationCondition(u8("カナ"), affiliationChoice, placeholders);
        order = QStringLiteral("所属名称%1カナ").arg(orderChoice);
        break;
    case kSearchFederation:
        if (relay) {
            condition = u8("(日水連コード LIKE ?)");
        } else {
            condition = u8("((加盟団体番号 LIKE ?) OR (日水連コード LIKE ?))");
            placeholders = 2;
        }
        order = u8("日水連コード");
        break;
    case kSearchOrganisation: condition = u8("(団体番号 LIKE ?)"); order = u8("団体番号"); break;
    case kSearchCode: condition = u8("(検索コード LIKE ?)"); order = u8("検索コード"); break;
    // The two team items end here; they need relay set, since only then is チームマスター the table read.
    default:
        condition = item == kSearchTeamKana ? u8("(ヨミガナ LIKE ?)") : u8("(チーム名 LIKE ?)");
        order = u8("ヨミガナ");
        break;
    }
    out.sql += condition;
    if (!order.isEmpty())
        out.sql += QStringLiteral(" ORDER BY ") + order;
    // The pattern is bound once per question mark: twice for the individual federation search.
    for (int k = 0; k < placeholders; ++k)
        out.params << pattern;
    return out;
}

QStringList heatSearchLines(dao::Database& db, const HeatSearchStatement& statement)
{
    QStringList lines;
    for (auto rs = db.openRecordset(statement.sql, dao::RecordsetType::Snapshot, 0, statement.params); !rs.eof();
         rs.moveNext()) {
        if (statement.teams)
            lines << teamSearchLine(rs.field(u8("チーム名")), rs.field(u8("学校")), rs.field(u8("チーム番号")).toInt());
        else
            lines << swimmerSearchLine(rs.field(u8("氏名")), rs.field(u8("学校")), rs.field(u8("学年")),
                                       rs.field(u8("選手番号")).toInt());
    }
    return lines;
}

} // namespace heats
