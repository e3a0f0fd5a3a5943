#include "print/result_sheet_edition.h"

namespace print::booklet {

namespace {

// The booklet edition with the result sheet's screen, footer and handling of a page failure.
Edition resultEdition(const Edition& booklet, const char* formName, const char* caption, bool pageErrorEndsRun,
                      int footerLine)
{
    Edition e = booklet;
    e.formName = QString::fromUtf8(formName);
    e.caption = QString::fromUtf8(caption);
    e.completionUnderCaption = false;
    e.pageErrorEndsRun = pageErrorEndsRun;
    e.footerLine = footerLine;
    return e;
}

} // namespace

const Edition& eightHeatResultEdition()
{
    static const Edition edition = resultEdition(eightHeatEdition(), "Form33",
                                                 "競技結果（プログラム形式）印刷　［８組版］ （ KDW版 ）", false, 65);
    return edition;
}

const Edition& tenHeatResultEdition()
{
    static const Edition edition = resultEdition(tenHeatEdition(), "Form76",
                                                 "競技結果（プログラム形式）印刷　［１０組版］ （ KDW版 ）", true, 67);
    return edition;
}

} // namespace print::booklet
