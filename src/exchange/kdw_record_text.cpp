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

std::optional<QString> recordFileRefusal(const sjis::EncodingJudge& judged, const std::vector<FixedRecord>& records,
                                         std::span<const NamedField> fields, std::optional<sjis::Encoding> chosen,
                                         const QString& path)
{
    const sjis::Verdict verdict = judged.judgement().verdict;
    QString reason;
    if (verdict == sjis::Verdict::Utf8 || (verdict == sjis::Verdict::Either && chosen == sjis::Encoding::Utf8))
        reason = QStringLiteral("ファイルがUTF-8で保存されています。");
    else if (verdict == sjis::Verdict::Either && !chosen)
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

Utf8Fields utf8FieldsOf(const sjis::EncodingJudge& file)
{
    return file.utf8Sound() ? Utf8Fields::Read : Utf8Fields::Refused;
}

std::optional<QString> textRejection(const FixedRecord& record, std::span<const NamedField> fields, Utf8Fields utf8Fields)
{
    for (const NamedField& f : fields) {
        if (f.doubleByte && utf8Fields == Utf8Fields::Refused
            && sjis::judgeField(fieldBytes(record, f.field), sjis::CutEnd::Allowed).verdict == sjis::Verdict::Utf8)
            return FNC_MsgFormat(QStringLiteral("%がUTF-8で保存されています。"), {QString::fromUtf8(f.caption)});
    }
    for (const NamedField& f : fields) {
        const QString unfit = sjis::firstUnfitCharacter(record.field(f.field));
        if (unfit.isEmpty())
            continue;
        const QString name = QString::fromUtf8(f.caption);
        // Bytes CP932 cannot read come out of the decoding as U+FFFD, which no field may hold.
        if (unfit == QChar(QChar::ReplacementCharacter))
            return FNC_MsgFormat(QStringLiteral("%にシフトJISの文字でないバイトがあります。"), {name});
        return FNC_MsgFormat(QStringLiteral("%に制御文字%があります。"), {name, sjis::nameOfCharacter(unfit)});
    }
    return std::nullopt;
}

std::span<const NamedField> swimmerFields()
{
    return kSwimmerFields;
}

std::optional<QString> swimmerTextRejection(const FixedRecord& swimmer, Utf8Fields utf8Fields)
{
    return textRejection(swimmer, kSwimmerFields, utf8Fields);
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
