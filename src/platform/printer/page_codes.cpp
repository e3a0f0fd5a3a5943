/*
 * Turns a heading or footing string into lines of styled runs in one pass from left to right.
 * Plain text gathers in the current run; a code that changes the style first files that run in the
 * current line, so the change affects only what follows. A code handler either consumes its whole
 * code or leaves the position alone and reports failure, and then the slash is kept as ordinary
 * text.
 */
#include "platform/printer/page_codes.h"

#include <map>

namespace printer {

namespace {

// Serves a single parse: it refers to the caller's string, which must outlive it, and read() does
// not reset its state.
class CodeReader {
public:
    CodeReader(const QString& codes, const Font& start) : codes_(codes) { run_.font = start; }

    std::vector<PageLine> read()
    {
        while (pos_ < codes_.size()) {
            const QChar c = codes_[pos_];
            if (c == QLatin1Char('/') && readCode())
                continue;
            run_.text += c;
            ++pos_;
        }
        endLine(false);
        return lines_;
    }

private:
    // Offsets count from the slash at pos_. Past the end comes a null character, which matches no
    // code, so a string cut off in mid-code needs no length checks of its own.
    QChar peek(qsizetype offset) const
    {
        return pos_ + offset < codes_.size() ? codes_[pos_ + offset] : QChar();
    }

    // A quoted value after a two-letter code; nothing when the quotes are missing.
    bool readQuoted(QString& value)
    {
        if (peek(3) != QLatin1Char('"'))
            return false;
        // With the slash of /fn"Abc"x at 0, the closing quote is at 7: three characters are taken
        // from 4 and reading resumes at 8.
        const qsizetype close = codes_.indexOf(QLatin1Char('"'), pos_ + 4);
        if (close < 0)
            return false;
        value = codes_.mid(pos_ + 4, close - pos_ - 4);
        pos_ = close + 1;
        return true;
    }

    bool readSwitch(bool& flag)
    {
        const QChar value = peek(3);
        if (value != QLatin1Char('0') && value != QLatin1Char('1'))
            return false;
        // The flag is a field of run_, so the text gathered so far must be filed before it
        // changes.
        flush();
        flag = value == QLatin1Char('1');
        pos_ += 4;
        return true;
    }

    bool readFontCode()
    {
        const QChar what = peek(2);
        QString value;
        if ((what == QLatin1Char('n') || what == QLatin1Char('z')) && readQuoted(value)) {
            flush();
            if (what == QLatin1Char('n'))
                run_.font.name = value;
            else
                run_.font.size = value.toDouble();
            return true;
        }
        if (what == QLatin1Char('b'))
            return readSwitch(run_.font.bold);
        if (what == QLatin1Char('i'))
            return readSwitch(run_.font.italic);
        if (what == QLatin1Char('u'))
            return readSwitch(run_.font.underline);
        if (what == QLatin1Char('k'))
            return readSwitch(run_.strikeOut);
        // Storing leaves the current style as it is, so no run has to be filed; using a digit
        // again replaces its entry.
        if (what == QLatin1Char('s') && peek(3).isDigit()) {
            stored_[peek(3).digitValue()] = {run_.font, run_.strikeOut};
            pos_ += 4;
            return true;
        }
        if (what.isDigit()) {
            flush();
            const auto it = stored_.find(what.digitValue());
            // A number never stored is still consumed, but the font stays as it was.
            if (it != stored_.end()) {
                run_.font = it->second.first;
                run_.strikeOut = it->second.second;
            }
            pos_ += 3;
            return true;
        }
        return false;
    }

    bool readCode()
    {
        const QChar code = peek(1);
        if (code == QLatin1Char('f'))
            return readFontCode();
        if (code == QLatin1Char('l') || code == QLatin1Char('r')) {
            flush();
            run_.alignRight = code == QLatin1Char('r');
        } else if (code == QLatin1Char('n')) {
            // Forced, so that "a/n/nb" keeps its blank middle line.
            endLine(true);
        } else if (code == QLatin1Char('p')) {
            flush();
            PageRun number = run_;
            number.pageNumber = true;
            line_.push_back(number);
        } else {
            return false;
        }
        pos_ += 2;
        return true;
    }

    void flush()
    {
        // Codes in a row would otherwise leave empty runs. Only the text is cleared: font and
        // alignment carry on, even across line ends.
        if (!run_.text.isEmpty())
            line_.push_back(run_);
        run_.text.clear();
    }

    void endLine(bool always)
    {
        flush();
        if (always || !line_.empty())
            lines_.push_back(line_);
        line_.clear();
    }

    const QString& codes_;
    qsizetype pos_ = 0;
    PageRun run_;
    PageLine line_;
    std::vector<PageLine> lines_;
    std::map<int, std::pair<Font, bool>> stored_;
};

} // namespace

std::vector<PageLine> parsePageCodes(const QString& codes, const Font& start)
{
    return CodeReader(codes, start).read();
}

} // namespace printer
