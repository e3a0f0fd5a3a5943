#include "dao_fixture.h"

#include "platform/dao/recordset.h"
#include "platform/dao/recordset_rows.h"

#include <QDate>

using dao::RecordsetType;

namespace {

const char* kSwimmers = R"(
CREATE TABLE 選手マスター (
  選手番号 INTEGER PRIMARY KEY,
  氏名 TEXT COLLATE JETTEXT,
  所属名称1 TEXT COLLATE JETTEXT,
  性別 INTEGER,
  現役 BOOLEAN DEFAULT 0
);
INSERT INTO 選手マスター VALUES (1, '山田', 'Ａ', 1, -1), (2, '佐藤', 'B', 2, 0), (3, '鈴木', NULL, 1, 0);
)";

} // namespace

TEST_F(DaoTest, SnapshotMovesAndReadsFieldsByName)
{
    auto db = makeDatabase(u(kSwimmers));
    auto rs = db->openRecordset(u("SELECT * FROM 選手マスター ORDER BY 選手番号"), RecordsetType::Snapshot);
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(u("氏名")).toString(), u("山田"));
    EXPECT_EQ(rs.field(u("所属名称１")).toString(), u("Ａ")); // full-width digit finds the field
    EXPECT_EQ(rs.field(u("現役")).toBool(), true);
    rs.moveLast();
    EXPECT_TRUE(rs.field(u("所属名称1")).isNull());
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(errorOf([&] { rs.field(u("氏名")); }), dao::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), dao::err::NoCurrentRecord);
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(errorOf([&] { rs.field(u("無い項目")); }), dao::err::ItemNotFound);
    EXPECT_EQ(errorOf([&] { rs.edit(); }), dao::err::ReadOnly);
}

TEST_F(DaoTest, EmptyRecordsetIsAtBothEnds)
{
    auto db = makeDatabase(u(kSwimmers));
    auto rs = db->openRecordset(u("SELECT * FROM 選手マスター WHERE 選手番号 > 99"), RecordsetType::Dynaset);
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(errorOf([&] { rs.moveFirst(); }), dao::err::NoCurrentRecord);
}

TEST_F(DaoTest, DynasetAddsEditsAndDeletesRows)
{
    auto db = makeDatabase(u(kSwimmers));
    auto rs = db->openRecordset(u("SELECT * FROM 選手マスター WHERE 性別 = ?"), RecordsetType::Dynaset, 0, {1});
    ASSERT_EQ(rs.recordCount(), 2);
    rs.edit();
    rs.setField(u("氏名"), u("山田太郎"));
    rs.setField(u("現役"), false);
    rs.update();
    rs.addNew();
    rs.setField(u("選手番号"), 7);
    rs.setField(u("氏名"), u("田中"));
    rs.setField(u("性別"), 1);
    rs.update();
    EXPECT_EQ(rs.field(u("選手番号")).toInt(), 1); // the current row stays where it was
    EXPECT_EQ(rs.recordCount(), 3);
    rs.moveNext();
    rs.deleteRecord(); // 3
    rs.moveNext();
    EXPECT_EQ(rs.field(u("氏名")).toString(), u("田中"));
    EXPECT_EQ(rs.field(u("現役")).toInt(), 0); // the table's default came back

    auto check = db->openRecordset(u("SELECT 選手番号, 氏名, 現役 FROM 選手マスター ORDER BY 選手番号"),
                                   RecordsetType::Snapshot);
    QStringList seen;
    for (; !check.eof(); check.moveNext())
        seen << check.field(0).toString() + QLatin1Char(':') + check.field(1).toString() + QLatin1Char(':')
                    + check.field(2).toString();
    EXPECT_EQ(seen, (QStringList{u("1:山田太郎:false"), u("2:佐藤:false"), u("7:田中:false")}));
}

TEST_F(DaoTest, DuplicateKeyIs3022AndLeavesTheRowsAlone)
{
    auto db = makeDatabase(u(kSwimmers));
    auto rs = db->openRecordset(u("選手マスター"), RecordsetType::Table);
    rs.addNew();
    rs.setField(u("選手番号"), 2);
    EXPECT_EQ(errorOf([&] { rs.update(); }), dao::err::Duplicate);
    EXPECT_EQ(errorOf([&] { db->execute(u("INSERT INTO 選手マスター (選手番号) VALUES (?)"), {3}); }),
              dao::err::Duplicate);
    rs.cancelUpdate();
    EXPECT_EQ(rs.recordCount(), 3);
}

