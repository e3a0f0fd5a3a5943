#pragma once
// Command files of the display terminals: one fixed record that the online heat screen
// writes into each enabled terminal's folder, Orcacmd.Txt for a TV flash-report terminal
// and RmtCmd.Txt for an external display. The terminals read them; we never do.

#include <QByteArray>
#include <QString>

namespace live {

// "S", "I", "R", "D" or "E"; anything else is no command.
bool isTerminalCommand(const QString& command);

// The 7-byte TV record: letter, event "000", heat "00", "X".
QByteArray orcaCmdRecord(const QString& command, short event, short heat);
// The 9-byte external-display record: meet folder number, then as the TV record.
QByteArray rmtCmdRecord(const QString& meetNo, const QString& command, short event, short heat);

// The command file inside a terminal's folder; a separator is put between them unless
// the folder text already ends with one.
QString commandFilePath(const QString& folder, const QString& fileName);

enum class CommandWrite { Written, FolderMissing, NotWritable, FolderUnusable };

// Writes the record over the first bytes of the file, created when missing; the rest of
// a longer file is kept. A missing folder is never created.
CommandWrite writeCommandRecord(const QString& folder, const QString& fileName,
                                const QByteArray& record);

// The command to every TV terminal in use, terminal 1 first, for the current event.
void SUB_OrcaCmdWrite(const QString& sCmd);
// The command to every external display in use, display 1 first, for the current event.
void SUB_RmtCmdWrite(const QString& sCmd);

} // namespace live
