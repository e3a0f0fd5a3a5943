/*
 * Loads in advance what is needed to build the records of a set of swimmers and relay teams, so
 * that later lookups by number run no query. The constructor reads the swimmers, then the teams,
 * and last the organisation names, because the first two reads show which names are wanted. The
 * swimmers' records are completed with those names at the end and kept by number. A relay record
 * is put together on request from the stored team fields and the finished records of its legs.
 * Before each read, gTaishoNo takes the step number the caller has given for it.
 */
#include "results/entrant_lookup.h"

#include "common/conversion.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <QSet>

#include <limits>

namespace results {

namespace {

// `count` items, separated by commas.
QString commaList(const QString& item, qsizetype count)
{
    // For "?" and a count of 3, the repetition gives "?,?,?," and the chop removes the last comma.
    QString list = (item + QLatin1Char(',')).repeated(count);
    list.chop(1);
    return list;
}

QString inList(qsizetype count)
{
    return QLatin1Char('(') + commaList(QStringLiteral("?"), count) + QLatin1Char(')');
}

// The order is that of the set, which is arbitrary but harmless: each number stands for itself in
// the list, and results are matched by the number read back.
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
    // Without numbers there is no query, which also avoids an empty IN list.
    if (numbers.isEmpty())
        return;
    auto rs = db.openRecordset(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN %4").arg(key, name, table, inList(numbers.size())),
                               dao::RecordsetType::Snapshot, 0, params(numbers));
    for (; !rs.eof(); rs.moveNext())
        into.insert(rs.field(0).toInt(), rs.field(1).toString().left(6));
}

// The column as QVariant::toInt reads it; an integer, as most are, read as it is stored.
int wholeNumber(const dao::RowReader& row, SwimmerColumn c)
{
    const int column = static_cast<int>(c);
    if (row.storage(column) == dao::RowReader::Storage::Integer) {
        const qint64 v = row.int64(column);
        // A stored integer outside the range of int is not cut down here but takes the general
        // conversion below.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    return row.value(column).toInt();
}

} // namespace

// The screen decides just two settings. Entry gets teamOrganisationAbove 1 and no live text,
// Online gets 0 with live text, and any other screen gets 1 with live text.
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
    // Individual swimmers and relay legs form one set, so someone entered in both is read once.
    // Number 0 is dropped because it stands for an empty leg.
    QSet<int> wanted(swimmerNos.begin(), swimmerNos.end());
    wanted.unite(QSet<int>(teamLegNos.begin(), teamLegNos.end()));
    wanted.remove(0);
    // The swimmers' records wait for their organisations' names, read once all are known.
    std::vector<std::pair<int, SwimmerRecord>> records;
    QSet<int> bodies, organisations;
    if (!wanted.isEmpty()) {
        swgene::gTaishoNo = steps.swimmers;
        // Each number is looked up by its key in turn: an IN list would have the engine build
        // a temporary table of the few numbers first.
        auto row = db.readRows(QStringLiteral("WITH 番号(n) AS (VALUES %1) SELECT %2 FROM 番号 CROSS JOIN 選手マスター ON 選手番号 = n")
                                   .arg(commaList(QStringLiteral("(?)"), wanted.size()), swimmerColumns()),
                               params(wanted));
        // The join gives no row for a number without a swimmer, so such a number never gets into
        // swimmers_ and later reads as an empty record.
        while (row.next()) {
            records.emplace_back(wholeNumber(row, SwimmerColumn::Number), SwimmerRecord(row, settings));
            // A record can name a member body of its own whatever organisationKind is, so its
            // number is noted here. The names themselves are read further down, and only for the
            // kind that is set.
            if (const auto& named = records.back().second.organisation(); named && named->kind == 1)
                bodies << named->number;
            if (settings.organisationKind == 2) {
                if (const int n = wholeNumber(row, SwimmerColumn::OrganisationNo); n > 0)
                    organisations << n;
            }
        }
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
    // The same team column counts as a member-body number under kind 1 and as an organisation
    // number otherwise. Under a kind other than 1 or 2 the numbers are gathered, but no names are
    // read.
    for (const TeamFields& t : std::as_const(teams_))
        (settings.organisationKind == 1 ? bodies : organisations) << t.memberBodyNo.toInt();
    if (settings.organisationKind == 1) {
        // Only numbers 1 to 52 are looked up, so 0 and 53 are dropped and their names stay empty.
        // Since erase returns the next element, the loop must not advance after it.
        for (auto it = bodies.begin(); it != bodies.end();)
            it = (*it >= 1 && *it <= 52) ? std::next(it) : bodies.erase(it);
        swgene::gTaishoNo = steps.memberBodies;
        readNames(db, QStringLiteral("加盟団体"), QStringLiteral("加盟団体番号"), QStringLiteral("加盟団体名称"), bodies, memberBodies_);
    } else if (settings.organisationKind == 2) {
        swgene::gTaishoNo = steps.organisations;
        readNames(db, QStringLiteral("団体"), QStringLiteral("団体番号"), QStringLiteral("団体名"), organisations, organisations_);
    }
    // Must come after both name reads, since organisationName looks into the maps they fill. A
    // swimmer without a named organisation is completed with an empty text.
    for (const auto& [number, record] : records) {
        const auto& named = record.organisation();
        swimmers_.insert(number, record.withOrganisation(named ? organisationName(named->kind, named->number) : QString()));
    }
}

// A number that was not loaded gives an empty text. A kind other than 1 or 2 gives six blanks, as
// many characters as the loaded names are cut to.
QString EntrantLookup::organisationName(short kind, int number) const
{
    return kind == 1 ? memberBodies_.value(number) : kind == 2 ? organisations_.value(number) : QString(6, QLatin1Char(' '));
}

// A team that was not loaded gives an empty text. Legs are counted from 1, so element 0 of both
// arrays goes unused; a leg number of 0 or less, or one not loaded, leaves that leg's record
// empty.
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
