#include "exchange/kdw_record_text.h"

#include "exchange/kdw_conversions.h"
#include "platform/sjis/field_fit.h"

#include <algorithm>

namespace exchange {

namespace {

using namespace swcomp;

const NamedField kSwimmerFields[] = {
    {"登録No", kNumber, "L_PlayerID"},
    {"性別", kSex, "L_Sex"},
    {"氏名", kName, "L_Name", true},
    {"氏名読みかな", kKana, "L_Name_Kana"},
    {"所属名１（Ｎｏ）", affiliationNumber(0), "L_Section1_Number"},
    {"所属名１（漢字）", affiliationName(0), "L_Section1_Name_Kanji", true},
    {"所属名１（カナ）", affiliationKana(0), "L_Section1_Name_Kana"},
    {"所属名2（Ｎｏ）", affiliationNumber(1), "L_Section2_Number"},
    {"所属名2（漢字）", affiliationName(1), "L_Section2_Name_Kanji", true},
    {"所属名2（カナ）", affiliationKana(1), "L_Section2_Name_Kana"},
    {"所属名3（Ｎｏ）", affiliationNumber(2), "L_Section3_Number"},
    {"所属名3（漢字）", affiliationName(2), "L_Section3_Name_Kanji", true},
    {"所属名3（カナ）", affiliationKana(2), "L_Section3_Name_Kana"},
    {"使用所属Ｎｏ", kMainAffiliation, "L_Used_Section_Number"},
    {"学校コード", kSchool, "L_SchoolID"},
    {"学年", kYear, "L_Grade"},
    {"生年月日", kBirth, "L_Born"},
    {"年齢", kAge, "L_Age"},
    {"団体コード", kOrganisation, "L_Group_Code"},
    {"日水連コード", kFederationCode, "L_NSR_Code"},
    {"新日水連コード", kNewFederationCode, "L_NSR_Code_New"},
};

const NamedField kEntryFields[] = {
    {"登録No", swent::kNumber},
    {"エントリーNo.", swent::kEntryNumber},
    {"性別", swent::kSex},
    {"種目コード", swent::kStroke},
    {"距離コード", swent::kDistance},
    {"クラスNo.", swent::kClass},
    {"エントリータイム", swent::kTime},
    {"不参加", swent::kMark},
};


QByteArrayView fieldBytes(const FixedRecord& record, swcomp::Field field)
{
    return QByteArrayView(record.bytes).sliced(field.offset, field.width);
}

bool beyondAscii(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

// A record judged on its own names: UTF-8 when one of them alone plainly is, else as they read
// together; `named` the field a refusal names (that one, else the first beyond ASCII).
struct OwnNames {
    sjis::EncodingJudgement judged;
    const NamedField* named = nullptr;
};

OwnNames judgeOwnNames(const FixedRecord& record, std::span<const NamedField> fields)
{
    // A name the writer cut to its field may end inside a character.
    sjis::EncodingJudge judge(sjis::CutEnd::Allowed);
    const NamedField* firstBeyondAscii = nullptr;
    for (const NamedField& f : fields) {
        if (!f.doubleByte)
            continue;
        const QByteArrayView bytes = fieldBytes(record, f.field);
        if (sjis::judgeField(bytes, sjis::CutEnd::Allowed).verdict == sjis::Verdict::Utf8)
            return {{sjis::Verdict::Utf8, {}, {}}, &f};
        if (!firstBeyondAscii && beyondAscii(bytes))
            firstBeyondAscii = &f;
        judge.add(bytes);
    }
    return {judge.judgement(), firstBeyondAscii};
}

// The name fields of a record, the text it is judged by: records that differ only in other
// fields (a team's records, one for each of its events) hold the same text.
QByteArray namesText(const FixedRecord& record, std::span<const NamedField> fields)
{
    QByteArray text;
    for (const NamedField& f : fields)
        if (f.doubleByte)
            text += fieldBytes(record, f.field).toByteArray() + '\n';
    return text;
}

// Why a field of the record is refused whatever its names are read as, none when no field is:
// bytes that are no CP932, or a control character. Only the fields named are looked at.
std::optional<QString> fieldRefusal(const FixedRecord& record, std::span<const NamedField> fields)
{
    for (const NamedField& f : fields) {
        const QString unfit = sjis::firstUnfitCharacter(record.field(f.field));
        if (unfit.isEmpty())
            continue;
        const QString name = QString::fromUtf8(f.caption);
        // Bytes CP932 cannot read come out of the decoding as U+FFFD, which no field may hold;
        // bytes that are UTF-8 all the same (劇団μ) are named so.
        if (unfit == QChar(QChar::ReplacementCharacter)) {
            if (sjis::isWellFormedUtf8(fieldBytes(record, f.field), sjis::CutEnd::Allowed))
                return FNC_MsgFormat(QStringLiteral("%がUTF-8で保存されています。"), {name});
            return FNC_MsgFormat(QStringLiteral("%にシフトJISの文字でないバイトがあります。"), {name});
        }
        return FNC_MsgFormat(QStringLiteral("%に制御文字%があります。"), {name, sjis::nameOfCharacter(unfit)});
    }
    return std::nullopt;
}

} // namespace

sjis::EncodingJudge judgeRecords(const std::vector<FixedRecord>& records, std::span<const NamedField> fields)
{
    // A name the writer cut to its field may end inside a character.
    sjis::EncodingJudge judge(sjis::CutEnd::Allowed);
    for (const FixedRecord& record : records) {
        for (const NamedField& f : fields)
            if (f.doubleByte)
                judge.add(fieldBytes(record, f.field));
    }
    return judge;
}

FileJudgement judgeRecordFile(const std::vector<FixedRecord>& records, std::span<const NamedField> fields,
                              const PartLeftOut& leftOut)
{
    const sjis::EncodingJudge whole = judgeRecords(records, fields);
    FileJudgement judged{FileParts::Records, whole.judgement(), {}};
    if (whole.utf8Sound())
        return judged;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const OwnNames own = judgeOwnNames(records[i], fields);
        if (own.judged.verdict == sjis::Verdict::Either)
            judged.addBothWays(static_cast<qsizetype>(i), namesText(records[i], fields), own.judged, leftOut);
    }
    return judged;
}

std::optional<QString> recordFileRefusal(const sjis::EncodingJudge& judged, const std::vector<FixedRecord>& records,
                                         std::span<const NamedField> fields, const EncodingChoice& chosen,
                                         const QString& path)
{
    const sjis::Verdict verdict = judged.judgement().verdict;
    QString reason;
    if (verdict == sjis::Verdict::Utf8 || (verdict == sjis::Verdict::Either && chosen.file == sjis::Encoding::Utf8))
        reason = QStringLiteral("ファイルがUTF-8で保存されています。");
    else if (verdict == sjis::Verdict::Either && !chosen.file)
        reason = QStringLiteral("シフトJISかUTF-8か判別できません。");
    else
        return std::nullopt;
    std::size_t first = 0;
    while (first < records.size()
           && std::none_of(fields.begin(), fields.end(), [&](const NamedField& f) {
                  return f.doubleByte && beyondAscii(fieldBytes(records[first], f.field));
              }))
        ++first;
    return FNC_MsgFormat(QStringLiteral("%（%件目のレコード）$シフトJISで保存したファイルを指定してください。$[%]"),
                         {reason, QString::number(first + 1), path});
}

RecordNames recordNamesOf(const sjis::EncodingJudge& file, const EncodingChoice& choice, std::size_t index,
                          const PartLeftOut& leftOut)
{
    const auto at = static_cast<qsizetype>(index);
    RecordNames names{!file.utf8Sound(), choice.part(at)};
    if (names.judgedAlone && !names.chosen && refusedEitherWay(leftOut, at))
        names.chosen = sjis::Encoding::Cp932;
    return names;
}

std::optional<QString> textRejection(const FixedRecord& record, std::span<const NamedField> fields, const RecordNames& names)
{
    std::optional<QString> refusal = fieldRefusal(record, fields);
    if (names.judgedAlone) {
        const OwnNames own = judgeOwnNames(record, fields);
        switch (partReading(own.judged.verdict, names.chosen)) {
        case PartReading::Cp932: break;
        case PartReading::Utf8:
            return FNC_MsgFormat(QStringLiteral("%がUTF-8で保存されています。"), {QString::fromUtf8(own.named->caption)});
        case PartReading::Unsettled:
            // Nobody was asked (the record came in after the question): a field that leaves it
            // out anyway is named first.
            if (!refusal)
                refusal = FNC_MsgFormat(QStringLiteral("%がシフトJISかUTF-8か判別できません。"), {QString::fromUtf8(own.named->caption)});
            break;
        }
    }
    return refusal;
}

std::span<const NamedField> swimmerFields()
{
    return kSwimmerFields;
}

std::optional<QString> swimmerTextRejection(const FixedRecord& swimmer, const RecordNames& names)
{
    return textRejection(swimmer, kSwimmerFields, names);
}

std::optional<QString> entryTextRejection(const FixedRecord& entry)
{
    return textRejection(entry, kEntryFields);
}

std::optional<QString> fieldTextRejection(const FixedRecord& entry, swcomp::Field field)
{
    for (const NamedField& f : kEntryFields)
        if (f.field.offset == field.offset && f.field.width == field.width)
            return textRejection(entry, std::span(&f, 1));
    return std::nullopt;
}

QString loggableText(const QString& text)
{
    QString out;
    for (const QChar c : text)
        out += sjis::isControlCharacter(c.unicode()) ? sjis::nameOfCharacter(QString(c)) : QString(c);
    return out;
}

} // namespace exchange
