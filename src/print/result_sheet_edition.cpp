#include "print/result_sheet_edition.h"

namespace print::booklet {

namespace {

// The booklet edition with the result sheet's screen and footer.
Edition resultEdition(const Edition& booklet, const char* formName, const char* caption, int footerLine)
{
    Edition e = booklet;
    e.formName = QString::fromUtf8(formName);
    e.caption = QString::fromUtf8(caption);
    e.completionUnderCaption = false;
    e.pageErrorEndsRun = false;
    e.footerLine = footerLine;
    return e;
}

Edition makeTen()
{
    Edition e = resultEdition(tenHeatEdition(), "Form76", "競技結果（プログラム形式）印刷　［１０組版］ （ KDW版 ）", 67);
    // The ten-heat edition ends a run on any failure and closes when it cannot open.
    e.pageErrorEndsRun = true;
    e.openingFailureOnActivation = true;
    return e;
}

} // namespace

const Edition& eightHeatResultEdition()
{
    static const Edition edition =
        resultEdition(eightHeatEdition(), "Form33", "競技結果（プログラム形式）印刷　［８組版］ （ KDW版 ）", 65);
    return edition;
}

const Edition& tenHeatResultEdition()
{
    static const Edition edition = makeTen();
    return edition;
}

} // namespace print::booklet
