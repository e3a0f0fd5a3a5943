/*
 * Checks how formula texts of the form name='value' are read and combined with a report template.
 * parseFormula() takes one text apart, and formulaValues() starts from the formulas the template
 * declares and lets the numbered slots replace their values. Blank texts are passed over, while
 * malformed ones raise ReportError.
 */
#include "platform/report/formulas.h"
#include "platform/report/report_error.h"
#include "platform/report/template_parser.h"

#include <gtest/gtest.h>

using namespace report;

TEST(Formulas, ReadsTheSlotTextsTheScreensWrite)
{
    // The name ends at the first equals sign, so 'a=b' keeps its own. Only the outer pair of
    // quotes is removed: 'it'' gives it'. Spaces inside the quotes are kept, those around name and
    // value are not, and a value may stand without quotes.
    const struct {
        QString text;
        QString name;
        QString value;
    } cases[] = {
        {QStringLiteral("H1='第1回 大会'"), QStringLiteral("H1"), QStringLiteral("第1回 大会")},
        {QStringLiteral("Time=\"2024/05/01 09:30\""), QStringLiteral("Time"), QStringLiteral("2024/05/01 09:30")},
        {QStringLiteral("団体='加  盟'"), QStringLiteral("団体"), QStringLiteral("加  盟")},
        {QStringLiteral("クラス='      '"), QStringLiteral("クラス"), QStringLiteral("      ")},
        {QStringLiteral("Yosen='予選No.:  12'"), QStringLiteral("Yosen"), QStringLiteral("予選No.:  12")},
        {QStringLiteral(" Header1 = 'a=b' "), QStringLiteral("Header1"), QStringLiteral("a=b")},
        {QStringLiteral("N=12"), QStringLiteral("N"), QStringLiteral("12")},
        {QStringLiteral("E=''"), QStringLiteral("E"), QString()},
        {QStringLiteral("Q='it''"), QStringLiteral("Q"), QStringLiteral("it'")},
    };
    for (const auto& c : cases) {
        const auto f = parseFormula(c.text);
        ASSERT_TRUE(f.has_value()) << c.text.toStdString();
        EXPECT_EQ(f->name, c.name);
        EXPECT_EQ(f->value, c.value) << c.text.toStdString();
    }
    // A blank text means that no formula is set, which is not an error. Text without an equals
    // sign or without a name is one.
    EXPECT_FALSE(parseFormula(QStringLiteral("  ")).has_value());
    EXPECT_THROW(parseFormula(QStringLiteral("no equals sign")), ReportError);
    EXPECT_THROW(parseFormula(QStringLiteral("='x'")), ReportError);
}

TEST(Formulas, SlotsOverrideDefaultsAndUnknownNamesAreIgnored)
{
    const ReportTemplate t = parseTemplate(QStringLiteral("report table=T\n"
                                                          "formula name=Dan value=\"加  盟\"\n"
                                                          "formula name=学年\n"
                                                          "detail height=5\n"),
                                           QStringLiteral("t.rpt"));
    // Slot 11 may still hold the formula of another template printed earlier by this control.
    const auto values = formulaValues(t, {{0, QStringLiteral("Dan='団体名'")},
                                          {11, QStringLiteral("Yosen='予選No.:   5'")}});
    EXPECT_EQ(values.at(QStringLiteral("Dan")), QStringLiteral("団体名"));
    // Declared without a default and not set by a slot, the name is still in the map with an empty
    // value; at() would throw if it were absent.
    EXPECT_EQ(values.at(QStringLiteral("学年")), QString());
    EXPECT_EQ(values.count(QStringLiteral("Yosen")), 0u);
}