TEST_F(DaoTest, BookmarkReturnsToTheRow)
{
    auto db = makeDatabase(u(kSwimmers));
    auto rs = db->openRecordset(u("選手マスター"), RecordsetType::Dynaset);
    rs.moveNext();
    const dao::Bookmark mark = rs.bookmark();
    rs.moveLast();
    rs.setBookmark(mark);
    EXPECT_EQ(rs.field(u("選手番号")).toInt(), 2);
    EXPECT_EQ(errorOf([&] { rs.setBookmark(999); }), dao::err::InvalidBookmark);
}

TEST_F(DaoTest, OpeningErrorsCarryTheEngineNumbers)
{
    auto db = makeDatabase(u(kSwimmers));
    EXPECT_EQ(errorOf([&] { db->openRecordset(u("SWPSYS")); }), dao::err::NoSuchTable);
    EXPECT_EQ(errorOf([&] { db->openRecordset(u("SELECT * FROM SWPSYS")); }), dao::err::NoSuchTable);
    EXPECT_EQ(errorOf([&] { dao::Database::open(path(QStringLiteral("none.mdb"))); }), dao::err::FileNotFound);
    EXPECT_EQ(errorOf([&] { dao::Database::create(path()); }), dao::err::DatabaseExists);
    db->close();
    EXPECT_EQ(errorOf([&] { db->execute(u("DELETE FROM 選手マスター")); }), dao::err::ObjectInvalid);
}

// After an Update (of an edited or an added row) the recordset holds each field as a
// fresh read of the table gives it, whatever kind of value was written into whatever
// kind of column.
TEST_F(DaoTest, UpdatedRowReadsAsTheTableHoldsIt)
{
    auto db =
        makeDatabase(u("CREATE TABLE 選手 (番号 INTEGER PRIMARY KEY, 氏名 TEXT, 年齢 INTEGER, 登録 YESNO,"
                       " 身長 REAL, 生年月日 DATETIME, 区分 INTEGER DEFAULT 3);"
                       "INSERT INTO 選手 VALUES (1, '一郎', 20, 0, 170.5, '2000/01/01', 1);"));
    const QVariant values[] = {
        QVariant(7),      QVariant(u("12")),           QVariant(true),         QVariant(2.0),
        QVariant(u("x")), QVariant(QDate(2001, 2, 3)), QVariant(qlonglong(9)), QVariant()};
    const char* fields[] = {"氏名", "年齢", "登録", "身長", "生年月日"};
    for (const QVariant& value : values) {
        for (const char* field : fields) {
            for (const bool adding : {false, true}) {
                auto rs = db->openRecordset(u("選手"), RecordsetType::Dynaset);
                adding ? rs.addNew() : rs.edit();
                rs.setField(u(field), value);
                rs.update();
                rs.setBookmark(rs.lastModified());
                auto fresh = db->openRecordset(u("SELECT * FROM 選手 WHERE 番号 = ?"),
                                               RecordsetType::Snapshot, 0, {rs.field(0)});
                for (int c = 0; c < rs.fieldCount(); ++c) {
                    EXPECT_EQ(rs.field(c), fresh.field(c))
                        << field << " = " << value.toString().toStdString() << " column " << c;
                    EXPECT_EQ(rs.field(c).typeId(), fresh.field(c).typeId())
                        << field << " = " << value.toString().toStdString() << " column " << c;
                }
            }
        }
    }
}

// A long pass reads its rows as the statement steps: the values are the snapshot's, the
// same statement text run meanwhile does not disturb it, and a closed database ends it.
TEST_F(DaoTest, RowReaderGivesTheSnapshotsRowsAsItSteps)
{
    auto db = makeDatabase(u(kSwimmers));
    const QString sql = u("SELECT * FROM 選手マスター WHERE 選手番号 >= ? ORDER BY 選手番号");
    auto snapshot = db->openRecordset(sql, RecordsetType::Snapshot, 0, {2});
    dao::RowReader reader = db->readRows(sql, {2});
    ASSERT_EQ(reader.columnNames(), (QStringList{u("選手番号"), u("氏名"), u("所属名称1"), u("性別"), u("現役")}));
    for (; !snapshot.eof(); snapshot.moveNext()) {
        ASSERT_TRUE(reader.next());
        db->openRecordset(sql, RecordsetType::Snapshot, 0, {1}); // the same text, read whole meanwhile
        for (int c = 0; c < reader.columnCount(); ++c) {
            EXPECT_EQ(reader.value(c), snapshot.field(c)) << c;
            EXPECT_EQ(reader.value(c).typeId(), snapshot.field(c).typeId()) << c;
        }
    }
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(errorOf([&] { reader.value(0); }), dao::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { db->readRows(u("SELECT * FROM 選手マスター WHERE 選手番号 = ?")); }),
              dao::err::TooFewParameters);

    dao::RowReader open = db->readRows(sql, {1});
    ASSERT_TRUE(open.next());
    db->close();
    EXPECT_EQ(errorOf([&] { open.next(); }), dao::err::ObjectInvalid);
}

