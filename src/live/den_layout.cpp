/*
 * Turns scoreboard layout files into records and stores them in one screen's row of the swgene
 * layout arrays. The bytes are decoded to text, a reader hands out one item at a time, and the
 * parser groups four items into a record. Records count from 0 but array fields from 1, so record
 * i lands in field i + 1.
 */
#include "live/den_layout.h"

#include "common/swgene.h"
#include "platform/sjis/cp932.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace live {

namespace {

// Reads items one by one off a layout text.
class ItemReader {
public:
    explicit ItemReader(const QString& text) : text_(text) {}

    // Gives no value at the end of the text or at an unclosed quote, while an empty item between
    // two commas is a valid empty string. For example, 0,"A,B" x,5 yields 0, then A,B, then 5.
    std::optional<QString> next()
    {
        // Line ends are skipped too, so blank lines, or a line end right after a comma, produce no
        // empty items.
        skipBlanksAndLineEnds();
        if (pos_ >= text_.size())
            return std::nullopt;
        QString item;
        if (text_[pos_] == u'"') {
            const qsizetype close = text_.indexOf(u'"', pos_ + 1);
            if (close < 0)
                return std::nullopt;
            item = text_.mid(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            while (pos_ < text_.size() && !isDelimiter(text_[pos_]))
                ++pos_; // anything between the closing quote and the delimiter is dropped
        } else {
            const qsizetype start = pos_;
            while (pos_ < text_.size() && !isDelimiter(text_[pos_]))
                ++pos_;
            // Only unquoted items are trimmed; a quoted one keeps the blanks inside its quotes.
            item = text_.mid(start, pos_ - start).trimmed();
        }
        // Only a comma is consumed. A line end is left for the skip at the start of the next call,
        // so CR LF acts as one separator.
        if (pos_ < text_.size() && text_[pos_] == u',')
            ++pos_;
        return item;
    }

private:
    static bool isDelimiter(QChar c) { return c == u',' || c == u'\r' || c == u'\n'; }

    void skipBlanksAndLineEnds()
    {
        while (pos_ < text_.size() && (text_[pos_] == u' ' || text_[pos_] == u'\t' || text_[pos_] == u'\r'
                                       || text_[pos_] == u'\n'))
            ++pos_;
    }

    // Held by reference: the text must outlive the reader.
    const QString& text_;
    qsizetype pos_ = 0;
};

std::optional<short> shortItem(const std::optional<QString>& item)
{
    if (!item)
        return std::nullopt;
    bool ok = false;
    const int value = item->toInt(&ok);
    // The range test comes before the cast, so 40000 is rejected instead of wrapping to -25536. An
    // empty item fails as well, and either case ends the parsing.
    if (!ok || value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<short>(value);
}

QString decodeLayoutText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // hasError is meaningful only once the decoding above has run. Plain ASCII reads the same
    // either way; bytes that are not valid UTF-8 are taken as CP932.
    return utf8.hasError() ? sjis::fromCp932(bytes) : text;
}

} // namespace

std::vector<DenLayoutRecord> parseDenLayout(const QString& text)
{
    std::vector<DenLayoutRecord> records;
    ItemReader reader(text);
    while (static_cast<int>(records.size()) < kDenLayoutFields) {
        const std::optional<short> flag = shortItem(reader.next());
        const std::optional<QString> position = reader.next();
        const std::optional<short> width = shortItem(reader.next());
        const std::optional<QString> label = reader.next();
        // The test follows all four reads, so a record cut short or with a bad number is dropped
        // whole and ends the list.
        if (!flag || !position || !width || !label)
            break;
        records.push_back({*flag, *position, *width, *label});
    }
    return records;
}

bool isDenLayoutName(const QString& name)
{
    static const QRegularExpression layoutName(QStringLiteral("^[0-9]{2}[A-Za-z]$"));
    return layoutName.match(name).hasMatch();
}

void resetDenLayoutScreen(int screen)
{
    // The default values of DenLayoutRecord define what unplaced means, so a change there applies
    // here too.
    const DenLayoutRecord unplaced;
    for (int n = 1; n <= kDenLayoutFields; ++n) {
        swgene::gDenFlg[screen][n] = unplaced.flag;
        swgene::gDenPos[screen][n] = unplaced.position;
        swgene::gDenWidth[screen][n] = unplaced.width;
        swgene::gDenText[screen][n] = unplaced.text;
    }
}

void SUB_DenLayoutRead(const QString& filePath, int screen)
{
    // Resetting first matters for short files: with 10 records read, fields 11 to 99 would
    // otherwise keep the previous layout.
    resetDenLayoutScreen(screen);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) // a missing layout is not created: it stays missing
        return;
    const std::vector<DenLayoutRecord> records = parseDenLayout(decodeLayoutText(file.readAll()));
    // Stays within the arrays' fields because the parser stops at kDenLayoutFields records.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        swgene::gDenFlg[screen][n] = records[i].flag;
        swgene::gDenPos[screen][n] = records[i].position;
        swgene::gDenWidth[screen][n] = records[i].width;
        swgene::gDenText[screen][n] = records[i].text;
    }
}

} // namespace live
