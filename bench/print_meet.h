#pragma once
// The seated synthetic meet of the result-print benchmarks, opened as the program's meet with
// a private PRINT.MDB beside it, the installed templates as the report folder and every print
// going to PDF files: the sizes come from the command line (EVENTS SWIMMERS ENTRIES RELAY_TEAMS).
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/report/report_control.h"
#include "seated_meet.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace bench {

class PrintMeet {
public:
    // `results` writes results into the seated meet before it is opened.
    PrintMeet(int argc, char** argv, const std::function<void(const QString& meetPath)>& results)
    {
        meetPath = dir_.filePath(QStringLiteral("01/Swim.mdb"));
        printPath = dir_.filePath(QStringLiteral("PRINT.MDB"));
        counts = buildSeatedMeet(argc, argv, meetPath);
        results(meetPath);
        QFile::copy(QStringLiteral(ZU_PROGRAM_DIR "/PRINT.MDB"), printPath);
        qputenv("ZU_PRINT_TO_PDF_DIR", dir_.filePath(QStringLiteral("pdf")).toUtf8());
        swgene::gWs = std::make_shared<dao::Workspace>();
        swgene::gDB = swgene::gWs->openDatabase(meetPath);
        swgene::gPrintDB = swgene::gWs->openDatabase(printPath);
        swgene::gPrintMdbPath = printPath;
        swgene::gPntPath = QStringLiteral(ZU_PROGRAM_DIR "/");
    }
    ~PrintMeet()
    {
        swgene::gPrintDB->close();
        swgene::gDB->close();
    }
    PrintMeet(const PrintMeet&) = delete;
    PrintMeet& operator=(const PrintMeet&) = delete;

    QString meetPath;
    QString printPath;
    synthetic::MeetCounts counts;

private:
    QTemporaryDir dir_;
};

// Milliseconds to print every item through its report entry (code 0 when printed) on one
// report control; `pages` receives the pages of all. An item that does not print ends the run.
template <typename Item>
double printEvery(const std::vector<Item>& items, int& pages,
                  const std::function<short(report::ReportControl&, const Item&)>& entry)
{
    report::ReportControl control;
    QElapsedTimer timer;
    timer.start();
    pages = 0;
    for (const Item& item : items) {
        if (entry(control, item) != 0) {
            std::fprintf(stderr, "an item did not print\n");
            std::exit(1);
        }
        pages += control.lastPageCount();
    }
    return timer.nsecsElapsed() / 1e6;
}

} // namespace bench
