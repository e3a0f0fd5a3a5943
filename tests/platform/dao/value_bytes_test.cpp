// Values keep their kind and their bytes on the way into the database and out of it, whichever
// way they are written or read.

#include "dao_fixture.h"

#include "platform/dao/blank_text.h"
#include "platform/dao/recordset.h"
#include "platform/dao/row_reader.h"
#include "platform/dao/row_writer.h"

#include <sqlite3.h>

#include <QDate>
#include <QStringEncoder>

#include <memory>
#include <vector>

using dao::RecordsetType;

namespace {

const char* kTable = "CREATE TABLE 値 (番号 INTEGER PRIMARY KEY, 文字 TEXT COLLATE JETTEXT, 数 INTEGER, 可否 YESNO, 副 TEXT);";

// Texts of every sort the meet holds, longer and shorter than eight bytes, with the first
// byte outside ASCII at the start, in the middle and last.
std::vector<QString> sampleTexts()
{
    return {
        u("1:02.33"),
        u("  1:02.33             59.12") + QString(153, QLatin1Char(' ')), // a lap field of 180
        QString(40, QLatin1Char(' ')),
        u("山田　太郎"),
        u("ﾔﾏﾀﾞ ﾀﾛｳ"),
        u("Renée"),
        u("abcdefgé"),
        u("abcdefghé"),
        u("éabcdefghijklmnop"),
        u("abcdefghijklmnopé"),
        u(""),
        QString(QChar(0xD800)) + u("x"), // a lone surrogate is written as the replacement character
        QString(2000, QChar(0x6C34)),    // 6,000 bytes: more than a run binds without a copy
    };
}

// The kind and the bytes (as hex) of a stored value, read through a plain connection of
// its own.
struct Stored {
    QString kind;
    QByteArray hex;
};

Stored storedAt(const QString& path, const char* column, qint64 number)
{
    sqlite3* raw = nullptr;
    Stored stored;
    if (sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const QByteArray sql = QByteArray("SELECT typeof(") + column + "), hex(" + column + ") FROM 値 WHERE 番号 = ?";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(raw, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_int64(statement, 1, number);
            if (sqlite3_step(statement) == SQLITE_ROW)
                stored = {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
                          QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))).toLower()};
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(raw);
    return stored;
}

} // namespace

