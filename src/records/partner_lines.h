#pragma once
// The record layouts of the partner-system export files, each line as text whose CP932
// width is its record length: SWCOMP.TXT 256, SWCTM.TXT 63, SWENT.TXT 32, SWTEAM.TXT 193
// bytes, and the 258-byte label record of SHIKIF.DAT.

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace records {

// The fields of a 選手マスター row the export writes.
struct ExportSwimmer {
    QVariant sex, name, kana, school, year, birth, mainAffiliation, jasfCode, newJasfCode, searchCode;
    QVariant affiliation[3], affiliationKana[3];
};

// The fields of a チームマスター row the export writes.
struct ExportTeam {
    QVariant name, kana, affiliationNo, memberBody, school, cls, stroke, distance, sex, entryTime;
};

QString swcompLine(int exportNo, const ExportSwimmer& swimmer);
// The affiliation kana is the one the swimmer competes for: 主所属 1-3, or the meet's
// default affiliation for 4; blanks when neither names one.
QString swctmLine(int exportNo, const ExportSwimmer& swimmer, int defaultAffiliation);
// One qualifying event of a swimmer as its 14 characters (sex, stroke, distance, class,
// time, a blank), from the staged codes.
QString swimmerEntry(const ExportSwimmer& swimmer, const QVariant& stroke, const QVariant& distance,
                     const QVariant& cls, const QVariant& time);
// The line of entry `entryNo` (1-10); the distance goes over to the partner's order.
QString swentLine(int exportNo, int entryNo, const QString& entry);
// One qualifying event of a team (33 characters: class 2, stroke 16, distance 5, two
// blanks, time 8) from the staged codes, or from the team's own entry.
QString teamEntry(const QVariant& cls, const QVariant& stroke, const QVariant& distance, const QVariant& time);
QString teamOwnEntry(const ExportTeam& team);
QString swteamLine(int lineNo, const ExportTeam& team, const QString& entry);
QByteArray shikifRecord();

} // namespace records
