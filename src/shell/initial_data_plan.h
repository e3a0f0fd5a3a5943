#pragma once
// What initial data creation does to the meet database for the options chosen on its
// second step: the statements in their order and whether the record names are written
// again. Plain logic; the run executes the plan in one transaction.

#include <QString>
#include <QStringList>

namespace shell {

// The detail rows of the selective mode; index values are the options' indexes.
enum class ClassRow { Clear = 0, Keep = 1 };
enum class RecordRow { Clear = 0, Keep = 1, GeneralOnly = 2, ClassOnly = 3 };
enum class SwimmerRow { Clear = 0, Keep = 1, EntriesOnly = 2, AllEntriesTaking = 3 };
enum class TeamRow { Clear = 0, Keep = 1, EntriesOnly = 2 };

struct InitialDataChoice {
    bool everything = true; // "全てのデータを初期化する"; false = the rows below
    ClassRow classes = ClassRow::Keep;
    ClassRow affiliations = ClassRow::Keep;
    RecordRow records = RecordRow::Keep;
    ClassRow organisations = ClassRow::Keep;
    SwimmerRow swimmers = SwimmerRow::Keep;
    TeamRow teams = TeamRow::Keep;
    ClassRow programme = ClassRow::Keep;
    bool classDivision = false; // the class division chosen on the first step
};

// Which starting record names the run writes after the settings rows.
enum class RecordNames { None, All, GeneralOnly };

struct InitialDataPlan {
    QStringList statements; // run in order, each failing as a whole
    RecordNames recordNames = RecordNames::None;
};

InitialDataPlan initialDataPlan(const InitialDataChoice& choice);

} // namespace shell
