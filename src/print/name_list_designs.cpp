// The page layouts and line formats of the affiliation and organisation lists.
#include "print/name_list.h"

#include "common/byte_text.h"

namespace print {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

std::vector<NameHeadText> affiliationHead(const QString& printTime, int page, bool byReading)
{
    // The page number is padded to four bytes inside the same text as its label, so both are drawn
    // from one position.
    return {
        {25, 17, 12, printTime},
        {75, 15, 20, u8("所属名一覧")},
        {120, 16, 14, byReading ? u8("（ヨミガナ順）") : u8("（所属番号順）")},
        {172, 17, 12, u8("Page ") + FNC_BytePadLeft(QString::number(page), 4)},
    };
}

// headTexts in the design is a plain function pointer and cannot carry the order, so each order
// has its own function of that signature, which passes the order on as a constant.
std::vector<NameHeadText> affiliationHeadByNumber(const QString& printTime, int page)
{
    return affiliationHead(printTime, page, false);
}

std::vector<NameHeadText> affiliationHeadByReading(const QString& printTime, int page)
{
    return affiliationHead(printTime, page, true);
}

std::vector<NameHeadText> organisationHead(const QString& printTime, int page)
{
    return {
        {25, 21, 12, printTime},
        {94, 18, 20, u8("団体一覧")},
        {160, 21, 12, u8("Page")},
        {180, 21, 12, QString::number(page)},
    };
}

} // namespace

NameListDesign affiliationDesign(bool byReading)
{
    NameListDesign d;
    d.table = u8("所属");
    d.numberField = u8("所属番号");
    d.nameField = u8("所属名");
    d.readingField = u8("ヨミガナ");
    d.dataName = u8("所属名データ");
    d.numberBytes = 4;
    // A width above 0 selects the line with fixed fields: name and reading take 16 bytes each
    // whatever their length, and nameBytes plays no part.
    d.fieldBytes = 16;
    d.readingFirst = byReading;
    d.frameTop = 12;
    d.headRuleY = 23;
    d.columnRuleY = 31;
    d.headingY = 26;
    d.firstRowY = 33;
    if (byReading) {
        // Reading order turns the columns round, with the number last. The right block stands 88
        // or 89 mm beyond the left one, as with the reading at 24 and 112; the number's heading
        // stands 2 mm right of its values.
        d.columns = {{NameField::Reading, u8("読み仮名"), 24, 112, 24, 112},
                     {NameField::Name, u8("所属名"), 61, 149, 61, 149},
                     {NameField::Number, u8("No"), 99, 188, 97, 186}};
        d.headTexts = affiliationHeadByReading;
    } else {
        d.columns = {{NameField::Number, u8("No"), 26, 114, 24, 112},
                     {NameField::Name, u8("所属名"), 37, 125, 37, 125},
                     {NameField::Reading, u8("読み仮名"), 74, 161, 74, 161}};
        d.headTexts = affiliationHeadByNumber;
    }
    return d;
}

NameListDesign organisationDesign(bool memberBodies)
{
    NameListDesign d;
    // fieldBytes stays 0, so a pick-list line holds the number and the name only, even for the
    // table that has a reading field.
    d.numberBytes = 3;
    d.nameBytes = 12;
    d.frameTop = 17;
    d.headRuleY = 26;
    d.columnRuleY = 32;
    d.headingY = 27;
    d.firstRowY = 34;
    d.headTexts = organisationHead;
    if (memberBodies) {
        d.table = u8("加盟団体");
        d.numberField = u8("加盟団体番号");
        d.nameField = u8("加盟団体名称");
        d.dataName = u8("加盟団体名データ");
        // No readingField is set for this table, so its readings are empty; the third column has
        // an empty heading to match.
        d.columns = {{NameField::Number, u8("No."), 40, 128, 40, 128},
                     {NameField::Name, u8("団体名"), 60, 148, 60, 148},
                     {NameField::Reading, QString(), 70, 158, 70, 158}};
    } else {
        d.table = u8("団体");
        d.numberField = u8("団体番号");
        d.nameField = u8("団体名");
        d.readingField = u8("カナ");
        d.dataName = u8("登録団体名データ");
        d.columns = {{NameField::Number, u8("No."), 30, 118, 30, 118},
                     {NameField::Name, u8("団体名"), 45, 133, 45, 133},
                     {NameField::Reading, u8("カナ"), 70, 158, 70, 158}};
    }
    return d;
}

} // namespace print
