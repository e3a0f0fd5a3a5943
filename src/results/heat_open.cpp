/*
 * Runs heat loads inside a DbProcedure that holds one message line per table, and passes on its
 * success or failure.
 */
#include "results/heat_open.h"

#include "common/db_error.h"
#include "common/db_procedure.h"

namespace results {

bool openHeatForEntry(HeatSession& session, const std::shared_ptr<dao::Database>& db, const HeatEvent& ev)
{
    return runHeatLoad(kEntryScreenTitle, [&] { loadHeat(session, db, ev); });
}

bool runHeatLoad(const QString& title, const std::function<void()>& load)
{
    DbProcedure proc(title);
    const char* const tables[] = {"記録データ",           "新記録データ", "選手データ",     "チームデータ",
                                  "レーンボックスデータ", "加盟団体データ", "登録団体データ"};
    // Step n takes tables[n - 1], so the array must keep the order of the gTaishoNo numbers.
    for (short step = 1; step <= 7; ++step)
        proc.setDataLine(step, dberr::dataLine(QString::fromUtf8(tables[step - 1])));
    return proc.run(load);
}

} // namespace results
