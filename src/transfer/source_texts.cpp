#include "transfer/source_texts.h"

#include "common/unfit_text_refusal.h"
#include "transfer/meet_source.h"
#include "transfer/record_tables.h"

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
    const MeetSettings& meet = source.settings;
    std::vector<std::pair<QString, Texts>> owners;
    owners.push_back({QStringLiteral("大会設定"),
                      {{QStringLiteral("大会名１"), meet.name1},
                       {QStringLiteral("大会名２"), meet.name2},
                       {QStringLiteral("会場名"), meet.venue}}});
    for (const auto& [number, name] : source.classNames)
        owners.push_back({numbered("クラス", number), {{QStringLiteral("名称"), name}}});
    for (const LabelRecordName& name : source.label.names)
        owners.push_back({QStringLiteral("記録名称"),
                          {{QStringLiteral("名称"), name.name}, {QStringLiteral("カナ"), name.kana}}});
    for (const Swimmer& s : source.swimmers) {
        Texts texts{{QStringLiteral("氏名"), s.name},
                    {QStringLiteral("カナ"), s.kana},
                    {QStringLiteral("学校"), s.school},
                    {QStringLiteral("生年月日"), s.birthDate},
                    {QStringLiteral("日水連コード"), s.federationCode},
                    {QStringLiteral("新日水連コード"), s.newFederationCode}};
        for (int k = 0; k < 3; ++k) {
            texts.emplace_back(numbered("所属名称", k + 1), s.affiliationNames[size_t(k)]);
            texts.emplace_back(numbered("所属名称", k + 1, "カナ"), s.affiliationNameReadings[size_t(k)]);
        }
        owners.push_back({numbered("選手番号", s.number), texts});
    }
    for (const RelayTeam& t : source.teams)
        owners.push_back({numbered("チーム番号", t.number),
                          {{QStringLiteral("チーム名"), t.name}, {QStringLiteral("ヨミガナ"), t.reading}}});
    for (const auto& [number, a] : source.affiliations)
        owners.push_back({numbered("所属番号", number),
                          {{QStringLiteral("所属名"), a.name}, {QStringLiteral("ヨミガナ"), a.reading}}});
    for (const PoolReading& reading : source.pool)
        owners.push_back({QStringLiteral("プールコンディション（%1）").arg(reading.date.trimmed()),
                          {{QStringLiteral("時刻"), reading.time}}});
    for (const TableRecord& r : carriedRecords(source.tableRecords))
        owners.push_back({QStringLiteral("新記録（区分%1 名称%2 %3 %4%5）")
                              .arg(QString::number(r.category), QString::number(r.nameNumber),
                                   r.sex == 1 ? QStringLiteral("男子") : QStringLiteral("女子"), r.stroke.trimmed(),
                                   r.distance.trimmed()),
                          {{QStringLiteral("記録"), r.time}}});
    for (const auto& [owner, texts] : owners)
        if (const QString refusal = ::unfitTextRefusal(owner, texts); !refusal.isEmpty())
            return refusal;
    return {};
}

} // namespace transfer
