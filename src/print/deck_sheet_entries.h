#pragma once
// The entries of a deck-seeding sheet: who swims the event, in entry-time order, and the
// texts of their cells. Individual events list `エントリー` with each entry's swimmer;
// relays list `チームマスター` ("リレー" and "メドレーリレー" are events of their own).

#include <QString>
#include <QVariant>

#include <vector>

namespace dao {
class Recordset;
}

namespace print {

// The event a sheet is for, as the screen names it.
struct DeckEvent {
    short sex = 1;              // 1 男子, 2 女子, 3 混合 (every sex)
    QString stroke;             // trimmed
    QString distance;           // trimmed
    short classNo = 1;          // with class division
    bool classDivision = false;
    std::vector<int> mergedClasses; // individual events: these classes in place of classNo
    bool classesInTurn = false;     // merged classes one after another ("優先順＋ｴﾝﾄﾘｰﾀｲﾑ")
};

bool isRelayStroke(const QString& stroke);

// The texts of one entry's cells, before the running number.
struct DeckLine {
    QString number;      // swimmer (5) or team (4) number, right-aligned
    QString name;        // swimmer: 16 bytes, or whole up to 30; team: 20 bytes
    QString affiliation; // individual: 16 bytes
    QString school;      // individual: school and grade (4 bytes); relay: the team's 学校 (4 bytes)
};

// The school-and-grade cell of a swimmer by the meet's setting 学校 (1 or 3 school and
// grade, 2 grade only, else blank).
QString deckSchoolCell(short schoolSetting, const QVariant& school, const QVariant& grade);

// The sheet's query and its parameters; entries without a time ("99:99.99") sort last.
struct DeckQuery {
    QString sql;
    QVariantList params;
};
DeckQuery deckQuery(const DeckEvent& event);

// The lines of the event, in print order. Database errors reach the caller; the step number
// gTaishoNo is 1 while the entries are read and 2 while the settings are.
std::vector<DeckLine> readDeckLines(const DeckEvent& event);

} // namespace print
