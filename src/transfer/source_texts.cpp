/*
 * Tests the meet's texts owner by owner and returns the refusal for the first owner holding an
 * unfit one, or an empty string when the whole walk passes. Settings come first, then class names,
 * label record names, swimmers, teams, affiliations, pool readings and the record-table rows that
 * travel. One lambda does the testing and leaves its message in a shared variable, so each step
 * only returns that variable when the lambda answers true.
 */
#include "transfer/source_texts.h"

#include "common/unfit_text_refusal.h"
#include "transfer/meet_source.h"
#include "transfer/record_tables.h"

#include "platform/sjis/field_fit.h"

#include <utility>
#include <vector>

namespace transfer {
namespace {

using Texts = std::vector<std::pair<QString, QString>>;

QString numbered(const char* prefix, int number, const char* suffix = "")
{
    return QString::fromUtf8(prefix) + QString::number(number) + QString::fromUtf8(suffix);
}

} // namespace

QString unfitTextRefusal(const MeetSource& source)
{
    // Each owner's texts are checked in the order the refusal names the first unfit one; an
    // owner's name is made only for a refusal (the register's thousands of swimmers fit).
    QString refusal;
    // owner is a callable, run only after a text has failed. The leading :: picks the global
    // two-argument builder, not the function being defined here.
    const auto refused = [&refusal](const auto& owner, const Texts& texts) {
        for (const auto& text : texts)
            if (!sjis::firstUnfitCharacter(text.second).isEmpty()) {
                refusal = ::unfitTextRefusal(owner(), texts);
                return true;
            }
        return false;
    };
    // Wraps a fixed name as a callable, the form refused expects; the name is moved into the
    // closure because the parameter is gone when the closure runs.
    const auto named = [](QString name) { return [name = std::move(name)] { return name; }; };
    const MeetSettings& meet = source.settings;
    if (refused(named(QStringLiteral("大会設定")), {{QStringLiteral("大会名１"), meet.name1},
                                                    {QStringLiteral("大会名２"), meet.name2},
                                                    {QStringLiteral("会場名"), meet.venue}}))
        return refusal;
    // The init-capture number = number is needed because C++17 lambdas cannot capture a structured
    // binding directly.
    for (const auto& [number, name] : source.classNames)
        if (refused([number = number] { return numbered("クラス", number); }, {{QStringLiteral("名称"), name}}))
            return refusal;
    for (const LabelRecordName& name : source.label.names)
        if (refused(named(QStringLiteral("記録名称")), {{QStringLiteral("名称"), name.name}, {QStringLiteral("カナ"), name.kana}}))
            return refusal;
    // Static, so the labels are built once and not for every swimmer; index k here matches index k
    // of the swimmer's own arrays.
    static const QString affiliationNames[3] = {QStringLiteral("所属名称1"), QStringLiteral("所属名称2"),
                                                QStringLiteral("所属名称3")};
    static const QString affiliationReadings[3] = {QStringLiteral("所属名称1カナ"), QStringLiteral("所属名称2カナ"),
                                                   QStringLiteral("所属名称3カナ")};
    for (const Swimmer& s : source.swimmers) {
        Texts texts{{QStringLiteral("氏名"), s.name},
                    {QStringLiteral("カナ"), s.kana},
                    {QStringLiteral("学校"), s.school},
                    {QStringLiteral("生年月日"), s.birthDate},
                    {QStringLiteral("日水連コード"), s.federationCode},
                    {QStringLiteral("新日水連コード"), s.newFederationCode}};
        for (size_t k = 0; k < 3; ++k) {
            texts.emplace_back(affiliationNames[k], s.affiliationNames[k]);
            texts.emplace_back(affiliationReadings[k], s.affiliationNameReadings[k]);
        }
        if (refused([&s] { return numbered("選手番号", s.number); }, texts))
            return refusal;
    }
    for (const RelayTeam& t : source.teams)
        if (refused([&t] { return numbered("チーム番号", t.number); },
                    {{QStringLiteral("チーム名"), t.name}, {QStringLiteral("ヨミガナ"), t.reading}}))
            return refusal;
    for (const auto& [number, a] : source.affiliations)
        if (refused([number = number] { return numbered("所属番号", number); },
                    {{QStringLiteral("所属名"), a.name}, {QStringLiteral("ヨミガナ"), a.reading}}))
            return refusal;
    for (const PoolReading& reading : source.pool)
        if (refused([&reading] { return QStringLiteral("プールコンディション（%1）").arg(reading.date.trimmed()); },
                    {{QStringLiteral("時刻"), reading.time}}))
            return refusal;
    // Only the rows carriedRecords returns are tested, so an unfit time in a row it leaves out
    // does not stop the copy.
    for (const TableRecord& r : carriedRecords(source.tableRecords))
        if (refused(
                [&r] {
                    // The multi-argument arg fills the places in one pass, so a % followed by a
                    // digit inside a stroke or distance is not taken for another place.
                    return QStringLiteral("新記録（区分%1 名称%2 %3 %4%5）")
                        .arg(QString::number(r.category), QString::number(r.nameNumber),
                             r.sex == 1 ? QStringLiteral("男子") : QStringLiteral("女子"), r.stroke.trimmed(),
                             r.distance.trimmed());
                },
                {{QStringLiteral("記録"), r.time}}))
            return refusal;
    return {};
}

} // namespace transfer
