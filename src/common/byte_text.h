#pragma once
// Byte-width text helpers: measure, cut, pad and overwrite texts by CP932 byte positions
// (1-based) for fixed-width fields, never splitting a double-byte character: where a
// field boundary falls inside one, that character becomes one blank, so a cut has exactly
// the bytes asked for. Cuts work on at most 512 bytes.

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

// Byte width of the text.
int FNC_ByteLen(const QString& text);

// The first n bytes, padded with blanks; empty when n <= 0; n above 512 counts as 512.
QString FNC_ByteLeft(const QString& text, int n);
// Appends FNC_ByteLeft(text, n) to out, without making it first: records built field by field.
void appendByteLeft(QString& out, QStringView text, int n);
// The same for a text given as UTF-8 (a column read without decoding it).
void appendUtf8Left(QString& out, QByteArrayView utf8, int n);

// The bytes of a swimmer's 氏名 that the register's name box takes.
constexpr int kSwimmerNameBytes = 30;

// The text in width to widest bytes: blank-padded to width when narrower, cut to widest when
// wider, as it is in between (a column that keeps its usual width but never cuts a name the
// register's box took).
QString byteLeftWithin(const QString& text, int width, int widest);

// n bytes from byte start; a double-byte character whose second byte is the start byte
// becomes one blank, so every byte keeps its position. Throws std::invalid_argument
// when start < 1.
QString FNC_ByteMid(const QString& text, int start, int n);

// A fixed-width record walked once, so that cutting each of its fields costs only that field
// rather than a walk from the record's start.
class ByteRecord {
public:
    explicit ByteRecord(const QString& record);
    // As FNC_ByteMid(record, start, n).
    QString mid(int start, int n) const;
    // Appends mid(start, n) to out, without making it first: lines built from several fields.
    void appendMid(QString& out, int start, int n) const;
    const QString& text() const { return record_; }

private:
    // Appends the text from the character boundary at byte b (0-based), n bytes.
    void appendHead(QString& out, int b, int n) const;

    // Per byte (and one past the last): the code unit its character starts at, and whether
    // it is the second byte of a double-byte character.
    struct Byte { // trivial: the table is made without filling it first
        qsizetype unit;
        bool second;
    };
    QString record_;
    std::unique_ptr<Byte[]> bytes_;
    int width_ = 0; // the record's bytes; bytes_ holds one entry more
    bool plain_ = true; // every character one or two bytes wide; else each cut walks
};

// As FNC_ByteMid, but such a character is taken whole (the result starts one byte early).
QString FNC_ByteMidChar(const QString& text, int start, int n);

// Overwrites text from byte pos with newText, keeping the text's byte width. Leaves the
// text unchanged when the width, position or new text is out of range.
void SUB_ByteMidSet(QString& text, int pos, const QString& newText);

// The text right-aligned in width bytes; nullopt when it is wider than width.
std::optional<QString> bytePadLeftExact(const QString& text, int width);

// The text right-aligned in width bytes. A text wider than width cannot be aligned and
// comes back as it is (unaligned), never cut.
QString FNC_BytePadLeft(const QString& text, int width);

// The value (null = empty) left-aligned and followed by at least one blank; never cut.
QString FNC_BytePadRight(const QVariant& value, int width);
QString FNC_BytePadRight(const QString& text, int width);

// The text before its first NUL character.
QString FNC_CutAtNull(const QString& text);

// True when every character is single-byte (half-width katakana included).
bool FNC_HankakuCheck(const QString& text);
