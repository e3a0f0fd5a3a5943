#pragma once
// A meet opened as the program's meet, with its own copy of the program's PRINT.MDB and the
// installed report folder, printing into PDF files of a temporary folder; and a report
// control that keeps a copy of every work table its prints read.

#include "common/swgene.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/report/dao_row_source.h"
#include "platform/report/report_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <vector>

namespace printtest {

class PrintMeet {
public:
    explicit PrintMeet(const QString& sql);
    ~PrintMeet();
    const testsupport::MeetDatabase& meet() const { return meet_; }
    QString pdfFolder() const { return dir_.filePath(QStringLiteral("pdf")); }

private:
    QTemporaryDir dir_;
    testsupport::MeetDatabase meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
};

// Makes the control keep each table it reads in `printed`.
void capturePrints(report::ReportControl& control, std::vector<report::RowTable>& printed);

// The rows as lines of cells joined by "|", texts in quotes.
QString dump(const report::RowTable& table);



inline PrintMeet::PrintMeet(const QString& sql) : meet_(sql)
{
    opened_ = std::make_unique<testsupport::OpenedMeet>(meet_.path());
    const QString printPath = dir_.filePath(QStringLiteral("PRINT.MDB"));
    if (!QFile::copy(QStringLiteral(ZU_BINARY_DIR "/bin/PRINT.MDB"), printPath))
        ADD_FAILURE() << "the build has no PRINT.MDB";
    swgene::gPrintDB = swgene::gWs->openDatabase(printPath);
    swgene::gPrintMdbPath = printPath;
    swgene::gPntPath = QStringLiteral(ZU_BINARY_DIR "/bin/");
    qputenv("ZU_PRINT_TO_PDF_DIR", pdfFolder().toUtf8());
}

inline PrintMeet::~PrintMeet()
{
    qunsetenv("ZU_PRINT_TO_PDF_DIR");
    if (swgene::gPrintDB)
        swgene::gPrintDB->close();
    swgene::gPrintDB.reset();
    opened_.reset();
}

namespace detail {

class CapturingSource : public report::RowSource {
public:
    CapturingSource(const QString& file, std::vector<report::RowTable>& printed) : inner_(file), printed_(printed) {}
    report::RowTable read(const QString& table) override
    {
        report::RowTable rows = inner_.read(table);
        printed_.push_back(rows);
        return rows;
    }

private:
    report::DaoRowSource inner_;
    std::vector<report::RowTable>& printed_;
};

} // namespace detail

inline void capturePrints(report::ReportControl& control, std::vector<report::RowTable>& printed)
{
    control.setRowSourceFactory(
        [&printed](const QString& file) { return std::make_unique<detail::CapturingSource>(file, printed); });
}

// The text of a PDF file as pdftotext lays it out.
inline QString pdfText(const QString& file)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Compares the text with tests/print/golden/<name>.txt (rewrites it under ZU_UPDATE_GOLDEN).
inline void expectGolden(const QString& text, const char* name)
{
    const QString path = QStringLiteral(ZU_SOURCE_DIR "/tests/print/golden/") + QString::fromUtf8(name) +
                         QStringLiteral(".txt");
    QFile file(path);
    if (qEnvironmentVariableIsSet("ZU_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(text.toStdString(), file.readAll().toStdString()) << name;
}

// A key pressed on the control, as the operator would.
inline void press(QWidget* target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline QString dump(const report::RowTable& table)
{
    QString out;
    for (const auto& row : table.rows) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << (v.isNull() ? QStringLiteral("~")
                                 : v.typeId() == QMetaType::QString ? u'"' + v.toString() + u'"' : v.toString());
        while (!cells.isEmpty() && cells.back() == QStringLiteral("~"))
            cells.removeLast();
        out += cells.join(u'|') + u'\n';
    }
    return out;
}

} // namespace printtest
