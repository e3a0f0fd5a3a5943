/*
 * Each call reads the whole file afresh and keeps nothing between calls. A read decodes it, looks
 * the key up and cuts the result; a write decodes it, changes the text and replaces the file
 * through a QSaveFile.
 */
#include "platform/ini/profile_file.h"

#include "platform/fs/paths.h"
#include "platform/ini/profile_text.h"
#include "platform/sjis/byte_width.h"

#include <QFile>
#include <QSaveFile>

namespace ini {
namespace {

// The file's text; nullopt when it exists but cannot be read.
std::optional<ProfileText> load(const QString& path)
{
    QFile file(path);
    // A missing file counts as an empty text, which lets writeValue create it; one that exists but
    // won't open gives nullopt.
    if (!file.open(QIODevice::ReadOnly))
        return file.exists() ? std::nullopt : std::optional<ProfileText>(ProfileText{});
    return ProfileText::decode(file.readAll());
}

QString cutToLimit(const QString& value)
{
    int bytes = 0;
    for (const sjis::CharCell& cell : sjis::charCells(value)) {
        // A character that would cross the limit is dropped whole: after 254 bytes, one of width 2
        // would make 256, so the value ends at 254.
        if (bytes + cell.width > kMaxValueBytes)
            return value.left(cell.pos);
        bytes += cell.width;
    }
    return value;
}

} // namespace

QString readValue(const QString& file, const QString& section, const QString& key)
{
    const auto path = fs::findExisting(file);
    if (!path)
        return {};
    const auto text = load(*path);
    return text ? cutToLimit(text->value(section, key).value_or(QString())) : QString();
}

bool writeValue(const QString& file, const QString& section, const QString& key, const QString& value)
{
    const QString path = fs::resolvePath(file);
    std::optional<ProfileText> text = load(path);
    if (!text)
        return false; // never replace a file whose contents could not be read
    text->setValue(section, key, value);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(text->encode());
    return out.commit();
}

} // namespace ini
