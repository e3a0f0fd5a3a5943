#pragma once
// The heading every report of the engine carries: meet names, venue, class, event line,
// record lines, remarks, temperatures and the print settings that shape rows and columns.
// Loaded once per print into gPrtHead; gPrtTime holds the print time the entries stamp.

#include <QString>
#include <QVariant>

#include <array>

namespace dao {
class Recordset;
}

struct TPrtHead {
    QString H1, H2, H3;          // meet names and venue (empty when the meet name is not printed)
    QString ClassName;           // class of the print, empty without class division
    QString Kyogi;               // the event line
    QString Joudan;              // upper record line
    QString Gedan;               // lower record line
    std::array<QString, 5> Biko; // remark lines 1..4 (0 unused)
    QString Shitsuon;            // room temperature line
    QString Suion;               // water temperature line
    short TouchBan = 0;
    short SuiroYosen = 0;
    short SuiroTimeKessho = 0;
    short SuiroKessho = 0;
    short SenshuShozoku = 0;
    short DantaiMei = 0;
    short Gakko = 0;
    short Lap = 0;
    short Kumi = 0;  // heats of the event
    QString Kyori;   // distance text as stored
    QString Yoketsu; // round text as stored
};

inline TPrtHead gPrtHead;
inline QString gPrtTime; // "yyyy/mm/dd hh:nn"

// Loads gPrtHead for the event at the current row of rsKyogi (fields 印刷用番号, 組, 種目, 距離,
// クラス番号, 性別, 予決). False when the settings row is not exactly one, when the class of the
// print is not found with classes in use (both silently), or after a reported error.
bool 印刷パラメータセット(dao::Recordset& rsKyogi, const QVariant& vKyogiNo, const QVariant& vClassNo = {});

// The record line for a record-line code (0 none, -n general record n, +n class record n).
QString 印刷新記録セット(dao::Recordset& rsKyogi, short nSlot, const QVariant& vClassNo = {});

// The room ("室温") or water ("水温") temperature line of the latest reading of the event's
// day taken at or before its start time; empty without one.
QString 印刷プールコンディションセット(const QString& sKind, const QVariant& vKyogiNo);

// The pure pieces the loader joins, for direct use and tests.
namespace heading {

// "競技No.: " + number (3 bytes) + sex + distance + stroke + round, as the event line reads.
QString eventLine(int number, const QVariant& sex, const QVariant& distance, const QVariant& stroke,
                  const QVariant& round);
// Label "（ｸﾗｽ）" or blanks, record name (4 bytes), "記録", the record time (blank 8th place as ･).
QString recordLine(bool classRecord, const QVariant& recordName, const QVariant& recordTime);
// "Temp. :" or "W.Temp:" + the reading as "##.0" in 4 bytes + "℃".
QString temperatureLine(const QString& kind, const QVariant& reading);

} // namespace heading