// A text is stored as its UTF-8 (a blank one too) whether a statement, a recordset's update or
// a row writer binds it, and several texts of one statement, short and long, each keep their
// own; numbers, yes/no and null keep their kind.
TEST_F(DaoTest, BoundValuesAreStoredAsTheirBytesAndKinds)
{
    auto db = makeDatabase(u(kTable));
    const std::vector<QString> texts = sampleTexts();
    const QString insert = u("INSERT INTO 値 (番号, 文字) VALUES (?, ?)");
    qint64 number = 0;
    std::vector<std::pair<qint64, QString>> written;
    for (const QString& text : texts) {
        db->execute(insert, {++number, text});
        written.emplace_back(number, text);

        auto rs = db->openRecordset(u("値"), RecordsetType::Dynaset);
        rs.addNew();
        rs.setField(u("番号"), ++number);
        rs.setField(u("文字"), text);
        rs.update();
        written.emplace_back(number, text);

        dao::RowWriter writer = db->rowWriter(insert);
        writer.setInteger(0, ++number);
        writer.setValue(1, text);
        writer.run();
        written.emplace_back(number, text);
    }
    // Every sample in one statement, twice over: its texts fill the room it binds them from
    // and go past it, the long ones between short ones.
    QString rows;
    QVariantList values;
    for (int round = 0; round < 2; ++round)
        for (const QString& text : texts) {
            rows += rows.isEmpty() ? u("(?, ?)") : u(", (?, ?)");
            values << ++number << text;
            written.emplace_back(number, text);
        }
    db->execute(u("INSERT INTO 値 (番号, 文字) VALUES ") + rows, values);
    // One row writer for every sample, twice over, as a value and as UTF-8, each row with a
    // second text (the sample before it): a row's texts stay its own, beside each other and
    // beside the rows before and after it bound from the same room.
    std::vector<std::pair<qint64, QString>> besides;
    {
        dao::RowWriter writer = db->rowWriter(u("INSERT INTO 値 (番号, 文字, 副) VALUES (?, ?, ?)"));
        for (int round = 0; round < 2; ++round)
            for (size_t k = 0; k < texts.size(); ++k) {
                const QString& text = texts[k];
                const QString& beside = texts[(k + texts.size() - 1) % texts.size()];
                writer.setInteger(0, ++number);
                if (round == 0) {
                    writer.setValue(1, text);
                    writer.setValue(2, beside);
                } else {
                    writer.setText(1, text.toUtf8());
                    writer.setText(2, beside.toUtf8());
                }
                writer.run();
                written.emplace_back(number, round == 0 ? text : QString::fromUtf8(text.toUtf8()));
                besides.emplace_back(number, round == 0 ? beside : QString::fromUtf8(beside.toUtf8()));
            }
    }
    for (const auto& [at, text] : besides) {
        QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        EXPECT_EQ(storedAt(path(), "副", at).hex, QByteArray(utf8(text)).toHex()) << at;
    }

    for (const auto& [at, text] : written) {
        const Stored stored = storedAt(path(), "文字", at);
        EXPECT_EQ(stored.kind, u("text")) << at;
        QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        EXPECT_EQ(stored.hex, QByteArray(utf8(text)).toHex()) << at;
        // The stored text compares equal to the text bound again.
        auto found = db->openRecordset(u("SELECT 番号 FROM 値 WHERE 文字 = ? AND 番号 = ?"), RecordsetType::Snapshot, 0,
                                       {text, at});
        EXPECT_FALSE(found.eof()) << at;
    }

    const struct {
        QVariant value;
        const char* kind;
        const char* hex;
    } others[] = {
        {QVariant(), "null", ""},
        {QVariant(QString()), "text", ""}, // a null text is an empty text, not a null
        {7, "integer", "37"},
        {qlonglong(-40000), "integer", "2d3430303030"},
        {true, "integer", "2d31"},
        {false, "integer", "30"},
        {short(12), "integer", "3132"},
    };
    for (const auto& other : others) {
        db->execute(u("INSERT INTO 値 (番号, 数) VALUES (?, ?)"), {++number, other.value});
        const Stored stored = storedAt(path(), "数", number);
        EXPECT_EQ(stored.kind, u(other.kind)) << other.value.toString().toStdString();
        EXPECT_EQ(stored.hex, QByteArray(other.hex)) << other.value.toString().toStdString();
    }
}

// Each stored kind reads back as the same kind of value, whether through a snapshot, a table
// recordset, the row a Seek finds before the rows are read, or a row reader: texts decoded
// whole (a non-ASCII byte anywhere in them), blank texts shared, yes/no as a bool.
TEST_F(DaoTest, ReadValuesKeepTheirKinds)
{
    auto db = makeDatabase(u("CREATE TABLE 値 (番号 INTEGER PRIMARY KEY, 中身, 可否 YESNO);"));
    std::vector<QVariant> expected;
    for (const QString& text : sampleTexts())
        if (text.size() < 1000 && !text.startsWith(QChar(0xD800)))
            expected.push_back(text);
    expected.insert(expected.end(), {QVariant(qlonglong(-5)), QVariant(2.5), QVariant(QByteArray("\x01\xff", 2)),
                                     QVariant()});
    for (size_t i = 0; i < expected.size(); ++i)
        db->execute(u("INSERT INTO 値 VALUES (?, ?, ?)"), {qlonglong(i + 1), expected[i], i % 2 == 0 ? -1 : 0});

    const auto check = [&](const QVariant& number, const QVariant& value, const QVariant& yes, const char* how) {
        const size_t i = static_cast<size_t>(number.toLongLong() - 1);
        ASSERT_LT(i, expected.size()) << how;
        EXPECT_EQ(value.typeId(), expected[i].typeId()) << how << " row " << i + 1;
        EXPECT_EQ(value, expected[i]) << how << " row " << i + 1;
        EXPECT_EQ(value.isNull(), expected[i].isNull()) << how << " row " << i + 1;
        EXPECT_EQ(yes.typeId(), QMetaType::Bool) << how;
        EXPECT_EQ(yes.toBool(), i % 2 == 0) << how;
        const QString text = value.toString();
        if (value.typeId() == QMetaType::QString && !text.isEmpty() && text.trimmed().isEmpty()) {
            EXPECT_TRUE(text.isSharedWith(dao::blankText(static_cast<int>(text.size())))) << how;
        }
    };
    for (const auto type : {RecordsetType::Snapshot, RecordsetType::Table}) {
        auto rs = type == RecordsetType::Table ? db->openRecordset(u("値"), type)
                                               : db->openRecordset(u("SELECT * FROM 値 ORDER BY 番号"), type);
        int rows = 0;
        for (; !rs.eof(); rs.moveNext(), ++rows)
            check(rs.field(0), rs.field(1), rs.field(2), type == RecordsetType::Table ? "table" : "snapshot");
        EXPECT_EQ(rows, static_cast<int>(expected.size()));
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        auto rs = db->openRecordset(u("値"), RecordsetType::Table);
        rs.setIndex(u("PrimaryKey"));
        rs.seek(u("="), qlonglong(i + 1));
        ASSERT_FALSE(rs.noMatch()) << i;
        check(rs.field(0), rs.field(1), rs.field(2), "seek");
    }
    dao::RowReader reader = db->readRows(u("SELECT * FROM 値 ORDER BY 番号"));
    while (reader.next())
        check(reader.value(0), reader.value(1), reader.value(2), "reader");
}

