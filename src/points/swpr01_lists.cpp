// The lists of the overall point ranking screen: built from the totals by totalling mode,
// and the typed tie corrections stored into the rows each list was built from.

#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/ui/desktop.h"
#include "platform/ui/spread_grid.h"
#include "points/point_result_grid.h"
#include "points/point_result_lookups.h"
#include "points/point_result_settings.h"
#include "points/swpr01.h"

#include <QSignalBlocker>

namespace points {

namespace {

DbProcedure rankingProcedure()
{
    DbProcedure proc(QStringLiteral("総合結果印刷"), DbProcedure::Kind::Editor);
    proc.setDataLine(dberr::dataLine(QStringLiteral("SWPTOTデータ")));
    return proc;
}

} // namespace

// The ranking is read before the grid is touched, so a read that throws leaves the old rows and
// the old source together. The source is set last; storeJournals stores corrections under it, so
// it has to match the rows on show.
void SWPR01::buildList(size_t grid, const RankingSource& source, SkipRule skip, const TargetNames& names)
{
    const std::vector<RankingRow> rows = buildRanking(*swgene::gDB, source, skip, names);
    ui::SpreadGrid& g = *vaSpread[grid];
    {
        // Keeps the cells filled here from reaching the grid's signal handlers as if they were
        // edits.
        const QSignalBlocker quiet(&g);
        g.clearContents();
        g.setMaxRows(static_cast<int>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const RankingRow& row = rows[i];
            // A place of 0 or less is shown as blank.
            g.setText(r, 1, row.place > 0 ? QString::number(row.place) : QString());
            g.setText(r, 2, row.code);
            g.setText(r, 3, row.name);
            g.setText(r, 4, totalCellText(row.tenths));
            g.setText(r, 5, QString::number(row.correction));
        }
        const PointResultSettings& s = pointResultSettings();
        g.setText(0, 2, s.gPntCodeCaption);
        g.setText(0, 3, s.gPntNameCaption);
    }
    lockAllButCorrection(g);
    lists_[grid].source = source;
}

// Mode 1 fills list 0 with the overall ranking (sex '3'). Mode 2 fills list 0 with sex '1' and
// list 1 with sex '2'; mode 3 does the same and adds the overall ranking in list 2. Any other mode
// returns before a list changes.
void SWPR01::buildLists(const std::vector<int>& summedClasses)
{
    const PointResultSettings& s = pointResultSettings();
    const QString mode = s.gPntMode;
    if (mode != QLatin1String("1") && mode != QLatin1String("2") && mode != QLatin1String("3"))
        return;
    const std::optional<int> classNo = chosenClass();
    auto source = [&](QChar sex) {
        RankingSource r{s.gPntSetCode, sex, classNo, {}};
        // Ticked classes are passed on only in mode 3 with a class chosen; otherwise summedClasses
        // stays empty.
        if (mode == QLatin1String("3") && classNo)
            r.summedClasses = summedClasses;
        return r;
    };
    DbProcedure proc = rankingProcedure();
    proc.setOnError([] { ui::resetPointer(); });
    proc.run([&] {
        ui::WaitCursor wait;
        const TargetNames names(*swgene::gDB, s.gPntSetCode);
        if (mode == QLatin1String("1")) {
            buildList(0, source(u'3'), SkipRule::EmptyTotal, names);
            return;
        }
        if (mode == QLatin1String("3"))
            buildList(2, source(u'3'), SkipRule::EmptyTotal, names);
        buildList(1, source(u'2'), SkipRule::ZeroTotal, names);
        buildList(0, source(u'1'), SkipRule::ZeroTotal, names);
    });
}

void SWPR01::storeJournals()
{
    DbProcedure proc = rankingProcedure();
    proc.setOnError([] { ui::resetPointer(); });
    // Each list is stored in a run of its own, so one refused journal does not hold up the others.
    // A list that was never built has no source to store under and is passed over.
    for (List& list : lists_) {
        if (!list.source || list.journal.empty())
            continue;
        // A journal the database refuses is kept for the next sort.
        if (proc.run([&] { storeCorrections(*swgene::gWs, *swgene::gDB, *list.source, list.journal); }))
            list.journal.clear();
    }
}

} // namespace points
