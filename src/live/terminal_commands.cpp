/*
 * Builds the short command records for the display terminals and writes them into the terminals'
 * folders. Both public writers drop an unknown letter, take the event and heat from
 * swgene::gKyogiInfo, build their record and pass it with their two terminals to one shared loop.
 * That loop turns each write's result into going on, or one message and a stop. The current event
 * must therefore be set before a command is sent.
 */
#include "live/terminal_commands.h"

#include "common/conversion.h"
#include "common/swgene.h"
#include "platform/ui/message_box.h"

#include <QFile>
#include <QFileInfo>

namespace live {

namespace {

// The last argument also cuts text longer than the width, so a record never exceeds its fixed
// length.
QByteArray fixedWidth(const QString& text, int width)
{
    return text.toLatin1().leftJustified(width, ' ', true);
}

QString zeroPadded(short value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// Letter, three digits, two digits and X: S for event 12, heat 3 becomes S01203X.
QString eventAndHeat(const QString& command, short event, short heat)
{
    return command + zeroPadded(event, 3) + zeroPadded(heat, 2) + QLatin1Char('X');
}

struct Terminal {
    bool inUse;
    QString folder;
};

struct TerminalKind {
    QString fileName;
    QString notWritable;
    QString folderUnusable;
};

// Writes to each terminal in use until one fails other than by a missing folder: a
// terminal whose folder is missing is skipped without a message and the next one still
// gets its command.
void writeToTerminals(const TerminalKind& kind, const std::array<Terminal, 2>& terminals,
                      const QByteArray& record)
{
    for (const Terminal& terminal : terminals) {
        if (!terminal.inUse)
            continue;
        const CommandWrite result = writeCommandRecord(terminal.folder, kind.fileName, record);
        if (result == CommandWrite::Written || result == CommandWrite::FolderMissing)
            continue;
        // Both failures stop the loop; they differ only in the text shown, which comes from the
        // kind of terminal.
        const QString text = result == CommandWrite::NotWritable ? kind.notWritable : kind.folderUnusable;
        ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QString());
        return;
    }
}

short currentEvent()
{
    return FNC_StrToInt(swgene::gKyogiInfo[1]);
}

short currentHeat()
{
    return FNC_StrToInt(swgene::gKyogiInfo[6]);
}

} // namespace

bool isTerminalCommand(const QString& command)
{
    // The whole text is compared, case included, so a lower-case s or an empty command is refused.
    static const QStringList letters = {QStringLiteral("S"), QStringLiteral("I"), QStringLiteral("R"),
                                        QStringLiteral("D"), QStringLiteral("E")};
    return letters.contains(command);
}

QByteArray orcaCmdRecord(const QString& command, short event, short heat)
{
    return fixedWidth(eventAndHeat(command, event, heat), 7);
}

// The command part fills 7 of the 9 bytes, leaving two for the meet number: 12 with S, event 5,
// heat 1 gives 12S00501X.
QByteArray rmtCmdRecord(const QString& meetNo, const QString& command, short event, short heat)
{
    return fixedWidth(meetNo + eventAndHeat(command, event, heat), 9);
}

QString commandFilePath(const QString& folder, const QString& fileName)
{
    // Either separator counts as an ending, since the folder text may be in Windows form.
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

CommandWrite writeCommandRecord(const QString& folder, const QString& fileName, const QByteArray& record)
{
    const QString localFolder = QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The blank test comes before the path is built: an empty folder would otherwise give a slash
    // and the file name, a file at the root.
    if (folder.trimmed().isEmpty() || !QFileInfo(localFolder).isDir())
        return CommandWrite::FolderMissing;
    QFile file(commandFilePath(localFolder, fileName));
    if (!file.open(QIODevice::ReadWrite)) // ReadWrite keeps what lies after the record
        return file.error() == QFileDevice::PermissionsError ? CommandWrite::NotWritable
                                                             : CommandWrite::FolderUnusable;
    // QFile buffers its writes, so the flush is part of the test: a full disk may show only there,
    // and a short write counts as failed too.
    const bool written = file.write(record) == record.size() && file.flush();
    file.close();
    return written ? CommandWrite::Written : CommandWrite::NotWritable;
}

void SUB_OrcaCmdWrite(const QString& sCmd)
{
    if (!isTerminalCommand(sCmd))
        return;
    static const TerminalKind tv = {
        QStringLiteral("Orcacmd.Txt"),
        QStringLiteral("ＴＶ速報指示端末の指示ファイルへ書き込めません。"),
        QStringLiteral("ＴＶ速報指示端末システムのフォルダ名が認識出来ません。\r\n"
                       "または、ＴＶ速報指示端末の指示ファイルへ書き込めません。")};
    // Event and heat are read once, before the loop, so both terminals get the same record.
    writeToTerminals(tv, {Terminal{swgene::gTvpc1Use, swgene::gTvpc1Path}, Terminal{swgene::gTvpc2Use, swgene::gTvpc2Path}},
                     orcaCmdRecord(sCmd, currentEvent(), currentHeat()));
}

void SUB_RmtCmdWrite(const QString& sCmd)
{
    if (!isTerminalCommand(sCmd))
        return;
    static const TerminalKind display = {
        QStringLiteral("RmtCmd.Txt"),
        QStringLiteral("外部表示端末の指示ファイルへ書き込めません。"),
        QStringLiteral("外部表示端末システムのフォルダ名が認識出来ません。\r\n"
                       "または、ＴＶ速報指示端末の指示ファイルへ書き込めません。")};
    writeToTerminals(display,
                     {Terminal{swgene::gRemoteDisp1Use, swgene::gRemotePc1Path},
                      Terminal{swgene::gRemoteDisp2Use, swgene::gRemotePc2Path}},
                     rmtCmdRecord(swgene::gDBNo, sCmd, currentEvent(), currentHeat()));
}

} // namespace live