// A long fill reads UTF-8 as stored and writes it back as it is: the raw reads give what the
// values give, a value set for one run is not carried into the next, and a failed run leaves
// the statement ready for the next row.
TEST_F(DaoTest, RowWriterBindsRawValuesAndForgetsThemAfterEachRun)
{
    auto db = makeDatabase(u(kSwimmers));
    dao::RowReader reader = db->readRows(u("SELECT 選手番号, 氏名, 所属名称1 FROM 選手マスター ORDER BY 選手番号"));
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.storage(0), dao::RowReader::Storage::Integer);
    EXPECT_EQ(reader.int64(0), 1);
    EXPECT_EQ(reader.storage(1), dao::RowReader::Storage::Text);
    EXPECT_EQ(QString::fromUtf8(reader.utf8(1)), reader.value(1).toString());
    while (reader.next()) {
    }
    EXPECT_EQ(errorOf([&] { reader.utf8(1); }), dao::err::NoCurrentRecord);

    dao::RowWriter writer = db->rowWriter(u("INSERT INTO 選手マスター (選手番号, 氏名, 所属名称1) VALUES (?, ?, ?)"));
    writer.setInteger(0, 10);
    writer.setText(1, u("高橋").toUtf8());
    writer.setText(2, QByteArrayView());
    writer.run();
    writer.setInteger(0, 11);
    writer.run();
    writer.setInteger(0, 10); // the key is taken
    EXPECT_NE(errorOf([&] { writer.run(); }), 0);
    writer.setInteger(0, 12);
    writer.setValue(1, u("Ｂ"));
    writer.run();
    EXPECT_EQ(errorOf([&] { writer.setText(3, "x"); }), dao::err::ItemNotFound);

    auto rs = db->openRecordset(u("SELECT 選手番号, 氏名, 所属名称1 FROM 選手マスター WHERE 選手番号 >= 10 ORDER BY 選手番号"),
                                RecordsetType::Snapshot);
    const QVariant expected[][3] = {{10, u("高橋"), QString()}, {11, QVariant(), QVariant()}, {12, u("Ｂ"), QVariant()}};
    for (const auto& row : expected) {
        ASSERT_FALSE(rs.eof());
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(rs.field(c).toString(), row[c].toString()) << c;
        EXPECT_EQ(rs.field(1).isNull(), row[1].isNull());
        EXPECT_EQ(rs.field(2).isNull(), row[2].isNull());
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
}

