#include "print/swimmer_master_list.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "reports/work_table.h"

#include <stdexcept>

namespace print {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

QString sixBytes(const QVariant& name) { return FNC_FieldConv(name, kFieldFixedText, 6).toString(); }

// A column that must hold a number; the run stops on a null as on any failed conversion.
int required(const reports::SourceRow& row, const QString& column)
{
    const QVariant v = row.value(column);
    if (v.isNull())
        throw std::runtime_error(u8("型が一致しません。").toStdString());
    return v.toInt();
}

QString sexColumn(const reports::SourceRow& s, int sex, const SwimmerListNames& names)
{
    QString text = sex == 1 ? QStringLiteral("男  子") : QStringLiteral("女  子");
    const QString code = s.text(QStringLiteral("日水連コード")).trimmed();
    if (!code.isEmpty() && FNC_ByteLen(code) == 12) {
        const int body = FNC_StrToInt(FNC_ByteMid(code, 1, 2));
        if (body > 0)
            text += QStringLiteral("（") + names.memberBody(body) + QStringLiteral("）");
    }
    return text;
}

QString affiliationColumn(const reports::SourceRow& s, const QString& name, const QString& kana)
{
    return FNC_BytePadRight(s.text(name), 17) + FNC_BytePadRight(s.text(kana), 17);
}

QString schoolColumn(const reports::SourceRow& s)
{
    const int grade = s.integer(QStringLiteral("学年"));
    const QString school = s.text(QStringLiteral("学校"));
    return grade > 0 ? FNC_BytePadRight(school, 4) + QString::number(grade) + QStringLiteral("年") : FNC_BytePadRight(school, 6);
}

QString ageColumn(const QString& birth, const QString& firstDay)
{
    if (birth.trimmed().isEmpty())
        return {};
    const short age = FNC_NenreiGet(birth, firstDay);
    return age > 0 ? QString::number(age) : QString();
}

} // namespace

SwimmerListNames SwimmerListNames::read()
{
    SwimmerListNames names;
    QHash<int, int> rowsOf;
    dao::Recordset bodies = swgene::gDB->openRecordset(u8("SELECT 加盟団体番号, 加盟団体名称 FROM 加盟団体"),
                                                       dao::RecordsetType::Snapshot, dao::RecordsetOption::ReadOnly);
    for (; !bodies.eof(); bodies.moveNext()) {
        const int number = bodies.field(0).toInt();
        if (++rowsOf[number] == 1)
            names.memberBodies.insert(number, sixBytes(bodies.field(1)));
        else
            names.memberBodies.remove(number);
    }
    dao::Recordset organisations = swgene::gDB->openRecordset(u8("SELECT 団体番号, 団体名 FROM 団体"),
                                                              dao::RecordsetType::Snapshot, dao::RecordsetOption::ReadOnly);
    for (; !organisations.eof(); organisations.moveNext())
        names.organisations.insert(organisations.field(0).toInt(), sixBytes(organisations.field(1)));
    names.noOrganisations = names.organisations.isEmpty();
    return names;
}

QString SwimmerListNames::memberBody(int number) const
{
    return memberBodies.value(number, QString(6, u' '));
}

QString SwimmerListNames::organisation(int number) const
{
    return noOrganisations ? QString() : organisations.value(number, QString(6, u' '));
}

QString swimmerNumberColumn(int number)
{
    return QString::number(number).rightJustified(5).right(5);
}

reports::WorkRow swimmerListRow(const reports::SourceRow& s, int counter, const QString& firstDay,
                                const QString& printTime, const SwimmerListNames& names)
{
    const int number = required(s, QStringLiteral("選手番号"));
    const int sex = required(s, QStringLiteral("性別"));
    required(s, QStringLiteral("主所属"));
    const int organisation = s.integer(QStringLiteral("団体番号"));
    const QString birth = s.text(QStringLiteral("生年月日"));
    return {
        {1, counter},
        {2, swimmerNumberColumn(number)},
        {3, s.text(QStringLiteral("氏名"))},
        {4, s.text(QStringLiteral("カナ"))},
        {5, sexColumn(s, sex, names)},
        {6, affiliationColumn(s, QStringLiteral("所属名称1"), QStringLiteral("所属名称1カナ"))},
        {7, affiliationColumn(s, QStringLiteral("所属名称2"), QStringLiteral("所属名称2カナ"))},
        {8, affiliationColumn(s, QStringLiteral("所属名称3"), QStringLiteral("所属名称3カナ"))},
        {9, schoolColumn(s)},
        {10, birth},
        {11, ageColumn(birth, firstDay)},
        {12, organisation > 0 ? QString::number(organisation) + QStringLiteral("（") + names.organisation(organisation) + QStringLiteral("）")
                              : QString()},
        {13, s.text(QStringLiteral("日水連コード"))},
        {14, s.text(QStringLiteral("検索コード"))},
        {15, printTime},
        {16, s.text(QStringLiteral("新日水連コード"))},
    };
}

int fillSwimmerList(int first, int last, const QString& firstDay, const QString& printTime)
{
    swgene::gTaishoNo = 2;
    const SwimmerListNames names = SwimmerListNames::read();
    swgene::gTaishoNo = 1;
    reports::WorkTable work(u8("選手マスター一覧"));
    swgene::gTaishoNo = 2;
    // Each swimmer is written as it is read (step 2 reads, step 1 writes): the largest
    // register is never held in memory whole.
    int written = 0;
    reports::forEachMeetRow(
        u8("SELECT * FROM 選手マスター WHERE 選手番号 >= ? AND 選手番号 <= ? ORDER BY 選手番号"), {first, last},
        [&](const reports::MapRow& swimmer) {
            const reports::WorkRow row = swimmerListRow(swimmer, written + 1, firstDay, printTime, names);
            swgene::gTaishoNo = 1;
            work.add(row);
            swgene::gTaishoNo = 2;
            ++written;
        });
    work.finish();
    return written;
}

} // namespace print
