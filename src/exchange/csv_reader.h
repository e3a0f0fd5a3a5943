#pragma once
// Records of comma-separated items as the CSV imports read them: items follow one another
// across line ends, a record takes the next n items, a quoted item may hold commas and line
// ends ("" inside it standing for one quote), blanks around an unquoted item are dropped,
// a line holding nothing but blanks is passed over (unless it lies inside a quoted item),
// and the end of the file ends the last item as a line end does. Lines end at CR LF, CR or LF.

#include <QString>
#include <QStringList>

#include <optional>

namespace exchange {

class CsvItems {
public:
    // The file's text without its heading line when `skipHeading`.
    CsvItems(QString text, bool skipHeading);

    // The next record of n items; none at the end of the file. A file that ends inside a
    // record or inside a quoted item sets failed() and gives none.
    std::optional<QStringList> next(int n);
    bool failed() const { return failed_; }
    // The lines of the file (1 the first, the heading included) the last record given lies on.
    int firstLine() const { return firstLine_; }
    int lastLine() const { return lastLine_; }

private:
    bool atEnd() const;
    int lineAt(qsizetype pos);
    void skipBlankLines();
    QString item();
    QString quoted();

    QString text_;
    qsizetype pos_ = 0;
    bool atLineStart_ = true;
    bool afterSeparator_ = false; // the last item ended at a comma
    bool failed_ = false;
    qsizetype itemStart_ = 0; // where the last item's text began
    qsizetype itemEnd_ = 0;   // where it ended, before its separator or line end
    qsizetype countedTo_ = 0; // lines counted up to here
    int line_ = 1;
    int firstLine_ = 0;
    int lastLine_ = 0;
};

} // namespace exchange
