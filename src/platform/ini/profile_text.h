#pragma once
// The lines of an initialisation file as the bytes they were, and the encoding they came
// in, so that a write changes the one line it sets and no byte of any other: a line with
// bytes that are no text in the file's encoding stays as it was.

#include "platform/sjis/file_encoding.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace ini {

enum class Encoding { Cp932, Utf8, Utf8WithBom };

struct ProfileText {
    QByteArray source; // the file's bytes as read; unchanged lines point into them
    struct Line {
        QByteArray bytes; // without its line end
        QByteArray end;   // "\r\n", "\n", "\r", or empty for a last line without one
    };
    std::vector<Line> lines;
    Encoding encoding = Encoding::Cp932;
    QByteArray newline = QByteArrayLiteral("\r\n"); // the end given to added lines
    // How the judgement read a file without the UTF-8 mark: Either is read in its likelier reading.
    sjis::Verdict judged = sjis::Verdict::Cp932;

    // Bytes as UTF-8 when they start with its mark, when the whole file is judged UTF-8
    // (sjis::EncodingJudge), or when it reads both ways and UTF-8 is the likelier reading
    // (sjis::readingScore, or the one in which a setting that names a folder ends in its
    // backslash: ini::namesFolder); otherwise as CP932 (the settings files' own code page). Only the
    // lines a lookup needs are ever decoded, so a huge line costs no more than reading it.
    static ProfileText decode(const QByteArray& bytes);
    QByteArray encode() const;

    // The value of key in section (both found without regard to case or surrounding
    // blanks), trimmed and without one pair of enclosing quotes; nullopt when absent.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Sets key in section: replaces its line, or adds it at the end of the section, or
    // adds the section at the end of the file.
    void setValue(const QString& section, const QString& key, const QString& value);

private:
    QString text(const QByteArray& bytes) const;
    QByteArray bytes(const QString& text) const;
    qsizetype findSection(const QString& section) const;
    bool isKey(const Line& line, const QString& key) const;
    void insertLine(std::size_t at, const QString& text);
};

} // namespace ini
