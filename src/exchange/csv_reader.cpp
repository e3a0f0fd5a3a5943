#include "exchange/csv_reader.h"

namespace exchange {

namespace {

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Where the stretch [start, end) ends without the blanks at its end.
qsizetype endBeforeBlanks(const QString& text, qsizetype start, qsizetype end)
{
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return end;
}

} // namespace

CsvItems::CsvItems(QString text, bool skipHeading) : text_(std::move(text))
{
    // The end-of-file mark of old editors, also where it follows the last line without a line end.
    while (!text_.isEmpty() && text_.back() == QChar(0x1A))
        text_.chop(1);
    if (skipHeading) {
        while (pos_ < text_.size() && !isLineEnd(text_.at(pos_)))
            ++pos_;
        if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('\r'))
            ++pos_;
        if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('\n'))
            ++pos_;
    }
}

bool CsvItems::atEnd() const
{
    for (qsizetype i = pos_; i < text_.size(); ++i) {
        const QChar c = text_.at(i);
        if (!isBlank(c) && !isLineEnd(c) && c != QChar(0x1A)) // end-of-file mark of old editors
            return false;
    }
    return true;
}

void CsvItems::skipBlankLines()
{
    qsizetype at = pos_;
    while (at < text_.size()) {
        while (at < text_.size() && isBlank(text_.at(at)))
            ++at;
        if (at == text_.size() || !isLineEnd(text_.at(at)))
            return;
        if (text_.at(at) == QLatin1Char('\r') && at + 1 < text_.size() && text_.at(at + 1) == QLatin1Char('\n'))
            ++at;
        pos_ = ++at;
    }
}

QString CsvItems::quoted()
{
    // "" inside the quotes is one quote, as spreadsheet programs write it.
    QString value;
    qsizetype at = pos_ + 1;
    while (true) {
        const qsizetype quote = text_.indexOf(QLatin1Char('"'), at);
        if (quote < 0) { // no closing quote: the file ends inside the item
            failed_ = true;
            pos_ = text_.size();
            return value;
        }
        value += QStringView(text_).sliced(at, quote - at);
        if (quote + 1 < text_.size() && text_.at(quote + 1) == QLatin1Char('"')) {
            value += QLatin1Char('"');
            at = quote + 2;
            continue;
        }
        pos_ = quote + 1;
        break;
    }
    // Text after the closing quote belongs to the item as well (blanks before the separator
    // aside), so that nothing of it is lost.
    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_.at(pos_) != QLatin1Char(',') && !isLineEnd(text_.at(pos_)))
        ++pos_;
    return value + text_.sliced(start, endBeforeBlanks(text_, start, pos_) - start);
}

QString CsvItems::item()
{
    if (atLineStart_)
        skipBlankLines();
    while (pos_ < text_.size() && isBlank(text_.at(pos_)))
        ++pos_;
    itemStart_ = pos_;
    QString value;
    if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('"')) {
        value = quoted();
    } else {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_.at(pos_) != QLatin1Char(',') && !isLineEnd(text_.at(pos_)))
            ++pos_;
        // Only the blanks a quoted item loses go: VT, FF or an ideographic space at an end
        // stays, as in a quoted item.
        value = text_.mid(start, endBeforeBlanks(text_, start, pos_) - start);
    }
    itemEnd_ = pos_;
    atLineStart_ = pos_ < text_.size() && isLineEnd(text_.at(pos_));
    afterSeparator_ = pos_ < text_.size() && text_.at(pos_) == QLatin1Char(',');
    if (pos_ < text_.size()) {
        if (text_.at(pos_) == QLatin1Char('\r') && pos_ + 1 < text_.size() && text_.at(pos_ + 1) == QLatin1Char('\n'))
            ++pos_;
        ++pos_;
    }
    return value;
}

std::optional<QStringList> CsvItems::next(int n)
{
    if (failed_ || atEnd())
        return std::nullopt;
    QStringList items;
    items.reserve(n);
    for (int i = 0; i < n; ++i) {
        // The end of the file ends an item a separator began ("a,b," is three items); a
        // record that still lacks items is cut short.
        if (i > 0 && pos_ >= text_.size() && !afterSeparator_)
            failed_ = true;
        if (failed_)
            return std::nullopt;
        items << item();
        if (i == 0)
            firstLine_ = lineAt(itemStart_);
    }
    if (failed_)
        return std::nullopt;
    lastLine_ = lineAt(itemEnd_);
    return items;
}

int CsvItems::lineAt(qsizetype pos)
{
    // Positions asked for only grow, so the count goes on from the last one.
    for (; countedTo_ < pos; ++countedTo_) {
        const QChar c = text_.at(countedTo_);
        const bool crLf = c == QLatin1Char('\r') && countedTo_ + 1 < text_.size()
            && text_.at(countedTo_ + 1) == QLatin1Char('\n');
        if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && !crLf))
            ++line_;
    }
    return line_;
}

} // namespace exchange
