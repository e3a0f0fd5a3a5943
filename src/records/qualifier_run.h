#pragma once
// One collection run of the standard-time qualifiers into the staging table ＫＤＷＳＹＳ出:
// the special-slot swimmers and relay teams, then every standard time judged against the
// meet's results. Database errors are reported under the screen's title; the run notes
// that one happened.

#include "records/qualifier_rules.h"

#include <QVariant>

#include <functional>
#include <vector>

namespace dao {
class Database;
class Recordset;
} // namespace dao

namespace records {

// Drops and recreates ＫＤＷＳＹＳ出 empty in the staging database, as temp.sql defines it.
void recreateStagingTable(dao::Database& temp);

// The standards a run judges: the class standards (categories 101 and on) with class
// division, the general ones (100) without.
std::vector<Standard> readStandards(dao::Database& meet, bool classDivision);

class QualifierRun {
public:
    QualifierRun(dao::Database& meet, dao::Database& temp, bool classDivision, const JudgeOptions& options,
                 const QString& title);

    std::function<void(int)> showNumber; // the number being taken ("登録No. ")
    std::function<void(int)> showCount;  // the running count ("抽出者")

    // Special slots first, then every standard; stops after a failed special slot.
    void collect(const std::vector<int>& swimmers, const std::vector<int>& teams,
                 const std::vector<Standard>& standards);
    int count() const { return count_; }
    bool failed() const { return failed_; }

    // The steps of a run: -1 nothing selected, 0 rows written, -999 a database error.
    int addSpecialSwimmers(const std::vector<int>& numbers);
    int addSpecialTeams(const std::vector<int>& numbers);
    void judge(const Standard& standard);

private:
    struct Row {
        QString number;
        QVariant stroke, distance, cls, time, sex;
    };
    void write(const Row& row);
    void counted(int delta);
    void judgePass(const Standard& standard, const QString& key, bool splitPass, const QString& standardTime);
    // A row of an entry (エントリー) or of a relay team's own entry (チームマスター).
    Row entryRow(const QString& number, const dao::Recordset& entry) const;
    int addSpecialSlots(const std::vector<int>& numbers, const std::function<void(int)>& addOne);

    dao::Database& meet_;
    dao::Database& temp_;
    bool classDivision_;
    JudgeOptions options_;
    QString title_;
    int count_ = 0;
    bool failed_ = false;
};

} // namespace records
