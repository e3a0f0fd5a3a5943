/*
 * Gives a report test a meet to print from and reads back what was printed. A ReportMeet builds
 * the database from SQL, opens it and points the swgene globals and a process-wide environment
 * variable at its own temporary folder, so two objects must not be alive at once. A
 * CapturingControl prints through a row source that passes on the work table's rows and keeps a
 * copy. dump turns such rows into text for expectGolden, while expectPrintedText reads the
 * finished PDF.
 */
#include "report_meet.h"

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/report/dao_row_source.h"
#include "platform/report/report_error.h"
#include "pdf_text.h"

#include <gtest/gtest.h>

#include <QFile>

namespace reports::test {

QString meetSql()
{
    // Times are eight characters, padded on the left, such as '   58.12' and ' 1:01.5#'. In the
    // seats of relay events 3 and 4, 選手番号 holds a team number of チームマスター. Some references lead
    // nowhere: team 99 in lane 4 of event 3, swimmer 999 in lane 2, and 加盟団体番号 99 of team 3.
    return QStringLiteral(R"SQL(
UPDATE 大会設定 SET 大会名1 = '第1回 O''Brien 記念大会', 大会名2 = '春季水泳競技大会', 開催地 = '東京辰巳',
  使用水路予選 = 6, 使用水路タイム決勝 = 8, 使用水路決勝 = 8, 団体名 = 1, 学校 = 1, 選手使用所属 = 2,
  新記録上段 = -1, 新記録下段 = 0, 備考欄 = 2, プールコンディション = 1, 印刷用競技番号 = 2;
INSERT INTO 加盟団体 VALUES (13, '東京'), (14, '神奈川');
INSERT INTO 団体 (団体番号, 団体名) VALUES (1, '辰巳ｽｲﾐﾝｸﾞｸﾗﾌﾞ東京'), (2, '横浜SC');
INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属名称1, 所属名称1カナ, 所属名称2, 所属名称2カナ,
  学校, 学年, 生年月日, 団体番号, 日水連コード, 加盟団体番号, 主所属) VALUES
 (101, 1, '山田 太郎', 'ﾔﾏﾀﾞ ﾀﾛｳ', '辰巳SC', 'ﾀﾂﾐSC', '東京大学', 'ﾄｳｷｮｳﾀﾞｲｶﾞｸ', '大学', 2, '2004/05/01', 1, '130000000001', 13, 1),
 (102, 1, '鈴木 一郎', 'ｽｽﾞｷ ｲﾁﾛｳ', '横浜SC', 'ﾖｺﾊﾏSC', NULL, NULL, '高校', 3, '2007/06/02', 2, '140000000002', 14, 1),
 (103, 1, '佐藤 次郎', 'ｻﾄｳ ｼﾞﾛｳ', '辰巳SC', 'ﾀﾂﾐSC', '港中学', 'ﾐﾅﾄﾁｭｳｶﾞｸ', '中学', 0, '2011/07/03', 1, '130000000003', 13, 4),
 (104, 1, '高橋 三郎', 'ﾀｶﾊｼ ｻﾌﾞﾛｳ', '横浜SC', 'ﾖｺﾊﾏSC', NULL, NULL, '', 0, '1990/01/04', 2, '140000000004', 14, NULL),
 (201, 2, '伊藤 花子', 'ｲﾄｳ ﾊﾅｺ', '辰巳SC', 'ﾀﾂﾐSC', NULL, NULL, '中学', 3, '2011/01/01', 1, '130000000201', 13, 1),
 (202, 2, '渡辺 桜', 'ﾜﾀﾅﾍﾞ ｻｸﾗ', '辰巳SC', 'ﾀﾂﾐSC', NULL, NULL, '中学', 2, '2012/01/01', 1, '130000000202', 13, 1),
 (203, 2, '中村 桃', 'ﾅｶﾑﾗ ﾓﾓ', '辰巳SC', 'ﾀﾂﾐSC', NULL, NULL, '小学', 6, '2014/01/01', 1, '130000000203', 13, 1),
 (204, 2, '小林 梅', 'ｺﾊﾞﾔｼ ｳﾒ', '辰巳SC', 'ﾀﾂﾐSC', NULL, NULL, '', 0, '2000/01/01', 1, '130000000204', 13, 1);
INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 加盟団体番号, 学校, クラス番号, 種目, 距離, 性別, エントリータイム) VALUES
 (1, '辰巳SC A', 'ﾀﾂﾐSC A', 13, '中学', 0, 'リレー', ' 400m', 2, ' 4:10.00'),
 (2, '横浜SC', 'ﾖｺﾊﾏSC', 14, '学童', 0, 'リレー', ' 400m', 2, ' 4:20.5#'),
 (3, '港クラブ', 'ﾐﾅﾄｸﾗﾌﾞ', 99, '', 0, 'メドレーリレー', ' 200m', 2, '99:99.99');
INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付, 時間) VALUES
 (1, 11, 1, '自由形', ' 100m', '予選', 2, 0, '2026/05/01', '09:30'),
 (2, 12, 1, '自由形', ' 100m', '決勝', 1, 0, '2026/05/01', '15:00'),
 (3, 13, 2, 'リレー', ' 400m', '予選', 1, 0, '2026/05/02', '10:00'),
 (4, 14, 2, 'メドレーリレー', ' 200m', '決勝', 1, 0, '2026/05/02', '16:00'),
 (5, 15, 1, '水球', ' 100m', '予選', 1, 0, '2026/05/02', '17:00');
INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称) VALUES (0, 1, '大会');
INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES (0, 1, 1, '自由形', ' 100m', '   50.12');
INSERT INTO プールコンディション (日付, 時刻, 室温, 水温) VALUES
 ('2026/05/01', '09:00', 28.5, 27), ('2026/05/01', '12:00', 30, 28);
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, 予選タイム, 引継タイム1, 第1泳者, 第2泳者, 第3泳者, 第4泳者) VALUES
 (1, 1, 1, 101, '   58.12', NULL, NULL, NULL, NULL, NULL, NULL),
 (1, 1, 3, 102, ' 1:01.5#', NULL, NULL, NULL, NULL, NULL, NULL),
 (1, 1, 5, 103, '99:99.99', NULL, NULL, NULL, NULL, NULL, NULL),
 (1, 1, 7, 104, '   59.9&', NULL, NULL, NULL, NULL, NULL, NULL),
 (1, 2, 4, 104, '   59.9&', NULL, NULL, NULL, NULL, NULL, NULL),
 (2, 1, 3, 101, '   58.12', '   57.80', '*A    ', NULL, NULL, NULL, NULL),
 (2, 1, 4, 102, ' 1:01.50', '   57.80', '*B    ', NULL, NULL, NULL, NULL),
 (2, 1, 50, 103, '99:99.99', '   59.01', NULL, NULL, NULL, NULL, NULL),
 (2, 1, 51, 104, '   59.90', '   59.9&', NULL, NULL, NULL, NULL, NULL),
 (3, 1, 1, 1, ' 4:10.00', NULL, NULL, 201, 202, 203, 204),
 (3, 1, 2, 2, ' 4:20.5#', NULL, NULL, 201, NULL, 999, 204),
 (3, 1, 4, 99, ' 4:30.00', NULL, NULL, 201, 202, 203, 204),
 (3, 1, 8, 3, ' 4:40.00', NULL, NULL, 201, 202, 203, 204),
 (4, 1, 4, 1, ' 2:10.00', ' 2:05.00', '*C    ', 204, 203, 202, 201),
 (4, 1, 50, 2, ' 2:20.00', ' 2:15.0&', NULL, 201, 202, NULL, NULL),
 (4, 1, 51, 3, '99:99.99', '99:99.99', NULL, NULL, NULL, NULL, NULL),
 (5, 1, 1, 101, '   58.12', NULL, NULL, NULL, NULL, NULL, NULL);
)SQL");
}

// extraSql is joined on after the fixture's SQL, so it can update or extend the rows inserted
// there.
ReportMeet::ReportMeet(const QString& extraSql) : meet_(meetSql() + extraSql)
{
    opened_ = std::make_unique<testsupport::OpenedMeet>(meet_.path());
    printPath_ = dir_.filePath(QStringLiteral("PRINT.MDB"));
    // Prints write to this copy, not to the build's own PRINT.MDB. ADD_FAILURE records a missing
    // file but does not leave the constructor, so the lines below still run.
    if (!QFile::copy(QStringLiteral(ZU_BINARY_DIR "/bin/PRINT.MDB"), printPath_))
        ADD_FAILURE() << "the build has no PRINT.MDB";
    swgene::gPrintDB = swgene::gWs->openDatabase(printPath_);
    swgene::gPrintMdbPath = printPath_;
    swgene::gPntPath = QStringLiteral(ZU_BINARY_DIR "/bin/");
    swgene::gKesshoHangumiFlg = false;
    qputenv("ZU_PRINT_TO_PDF_DIR", dir_.filePath(QStringLiteral("pdf")).toUtf8());
}