// Readers and writers built again and again over one text reuse its statement: one taken
// again starts afresh, without the values or the place of the last, and one left half-read
// holds no lock that keeps another user from writing.
TEST_F(DaoTest, StatementTakenAgainStartsAfresh)
{
    auto db = makeDatabase(u(kSwimmers));
    const QString sql = u("SELECT 選手番号 FROM 選手マスター WHERE 選手番号 >= ? ORDER BY 選手番号");
    {
        dao::RowReader halfRead = db->readRows(sql, {1});
        ASSERT_TRUE(halfRead.next());
    }
    auto other = dao::Database::open(path());
    other->execute(u("UPDATE 選手マスター SET 氏名 = 'x' WHERE 選手番号 = 3"));
    EXPECT_EQ(other->recordsAffected(), 1);

    dao::RowReader again = db->readRows(sql, {2});
    QVariantList numbers;
    while (again.next())
        numbers << again.value(0);
    EXPECT_EQ(numbers, (QVariantList{2, 3}));

    const QString insert = u("INSERT INTO 選手マスター (選手番号, 氏名) VALUES (?, ?)");
    {
        dao::RowWriter unused = db->rowWriter(insert);
        unused.setValue(1, u("高橋"));
    }
    dao::RowWriter writer = db->rowWriter(insert);
    writer.setInteger(0, 20);
    writer.run();
    auto rs = db->openRecordset(u("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 20"), RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_TRUE(rs.field(0).isNull());
}

// The row store finds each position in its blocks, read in order or not, while rows come and
// go at the front, the middle and the end (each block holds a few hundred rows).
TEST(RowStore, ReadsEveryPositionWhileRowsComeAndGo)
{
    dao::detail::RowStore store;
    std::vector<qint64> expected;
    const auto check = [&](const char* step) {
        ASSERT_EQ(store.size(), static_cast<qsizetype>(expected.size())) << step;
        for (qsizetype at : {qsizetype{0}, store.size() / 2, store.size() - 1, qsizetype{3}, store.size() - 2})
            if (at >= 0 && at < store.size()) {
                ASSERT_EQ(store[at].id, expected[static_cast<size_t>(at)]) << step << " at " << at;
            }
        for (qsizetype at = 0; at < store.size(); ++at)
            ASSERT_EQ(store[at].id, expected[static_cast<size_t>(at)]) << step << " at " << at;
    };
    qint64 next = 0;
    const auto insert = [&](qsizetype at) {
        store.insert(at, dao::detail::Row{next, {}, false});
        expected.insert(expected.begin() + at, next++);
    };
    for (int k = 0; k < 3000; ++k)
        insert(static_cast<qsizetype>(expected.size()));
    check("appended");
    for (int k = 0; k < 700; ++k)
        insert(0);
    check("put in front");
    for (int k = 0; k < 900; ++k)
        insert(static_cast<qsizetype>(expected.size()) / 3);
    check("put in the middle");
    for (qsizetype at = store.size() - 1; at >= 0; at -= 2) {
        (void)store[at];
        store.erase(at);
        expected.erase(expected.begin() + at);
    }
    check("every other row erased from the end");
}

// Rows taken from near the front leave free slots that rows put near the front take again;
// each row keeps its own values through every move, and a store used as a queue (rows added
// at the end, taken from the front) keeps its rows in order.
TEST(RowStore, KeepsEachRowsValuesWhileTheFrontEmptiesAndFillsAgain)
{
    dao::detail::RowStore store;
    std::vector<qint64> expected;
    qint64 next = 0;
    const auto insert = [&](qsizetype at) {
        store.insert(at, dao::detail::Row{next, {QVariant(next * 7)}, false});
        expected.insert(expected.begin() + at, next++);
    };
    const auto erase = [&](qsizetype at) {
        store.erase(at);
        expected.erase(expected.begin() + at);
    };
    const auto check = [&](const char* step) {
        ASSERT_EQ(store.size(), static_cast<qsizetype>(expected.size())) << step;
        for (qsizetype at = 0; at < store.size(); ++at) {
            ASSERT_EQ(store[at].id, expected[static_cast<size_t>(at)]) << step << " at " << at;
            ASSERT_EQ(store[at].values.at(0).toLongLong(), store[at].id * 7) << step << " at " << at;
        }
    };
    for (int k = 0; k < 3000; ++k)
        insert(static_cast<qsizetype>(expected.size()));
    for (int k = 0; k < 700; ++k)
        erase(0);
    check("taken from the front");
    for (int k = 0; k < 300; ++k)
        erase(k % 7);
    check("taken from near the front");
    for (int k = 0; k < 400; ++k)
        insert(k % 5);
    check("put near the front");
    for (int k = 0; k < 200; ++k) {
        erase(3);
        insert(2);
    }
    check("taken and put in turns");
    for (int k = 0; k < 5000; ++k) {
        insert(static_cast<qsizetype>(expected.size()));
        erase(0);
    }
    check("used as a queue");
    while (!expected.empty())
        erase(0);
    check("emptied");
    insert(0);
    check("filled again");
}

// A statement's columns are described once for its recordsets; a change of the table's
// columns, by this connection or another, shows in the next recordset of the same statement.
TEST_F(DaoTest, RecordsetOfTheSameStatementSeesColumnsAddedMeanwhile)
{
    auto db = makeDatabase(u(kSwimmers));
    auto other = dao::Database::open(path());
    const QString sql = u("SELECT * FROM 選手マスター WHERE 選手番号 = 1");
    for (int round = 0; round < 2; ++round) {
        const int before = db->openRecordset(sql, RecordsetType::Snapshot).fieldCount();
        const QString column = QStringLiteral("追加%1").arg(round);
        (round == 0 ? *db : *other).execute(u("ALTER TABLE 選手マスター ADD COLUMN ") + column + u(" INTEGER DEFAULT 7"));
        for (const auto type : {RecordsetType::Snapshot, RecordsetType::Dynaset}) {
            auto rs = db->openRecordset(sql, type);
            EXPECT_EQ(rs.fieldCount(), before + 1) << round;
            EXPECT_EQ(rs.field(column).toInt(), 7) << round;
        }
    }
}
