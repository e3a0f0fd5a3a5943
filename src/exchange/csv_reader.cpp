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

} // namespace

CsvItems::CsvItems(QString text, bool skipHeading) : text_(std::move(text))
{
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

QString CsvItems::item()
{
    if (atLineStart_)
        skipBlankLines();
    while (pos_ < text_.size() && isBlank(text_.at(pos_)))
        ++pos_;
    QString value;
    if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('"')) {
        const qsizetype close = text_.indexOf(QLatin1Char('"'), pos_ + 1);
        const qsizetype end = close < 0 ? text_.size() : close;
        value = text_.mid(pos_ + 1, end - pos_ - 1);
        pos_ = close < 0 ? text_.size() : close + 1;
        while (pos_ < text_.size() && text_.at(pos_) != QLatin1Char(',') && !isLineEnd(text_.at(pos_)))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_.at(pos_) != QLatin1Char(',') && !isLineEnd(text_.at(pos_)))
            ++pos_;
        value = text_.mid(start, pos_ - start).trimmed();
    }
    atLineStart_ = pos_ < text_.size() && isLineEnd(text_.at(pos_));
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
        if (i > 0 && pos_ >= text_.size()) {
            failed_ = true;
            return std::nullopt;
        }
        items << item();
    }
    return items;
}

} // namespace exchange
