#pragma once
// The point prints' surroundings in a test: a private copy of the built PRINT.MDB as the work
// database, the installed templates as the report folder and every print written as a PDF
// into the meet's folder; and a row source that keeps what a print read from its work table.

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/report/report_control.h"
#include "platform/report/row_table.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace pointstest {

class PrintWork {
public:
    explicit PrintWork(const QString& meetFolder)
    {
        const QString printPath = QDir(meetFolder).filePath(QStringLiteral("PRINT.MDB"));
        if (!QFile::copy(QStringLiteral(ZU_BINARY_DIR "/bin/PRINT.MDB"), printPath))
            ADD_FAILURE() << "the build has no PRINT.MDB";
        swgene::gPrintDB = swgene::gWs->openDatabase(printPath);
        swgene::gPrintMdbPath = printPath;
        swgene::gPntPath = QStringLiteral(ZU_BINARY_DIR "/bin/");
        pdfDir = QDir(meetFolder).filePath(QStringLiteral("pdf"));
        qputenv("ZU_PRINT_TO_PDF_DIR", pdfDir.toUtf8());
    }
    ~PrintWork()
    {
        qunsetenv("ZU_PRINT_TO_PDF_DIR");
        swgene::gPrintDB->close();
        swgene::gPrintMdbPath.clear();
    }
    PrintWork(const PrintWork&) = delete;
    PrintWork& operator=(const PrintWork&) = delete;

    bool printedAny() const { return QDir(pdfDir).exists() && !QDir(pdfDir).entryList(QDir::Files).isEmpty(); }
    int workRows(const QString& table) const
    {
        return swgene::gPrintDB
            ->openRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + table, dao::RecordsetType::Snapshot)
            .field(0)
            .toInt();
    }

    QString pdfDir;
};

// The rows of a work table as the report read them.
class CapturedRows : public report::RowSource {
public:
    CapturedRows(std::unique_ptr<report::RowSource> inner, report::RowTable& out) : inner_(std::move(inner)), out_(out) {}
    report::RowTable read(const QString& table) override { return out_ = inner_->read(table); }

    static void capture(report::ReportControl& control, report::RowTable& printed)
    {
        control.setRowSourceFactory([&printed](const QString& file) {
            return std::make_unique<CapturedRows>(report::defaultRowSourceFactory()(file), printed);
        });
    }

private:
    std::unique_ptr<report::RowSource> inner_;
    report::RowTable& out_;
};

// The text of a PDF file as pdftotext -layout reads it.
inline QString pdfText(const QString& path)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!text.waitForFinished(30000))
        ADD_FAILURE() << "pdftotext did not finish";
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace pointstest