// The work database is closed before its file goes: dir_ is declared first and so destroyed last,
// and with it goes the folder holding PRINT.MDB. gPrintMdbPath and gPntPath keep their values
// until the next ReportMeet sets them.
ReportMeet::~ReportMeet()
{
    qunsetenv("ZU_PRINT_TO_PDF_DIR");
    swgene::gKesshoHangumiFlg = false;
    if (swgene::gPrintDB)
        swgene::gPrintDB->close();
    swgene::gPrintDB.reset();
    opened_.reset();
}

int ReportMeet::workRows(const QString& table) const
{
    // Counts over a connection of its own and leaves swgene::gPrintDB as it is.
    auto db = dao::Database::open(printPath_, false, true);
    dao::Recordset rs = db->openRecordset(table, dao::RecordsetType::Snapshot);
    const int rows = rs.recordCount();
    rs.close();
    db->close();
    return rows;
}

namespace {

// Reads the work table as the control does and keeps a copy.
class CapturingSource : public report::RowSource {
public:
    CapturingSource(const QString& file, std::vector<report::RowTable>& printed, bool refuse)
        : inner_(file), printed_(printed), refuse_(refuse)
    {
    }
    report::RowTable read(const QString& table) override
    {
        report::RowTable rows = inner_.read(table);
        // The copy is stored before the refusal below, so a print that fails still leaves its rows
        // to inspect.
        printed_.push_back(rows);
        if (refuse_)
            throw report::ReportError(report::ReportErrorNumber::OutputFailed,
                                      QStringLiteral("test: no output"));
        return rows;
    }

private:
    report::DaoRowSource inner_;
    std::vector<report::RowTable>& printed_;
    bool refuse_;
};

} // namespace

CapturingControl::CapturingControl(bool refuse)
{
    // The factory holds `this`, so the object must stay where it was built; a copied control would
    // go on filling the first object's `printed`. Tables are appended, so several prints collect
    // in order.
    control.setRowSourceFactory([this, refuse](const QString& file) {
        return std::make_unique<CapturingSource>(file, printed, refuse);
    });
}

QString dump(const report::RowTable& table, int columns)
{
    // Quotes keep a text ~ apart from a null, and an empty text shows as "". A row of nulls still
    // gives a line, an empty one.
    QString out;
    for (const auto& row : table.rows) {
        QStringList cells;
        for (int c = 0; c < columns && c < static_cast<int>(row.size()); ++c) {
            const QVariant& v = row[static_cast<size_t>(c)];
            if (v.isNull())
                cells << QStringLiteral("~");
            else if (v.typeId() == QMetaType::QString)
                cells << u'"' + v.toString() + u'"';
            else
                cells << v.toString();
        }
        // Runs after the cut to `columns`. The values 1, null, "A", null give 1|~|"A": the inner
        // null stays, or the cells after it would seem to move left.
        while (!cells.isEmpty() && cells.back() == QStringLiteral("~"))
            cells.removeLast();
        out += cells.join(u'|') + u'\n';
    }
    return out;
}

void expectPrintedText(const report::ReportControl& control, const QString& templateName, const QStringList& expected)
{
    // A failed ASSERT returns from this function alone; the calling test goes on.
    ASSERT_TRUE(control.reportFileName().endsWith(templateName));
    ASSERT_FALSE(control.lastOutputFile().isEmpty());
    // Columns come back with any number of blanks between them.
    const QString text = report::test::pdfPages(control.lastOutputFile()).join(u'\f').simplified();
    // simplified() also turns the form feeds between pages into blanks, so an expected text may
    // run across a page break.
    for (const QString& e : expected)
        EXPECT_TRUE(text.contains(e.simplified())) << e.toStdString() << "\n" << text.toStdString();
    // QFile::copy does not overwrite: a PDF already kept under this template's name stays as it
    // was.
    if (qEnvironmentVariableIsSet("ZU_KEEP_PDF"))
        QFile::copy(control.lastOutputFile(),
                    QString::fromLocal8Bit(qgetenv("ZU_KEEP_PDF")) + u'/' + templateName + QStringLiteral(".pdf"));
}

void expectGolden(const QString& text, const QString& name)
{
    const QString path =
        QStringLiteral(ZU_SOURCE_DIR "/tests/reports/golden/") + name + QStringLiteral(".txt");
    QFile file(path);
    // Being set is enough, even to 0. The function then returns without comparing anything.
    if (qEnvironmentVariableIsSet("ZU_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return;
    }
    // Opened without the Text flag, like the write above, so line ends count: a golden file with
    // CRLF would differ from the bare line feeds of dump.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(file.readAll()).toStdString()) << name.toStdString();
}

} // namespace reports::test
