#pragma once
// The lines of an initialisation file and the encoding they came in, so that a write
// leaves every other line and the encoding as they were.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace ini {

enum class Encoding { Cp932, Utf8, Utf8WithBom };

struct ProfileText {
    QStringList lines;
    Encoding encoding = Encoding::Cp932;
    QString newline = QStringLiteral("\r\n");

    // Bytes as UTF-8 (with or without its mark) when they are valid UTF-8 holding more
    // than ASCII, otherwise as CP932 (the settings files' own code page).
    static ProfileText decode(const QByteArray& bytes);
    QByteArray encode() const;

    // The value of key in section (both found without regard to case or surrounding
    // blanks), trimmed and without one pair of enclosing quotes; nullopt when absent.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Sets key in section: replaces its line, or adds it at the end of the section, or
    // adds the section at the end of the file.
    void setValue(const QString& section, const QString& key, const QString& value);
};

} // namespace ini
