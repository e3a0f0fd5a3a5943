#include "results/entrant_lookup.h"

#include "common/conversion.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <QSet>

namespace results {

namespace {

QString inList(qsizetype count)
{
    QString marks = QStringLiteral("?,").repeated(count);
    marks.chop(1);
    return QLatin1Char('(') + marks + QLatin1Char(')');
}

QVariantList params(const QSet<int>& numbers)
{
    QVariantList out;
    out.reserve(numbers.size());
    for (int n : numbers)
        out << n;
    return out;
}

// Reads `name` by `key` for the given numbers of one table into `into` (first 6 characters).
void readNames(dao::Database& db, const QString& table, const QString& key, const QString& name,
               const QSet<int>& numbers, QHash<int, QString>& into)
{
    if (numbers.isEmpty())
        return;
    auto rs = db.openRecordset(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN %4").arg(key, name, table, inList(numbers.size())),
                               dao::RecordsetType::Snapshot, 0, params(numbers));
    for (; !rs.eof(); rs.moveNext())
        into.insert(rs.field(0).toInt(), rs.field(1).toString().left(6));
}

// The swimmer columns a heat's entrants need, in the order swimmerFields reads them.
const QString kSwimmerColumns = QStringLiteral("選手番号, 氏名, カナ, 学校, 学年, 生年月日, 日水連コード, 新日水連コード, 性別, 主所属, "
                                               "団体番号, 所属名称1, 所属名称2, 所属名称3, 所属名称1カナ, 所属名称2カナ, 所属名称3カナ");

// The current row of a recordset reading kSwimmerColumns, by position: a heat's load reads
// them for every lane.
SwimmerFields swimmerFields(const dao::Recordset& rs)
{
    SwimmerFields s;
    int column = 0;
    for (QVariant* field : {&s.number, &s.name, &s.kana, &s.school, &s.year, &s.birthDate, &s.memberCode, &s.newMemberCode,
                            &s.sex, &s.mainAffiliation, &s.organisationNo, &s.affiliation[0], &s.affiliation[1],
                            &s.affiliation[2], &s.affiliationKana[0], &s.affiliationKana[1], &s.affiliationKana[2]})
        *field = rs.field(column++);
    return s;
}

} // namespace

RecordSettings recordSettingsFor(EntrantScreen screen)
{
    RecordSettings settings;
    settings.affiliationForBoth = static_cast<short>(FNC_FieldConv(swgene::gSysd[2], kFieldInteger, 0).toInt());
    settings.organisationKind = static_cast<short>(FNC_FieldConv(swgene::gSysd[7], kFieldInteger, 0).toInt());
    settings.teamOrganisationAbove = screen == EntrantScreen::Online ? 0 : 1;
    settings.liveText = screen != EntrantScreen::Entry;
    settings.kokutaiFlg = swgene::gKokutaiFlg;
    return settings;
}

EntrantLookup::EntrantLookup(dao::Database& db, const RecordSettings& settings, const QList<int>& swimmerNos,
                             const QList<int>& teamNos, const QList<int>& teamLegNos, const LookupSteps& steps)
    : settings_(settings)
{
    QSet<int> wanted(swimmerNos.begin(), swimmerNos.end());
    wanted.unite(QSet<int>(teamLegNos.begin(), teamLegNos.end()));
    wanted.remove(0);
    std::vector<SwimmerFields> rows;
    if (!wanted.isEmpty()) {
        swgene::gTaishoNo = steps.swimmers;
        auto rs = db.openRecordset(QStringLiteral("SELECT %1 FROM 選手マスター WHERE 選手番号 IN %2").arg(kSwimmerColumns, inList(wanted.size())),
                                   dao::RecordsetType::Snapshot, 0, params(wanted));
        for (; !rs.eof(); rs.moveNext())
            rows.push_back(swimmerFields(rs));
    }
    const QSet<int> teamWanted(teamNos.begin(), teamNos.end());
    if (!teamWanted.isEmpty()) {
        swgene::gTaishoNo = steps.teams;
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM チームマスター WHERE チーム番号 IN ") + inList(teamWanted.size()),
                                   dao::RecordsetType::Snapshot, 0, params(teamWanted));
        for (; !rs.eof(); rs.moveNext())
            teams_.insert(rs.field(QStringLiteral("チーム番号")).toInt(),
                          TeamFields{rs.field(QStringLiteral("チーム番号")), rs.field(QStringLiteral("チーム名")),
                                     rs.field(QStringLiteral("ヨミガナ")), rs.field(QStringLiteral("加盟団体番号")),
                                     rs.field(QStringLiteral("学校")), rs.field(QStringLiteral("性別"))});
    }
    // The organisations named by those swimmers and teams.
    QSet<int> bodies, organisations;
    for (const SwimmerFields& s : rows) {
        const QString code = s.memberCode.toString();
        const int body = FNC_StrToInt(QStringView(code).left(2));
        if (code.size() == 12 && body > 0)
            bodies << body;
        if (s.organisationNo.toInt() > 0)
            organisations << s.organisationNo.toInt();
    }
    for (const TeamFields& t : std::as_const(teams_))
        (settings.organisationKind == 1 ? bodies : organisations) << t.memberBodyNo.toInt();
    if (settings.organisationKind == 1) {
        for (auto it = bodies.begin(); it != bodies.end();)
            it = (*it >= 1 && *it <= 52) ? std::next(it) : bodies.erase(it);
        swgene::gTaishoNo = steps.memberBodies;
        readNames(db, QStringLiteral("加盟団体"), QStringLiteral("加盟団体番号"), QStringLiteral("加盟団体名称"), bodies, memberBodies_);
    } else if (settings.organisationKind == 2) {
        swgene::gTaishoNo = steps.organisations;
        readNames(db, QStringLiteral("団体"), QStringLiteral("団体番号"), QStringLiteral("団体名"), organisations, organisations_);
    }
    const OrganisationNames names = [this](short kind, int n) { return organisationName(kind, n); };
    for (const SwimmerFields& s : rows)
        swimmers_.insert(s.number.toInt(), swimmerRecord(s, settings_, names));
}

QString EntrantLookup::organisationName(short kind, int number) const
{
    return kind == 1 ? memberBodies_.value(number) : kind == 2 ? organisations_.value(number) : QString(6, QLatin1Char(' '));
}

QString EntrantLookup::team(int number, const std::array<int, 5>& legs) const
{
    const auto it = teams_.constFind(number);
    if (it == teams_.cend())
        return {};
    std::array<QString, 5> legRecords;
    for (size_t leg = 1; leg <= 4; ++leg)
        legRecords[leg] = legs[leg] > 0 ? swimmers_.value(legs[leg]) : QString();
    const OrganisationNames names = [this](short kind, int n) { return organisationName(kind, n); };
    return teamRecord(*it, legRecords, settings_, names);
}

} // namespace results
