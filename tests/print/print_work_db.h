#pragma once
// The report work database and the report folder of a print test, with every print written
// as a PDF file into a folder of its own; counts the files printed.

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class PrintWorkDb {
public:
    PrintWorkDb()
    {
        const QString printPath = dir_.filePath(QStringLiteral("PRINT.MDB"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(ZU_BINARY_DIR "/bin/PRINT.MDB"), printPath));
        swgene::gPrintDB = swgene::gWs->openDatabase(printPath);
        swgene::gPrintMdbPath = printPath;
        swgene::gPntPath = QStringLiteral(ZU_BINARY_DIR "/bin/");
        qputenv("ZU_PRINT_TO_PDF_DIR", pdfDir().toUtf8());
    }
    ~PrintWorkDb()
    {
        qunsetenv("ZU_PRINT_TO_PDF_DIR");
        swgene::gPrintDB->close();
        swgene::gPrintDB.reset();
    }
    PrintWorkDb(const PrintWorkDb&) = delete;
    PrintWorkDb& operator=(const PrintWorkDb&) = delete;

    QString pdfDir() const { return dir_.filePath(QStringLiteral("pdf")); }
    QStringList files() const { return QDir(pdfDir()).entryList(QDir::Files, QDir::Name); }
    int printedFiles() const { return static_cast<int>(files().size()); }

private:
    QTemporaryDir dir_;
};
