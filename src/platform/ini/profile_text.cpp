#include "platform/ini/profile_text.h"

#include "platform/sjis/cp932.h"

#include <QStringDecoder>

namespace ini {
namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

bool isAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The section name of a "[name]" line, or nullopt for any other line.
std::optional<QString> sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

// The key of a "key=value" line, or nullopt for any other line.
std::optional<QString> keyName(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return std::nullopt;
    return line.left(eq).trimmed();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Index of the header line of section, or -1.
qsizetype findSection(const QStringList& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

} // namespace

ProfileText ProfileText::decode(const QByteArray& bytes)
{
    ProfileText text;
    QString content;
    if (bytes.startsWith(kUtf8Mark)) {
        text.encoding = Encoding::Utf8WithBom;
        content = QString::fromUtf8(bytes.mid(kUtf8Mark.size()));
    } else if (!isAscii(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        content = utf8.decode(bytes);
        text.encoding = utf8.hasError() ? Encoding::Cp932 : Encoding::Utf8;
    }
    if (text.encoding == Encoding::Cp932)
        content = sjis::fromCp932(bytes);
    if (!content.isEmpty() && !content.contains(QStringLiteral("\r\n")) && content.contains(QLatin1Char('\n')))
        text.newline = QStringLiteral("\n");
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.lines = content.split(QLatin1Char('\n'));
    if (!text.lines.isEmpty() && text.lines.back().isEmpty())
        text.lines.removeLast(); // the newline that ends the last line
    return text;
}

QByteArray ProfileText::encode() const
{
    const QString content = lines.isEmpty() ? QString() : lines.join(newline) + newline;
    switch (encoding) {
    case Encoding::Utf8WithBom:
        return kUtf8Mark + content.toUtf8();
    case Encoding::Utf8:
        return content.toUtf8();
    case Encoding::Cp932:
        break;
    }
    return sjis::toCp932(content);
}

std::optional<QString> ProfileText::value(const QString& section, const QString& key) const
{
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return std::nullopt;
    for (qsizetype i = header + 1; i < lines.size() && !sectionName(lines[i]); ++i) {
        const auto name = keyName(lines[i]);
        if (name && sameName(*name, key))
            return unquoted(lines[i].mid(lines[i].indexOf(QLatin1Char('=')) + 1));
    }
    return std::nullopt;
}

void ProfileText::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString line = key.trimmed() + QLatin1Char('=') + value;
    const qsizetype header = findSection(lines, section);
    if (header < 0) {
        lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << line;
        return;
    }
    qsizetype lastFilled = header;
    qsizetype i = header + 1;
    for (; i < lines.size() && !sectionName(lines[i]); ++i) {
        const auto name = keyName(lines[i]);
        if (name && sameName(*name, key)) {
            lines[i] = line;
            return;
        }
        if (!lines[i].trimmed().isEmpty())
            lastFilled = i;
    }
    lines.insert(lastFilled + 1, line);
}

} // namespace ini