// A field read in place is the field read as a copy, by position and by name, in every
// row and while an edit is pending, and is refused for the same reasons.
TEST_F(DaoTest, FieldReadInPlaceIsTheFieldReadAsACopy)
{
    auto db = makeDatabase(u(kTable) + u("INSERT INTO 値 VALUES (1, '一', 10, -1, NULL), (2, '  ', NULL, 0, NULL), (3, NULL, 30, 0, NULL);"));
    auto rs = db->openRecordset(u("SELECT * FROM 値 ORDER BY 番号"), RecordsetType::Dynaset);
    const QString names[] = {u("番号"), u("文字"), u("数"), u("可否"), u("副")};
    for (; !rs.eof(); rs.moveNext()) {
        for (int c = 0; c < rs.fieldCount(); ++c) {
            EXPECT_EQ(rs.fieldRef(c), rs.field(c)) << c;
            EXPECT_EQ(rs.fieldRef(c).typeId(), rs.field(c).typeId()) << c;
            EXPECT_EQ(&rs.fieldRef(names[c]), &rs.fieldRef(c)) << c;
        }
    }
    EXPECT_EQ(errorOf([&] { rs.fieldRef(0); }), dao::err::NoCurrentRecord);
    rs.moveFirst();
    EXPECT_EQ(errorOf([&] { rs.fieldRef(5); }), dao::err::ItemNotFound);
    EXPECT_EQ(errorOf([&] { rs.fieldRef(-1); }), dao::err::ItemNotFound);
    EXPECT_EQ(errorOf([&] { rs.fieldRef(u("無い項目")); }), dao::err::ItemNotFound);
    rs.edit();
    rs.setField(u("文字"), u("二"));
    EXPECT_EQ(rs.fieldRef(u("文字")), QVariant(u("二")));
    EXPECT_EQ(rs.fieldRef(1), rs.field(1));
    rs.cancelUpdate();
    EXPECT_EQ(rs.fieldRef(u("文字")), QVariant(u("一")));
}

// Blank runs are found exactly, at every length and wherever the first other character
// stands; the ideographic space and the tab are not blanks.
TEST(BlankText, FindsBlankRunsOfEveryLength)
{
    for (const int length : {0, 1, 3, 4, 5, 8, 63, 64, 65, 130, 600}) {
        const QString blanks(length, QLatin1Char(' '));
        EXPECT_TRUE(dao::isAllBlanks(blanks)) << length;
        EXPECT_EQ(dao::leadingBlankCount(blanks), length) << length;
        for (int at = 0; at < length; at += at < 9 ? 1 : 31) {
            for (const QChar other : {QChar(u'1'), QChar(0x3000), QChar(u'\t'), QChar(0x2020)}) {
                QString text = blanks;
                text[at] = other;
                EXPECT_FALSE(dao::isAllBlanks(text)) << length << " at " << at;
                EXPECT_EQ(dao::leadingBlankCount(text), at) << length << " at " << at;
                const qsizetype fromSecond = at == 0 ? length - 1 : at - 1; // a view not on a word's start
                EXPECT_EQ(dao::leadingBlankCount(QStringView(text).mid(1)), fromSecond) << length << " at " << at;
            }
        }
    }
}
