#include "print/swimmer_master_list.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/register_batches.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/sjis/byte_width.h"
#include "reports/work_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <stdexcept>

// The largest register has tens of thousands of swimmers: each row is formatted on the UTF-8
// bytes the database gives and bound as they are, with no text decoded, boxed or encoded again
// on the way. Values not stored in the common form (a number kept as text, a decimal) take
// the general conversions, so every cell is the one those give.

namespace print {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

QByteArray sixBytes(const QVariant& name) { return FNC_FieldConv(name, kFieldFixedText, 6).toString().toUtf8(); }

// The swimmer columns read, in this order.
enum Source {
    Number, Sex, Name, Kana, Affiliation1, Affiliation2, Affiliation3, Kana1, Kana2, Kana3, School, Grade, Birth,
    Organisation, FederationCode, SearchCode, MainAffiliation, NewFederationCode, SourceCount
};
const char* const kSourceColumns = "選手番号, 性別, 氏名, カナ, 所属名称1, 所属名称2, 所属名称3, 所属名称1カナ, 所属名称2カナ,"
                                   " 所属名称3カナ, 学校, 学年, 生年月日, 団体番号, 日水連コード, 検索コード, 主所属, 新日水連コード";

bool onlyBlanks(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// The current swimmer's fields as the report fills read them: a text blank when it holds
// nothing but blanks, a number 0 when blank or outside the 16-bit range.
class SwimmerFields {
public:
    explicit SwimmerFields(const dao::RowReader& row) : row_(row) {}

    QByteArrayView text(int column)
    {
        switch (row_.storage(column)) {
        case dao::RowReader::Storage::Null: return {};
        case dao::RowReader::Storage::Text: {
            const QByteArrayView text = row_.utf8(column);
            return onlyBlanks(text) ? QByteArrayView() : text;
        }
        default:
            converted_[column] = valueText(FNC_FieldConv(row_.value(column), kFieldValueOrEmpty, 0)).toUtf8();
            return converted_[column];
        }
    }

    int integer(int column) const
    {
        switch (row_.storage(column)) {
        case dao::RowReader::Storage::Null: return 0;
        case dao::RowReader::Storage::Integer: {
            const qint64 v = row_.int64(column);
            return v >= -32768 && v <= 32767 ? static_cast<int>(v) : 0;
        }
        default: return FNC_FieldConv(row_.value(column), kFieldInteger, 0).toInt();
        }
    }

    // A number the row cannot do without: null stops the run, as any failed conversion does.
    int required(int column) const
    {
        switch (row_.storage(column)) {
        case dao::RowReader::Storage::Null: throw std::runtime_error(u8("型が一致しません。").toStdString());
        case dao::RowReader::Storage::Integer: return static_cast<int>(row_.int64(column));
        default: return row_.value(column).toInt();
        }
    }

private:
    const dao::RowReader& row_;
    std::array<QByteArray, SourceCount> converted_; // texts of values stored otherwise, per column
};

void append(std::string& out, QByteArrayView text) { out.append(text.data(), static_cast<size_t>(text.size())); }

void appendNumber(std::string& out, int number)
{
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

// FNC_BytePadRight: the text and at least one blank, up to `width` bytes.
void appendPadded(std::string& out, QByteArrayView text, int width)
{
    append(out, text);
    out.append(static_cast<size_t>(std::max(1, width - sjis::utf8ByteWidth(text))), ' ');
}

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The member body a federation code names: its first two digits when the code, trimmed, is
// 12 bytes wide; 0 otherwise.
int memberBodyNumber(QByteArrayView code)
{
    if (std::any_of(code.begin(), code.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        const QString text = QString::fromUtf8(code).trimmed();
        return FNC_ByteLen(text) == 12 ? FNC_StrToInt(FNC_ByteMid(text, 1, 2)) : 0;
    }
    while (!code.isEmpty() && isAsciiSpace(code.front()))
        code = code.sliced(1);
    while (!code.isEmpty() && isAsciiSpace(code.back()))
        code.chop(1);
    if (code.size() != 12)
        return 0;
    if (std::isdigit(static_cast<unsigned char>(code[0])) && std::isdigit(static_cast<unsigned char>(code[1])))
        return (code[0] - '0') * 10 + (code[1] - '0');
    return FNC_StrToInt(QString::fromLatin1(code.first(2)));
}

// One work-table row (columns 1..16) of the current swimmer, its cells reused from row to row.
class SwimmerListRow {
public:
    SwimmerListRow(const SwimmerListNames& names, const QString& firstDay, const QString& printTime)
        : names_(names), firstDay_(firstDay), printTime_(printTime.toUtf8())
    {
    }

    void write(dao::RowWriter& out, SwimmerFields& s, int counter)
    {
        const int number = s.required(Number);
        const int sex = s.required(Sex);
        s.required(MainAffiliation);
        for (std::string& cell : cells_)
            cell.clear();
        out.setInteger(0, counter);
        appendSwimmerNumberColumn(cells_[0], number);
        out.setText(1, cell(0));
        out.setText(2, s.text(Name));
        out.setText(3, s.text(Kana));
        sexColumn(cells_[1], sex, s.text(FederationCode));
        out.setText(4, cell(1));
        for (int i = 0; i < 3; ++i) {
            appendPadded(cells_[2 + i], s.text(Affiliation1 + i), 17);
            appendPadded(cells_[2 + i], s.text(Kana1 + i), 17);
            out.setText(5 + i, cell(2 + i));
        }
        schoolColumn(cells_[5], s.text(School), s.integer(Grade));
        out.setText(8, cell(5));
        const QByteArrayView birth = s.text(Birth);
        out.setText(9, birth);
        ageColumn(cells_[6], birth);
        out.setText(10, cell(6));
        organisationColumn(cells_[7], s.integer(Organisation));
        out.setText(11, cell(7));
        out.setText(12, s.text(FederationCode));
        out.setText(13, s.text(SearchCode));
        out.setText(14, printTime_);
        out.setText(15, s.text(NewFederationCode));
        out.run();
    }

private:
    QByteArrayView cell(int i) const { return {cells_[static_cast<size_t>(i)].data(), static_cast<qsizetype>(cells_[static_cast<size_t>(i)].size())}; }

    void sexColumn(std::string& out, int sex, QByteArrayView code) const
    {
        out += sex == 1 ? "男  子" : "女  子";
        const int body = memberBodyNumber(code);
        if (body > 0) {
            out += "（";
            append(out, names_.memberBody(body));
            out += "）";
        }
    }

    static void schoolColumn(std::string& out, QByteArrayView school, int grade)
    {
        if (grade <= 0) {
            appendPadded(out, school, 6);
            return;
        }
        appendPadded(out, school, 4);
        appendNumber(out, grade);
        out += "年";
    }

    void ageColumn(std::string& out, QByteArrayView birth) const
    {
        if (birth.isEmpty())
            return;
        const QString text = QString::fromUtf8(birth);
        if (text.trimmed().isEmpty())
            return;
        const short age = FNC_NenreiGet(text, firstDay_);
        if (age > 0)
            appendNumber(out, age);
    }

    void organisationColumn(std::string& out, int organisation) const
    {
        if (organisation <= 0)
            return;
        appendNumber(out, organisation);
        out += "（";
        append(out, names_.organisation(organisation));
        out += "）";
    }

    const SwimmerListNames& names_;
    const QString firstDay_;
    const QByteArray printTime_;
    std::array<std::string, 8> cells_; // the formatted columns: number, sex, 3 affiliations, school, age, organisation
};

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

QByteArray SwimmerListNames::memberBody(int number) const
{
    return memberBodies.value(number, QByteArray(6, ' '));
}

QByteArray SwimmerListNames::organisation(int number) const
{
    return noOrganisations ? QByteArray() : organisations.value(number, QByteArray(6, ' '));
}

void appendSwimmerNumberColumn(std::string& out, int number)
{
    const size_t start = out.size();
    appendNumber(out, number);
    const size_t length = out.size() - start;
    if (length > 5)
        out.erase(start, length - 5);
    else
        out.insert(start, 5 - length, ' ');
}

QString swimmerNumberColumn(int number)
{
    std::string column;
    appendSwimmerNumberColumn(column, number);
    return QString::fromLatin1(column.data(), static_cast<qsizetype>(column.size()));
}

int fillSwimmerList(int first, int last, const QString& firstDay, const QString& printTime)
{
    swgene::gTaishoNo = 2;
    const SwimmerListNames names = SwimmerListNames::read();
    swgene::gTaishoNo = 1;
    reports::WorkTable work(u8("選手マスター一覧"));
    swgene::gTaishoNo = 2;
    // Each swimmer is written as it is read (step 2 reads, step 1 writes): the largest
    // register is never held in memory whole, nor its read lock held for the whole list.
    SwimmerListRow row(names, firstDay, printTime);
    int written = 0;
    readSwimmersInBatches(*swgene::gDB, u8(kSourceColumns), first, last, [&](const dao::RowReader& swimmer) {
        SwimmerFields fields(swimmer);
        swgene::gTaishoNo = 1;
        row.write(work.writer(), fields, ++written);
        swgene::gTaishoNo = 2;
    });
    work.finish();
    return written;
}

} // namespace print
