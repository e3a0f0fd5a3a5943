#pragma once
// A meet for the printing screens' tests: a fresh meet database with the test's rows opened
// as the program's meet, a private copy of the built PRINT.MDB as the work database, the
// installed templates as the report folder, and every print (the program's printer too)
// written as a PDF file into a folder of the test's own.

#include "common/swgene.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/printer/painter_surface.h"
#include "platform/printer/system_printer.h"
#include "platform/report/dao_row_source.h"
#include "platform/report/report_control.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace print::test {

class PrintingMeet {
public:
    explicit PrintingMeet(const QString& sql) : meet_(sql)
    {
        guiApp();
        opened_ = std::make_unique<testsupport::OpenedMeet>(meet_.path());
        printPath_ = dir_.filePath(QStringLiteral("PRINT.MDB"));
        if (!QFile::copy(QStringLiteral(ZU_BINARY_DIR "/bin/PRINT.MDB"), printPath_))
            ADD_FAILURE() << "the build has no PRINT.MDB";
        swgene::gPrintDB = swgene::gWs->openDatabase(printPath_);
        swgene::gPrintMdbPath = printPath_;
        swgene::gPntPath = QStringLiteral(ZU_BINARY_DIR "/bin/");
        qputenv("ZU_PRINT_TO_PDF_DIR", pdfFolder().toUtf8());
        printer::setSystemPrinterSurface(printer::makePrinterSurface());
    }
    ~PrintingMeet()
    {
        qunsetenv("ZU_PRINT_TO_PDF_DIR");
        printer::setSystemPrinterSurface(printer::makePrinterSurface());
        if (swgene::gPrintDB)
            swgene::gPrintDB->close();
        swgene::gPrintDB.reset();
        opened_.reset();
    }
    PrintingMeet(const PrintingMeet&) = delete;
    PrintingMeet& operator=(const PrintingMeet&) = delete;

    const testsupport::MeetDatabase& database() const { return meet_; }
    QString pdfFolder() const { return dir_.filePath(QStringLiteral("pdf")); }
    QStringList pdfFiles() const
    {
        return QDir(pdfFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    // Rows of a work table, read through a connection of its own.
    int workRows(const QString& table) const
    {
        auto db = dao::Database::open(printPath_, false, true);
        dao::Recordset rs = db->openRecordset(table, dao::RecordsetType::Snapshot);
        const int rows = rs.recordCount();
        rs.close();
        db->close();
        return rows;
    }

private:
    QTemporaryDir dir_;
    testsupport::MeetDatabase meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
    QString printPath_;
};

// Keeps what each print of the control read from its work table, then prints as usual.
inline void captureRows(report::ReportControl& control, std::vector<report::RowTable>& printed)
{
    class Capturing : public report::RowSource {
    public:
        Capturing(const QString& file, std::vector<report::RowTable>& out) : inner_(file), out_(out) {}
        report::RowTable read(const QString& table) override
        {
            out_.push_back(inner_.read(table));
            return out_.back();
        }

    private:
        report::DaoRowSource inner_;
        std::vector<report::RowTable>& out_;
    };
    control.setRowSourceFactory(
        [&printed](const QString& file) { return std::make_unique<Capturing>(file, printed); });
}

// Compares with tests/print/golden/<name>.txt (ZU_UPDATE_GOLDEN=1 rewrites the file).
inline void expectGolden(const QString& text, const QString& name)
{
    QFile golden(QStringLiteral(ZU_SOURCE_DIR "/tests/print/golden/") + name + QStringLiteral(".txt"));
    if (qEnvironmentVariableIsSet("ZU_UPDATE_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(golden.readAll()).toStdString()) << name.toStdString();
}

// The text of a PDF file, pages parted by form feeds, as pdftotext -layout reads it.
inline QString pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace print::test
