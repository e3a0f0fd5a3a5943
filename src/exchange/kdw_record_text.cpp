#include "exchange/kdw_record_text.h"

#include "exchange/kdw_conversions.h"
#include "platform/sjis/field_fit.h"
#include "platform/sjis/utf8.h"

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

} // namespace

std::optional<QString> textRejection(const FixedRecord& record, std::span<const NamedField> fields)
{
    for (const NamedField& f : fields) {
        // A name the writer cut to its field may end inside a character.
        if (f.doubleByte && sjis::isUtf8Text(QByteArrayView(record.bytes).sliced(f.field.offset, f.field.width),
                                             sjis::CutEnd::Allowed))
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

std::optional<QString> swimmerTextRejection(const FixedRecord& swimmer)
{
    return textRejection(swimmer, kSwimmerFields);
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
