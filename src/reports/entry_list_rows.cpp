/*
 * Builds the work-table rows of the entry lists from one source row and the meet settings. The
 * swimmer and team functions fill the columns of a line and share column numbers, so both kinds
 * fit the same table. fillAndPrint adds the row number and print time itself and calls
 * addEntryHeading only for the rows that carry a heading.
 */
#include "reports/entry_list_rows.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "platform/sjis/width_conversion.h"
#include "reports/affiliation.h"
#include "reports/start_individual.h"

namespace reports {

namespace {

const QString kBlank6(6, u' ');

QString swimmerSchool(const SourceRow& src, int setting)
{
    const int year = src.integer(QStringLiteral("学年"));
    const QString school = src.text(QStringLiteral("学校"));
    // Year 3 gives the shortened school name with (3年) behind it, and year 0 the name alone. With
    // a blank school, setting 1 ends at the four blanks below.
    if (setting == 1 && !school.trimmed().isEmpty())
        return FNC_ByteLeft(school, 4) +
               (year != 0 ? u'(' + QString::number(year) + QStringLiteral("年)") : QString());
    if (setting == 2 && year != 0)
        return sjis::toFullWidth(QString::number(year)) + QStringLiteral("年");
    return QString(4, u' ');
}

} // namespace

QString entryListTime(const QString& time)
{
    // Works from the inside out: the text is cut to 9, then conversions 3, 5 and 7 each take the
    // result of the one before.
    return FNC_TimeTextConv(7, FNC_TimeTextConv(5, FNC_TimeTextConv(3, FNC_ByteLeft(time, 9))));
}

WorkRow swimmerEntryColumns(const SourceRow& src, const EntrySettings& settings, bool relayStroke,
                            MemberBodyNames& bodies)
{
    WorkRow row;
    row[2] = src.integer(QStringLiteral("選手番号"));
    if (settings.organisation == 1)
        row[3] = bodies.name(FNC_StrToInt(src.fixed(QStringLiteral("日水連コード"), 12).left(2)));
    else if (settings.organisation == 2)
        row[3] = src.fixed(QStringLiteral("団体名"), 6);
    else
        row[3] = kBlank6;
    row[4] = src.fixed(QStringLiteral("氏名"), 30);
    // Example: 主所属 4 with a meet choice of 2 prints 所属名称2; slot 0 prints 16 blanks.
    const int slot = chosenAffiliation(src.integer(QStringLiteral("主所属")), settings.affiliation);
    row[5] = slot == 0 ? QString(16, u' ') : src.fixed(QStringLiteral("所属名称%1").arg(slot), 16);
    row[6] = src.fixed(QStringLiteral("生年月日"), 10);
    row[7] = swimmerSchool(src, settings.school);
    // A swimmer listed under a relay stroke gets blanks in place of a time.
    row[8] = relayStroke ? QString(4, u' ') : entryListTime(src.text(QStringLiteral("エントリータイム")));
    return row;
}

WorkRow teamEntryColumns(const SourceRow& src, const EntrySettings& settings, MemberBodyNames& bodies)
{
    WorkRow row;
    row[2] = src.integer(QStringLiteral("チーム番号"));
    if (settings.organisation == 1)
        row[3] = bodies.name(static_cast<short>(src.integer(QStringLiteral("加盟団体番号"))));
    else if (settings.organisation == 2)
        row[3] = src.fixed(QStringLiteral("団体名"), 6);
    else
        row[3] = kBlank6;
    row[4] = src.text(QStringLiteral("チーム名"));
    row[7] = src.fixed(QStringLiteral("学校"), 4);
    row[8] = entryListTime(src.text(QStringLiteral("エントリータイム")));
    return row;
}

void addEntryHeading(WorkRow& row, const EntryListRequest& request, int headingOrganisation)
{
    // Event 12 is padded to three places, " 12"; event 0, used for groups outside the programme,
    // leaves ten blanks.
    row[11] = request.event == 0
                  ? QString(10, u' ')
                  : QStringLiteral("競技No.：") + QString::number(request.event).rightJustified(3, u' ');
    row[12] = FNC_SeibetsuText(static_cast<short>(request.sex));
    row[13] = request.distance;
    row[14] = request.stroke;
    row[15] = request.round;
    row[16] = クラス名取得(static_cast<short>(request.classNo));
    // Choice 3 writes an empty heading, while a value outside 1 to 3 leaves column 18 unset.
    if (headingOrganisation == 1)
        row[18] = QStringLiteral("加  盟");
    else if (headingOrganisation == 2)
        row[18] = QStringLiteral("団体名");
    else if (headingOrganisation == 3)
        row[18] = QString();
}

} // namespace reports
