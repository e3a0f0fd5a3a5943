#pragma once
// The synthetic meet of the print benchmarks, opened as the program's meet with a private
// PRINT.MDB beside it, the installed templates as the report folder and every print going
// to PDF files: the sizes come from the command line (EVENTS SWIMMERS ENTRIES RELAY_TEAMS).
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/report/report_control.h"
#include "synthetic_meet/synthetic_meet.h"

#include <QDir>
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
    // `seat` writes the heats (and results) into the built meet before it is opened.
    PrintMeet(int argc, char** argv, const std::function<void(const QString& meetPath)>& seat)
    {
        synthetic::MeetSize size;
        int* fields[] = {&size.events, &size.swimmers, &size.entries, &size.relayTeams};
        for (int k = 0; k < 4 && k + 1 < argc; ++k)
            *fields[k] = std::atoi(argv[k + 1]);
        meetPath = dir_.filePath(QStringLiteral("01/Swim.mdb"));
        printPath = dir_.filePath(QStringLiteral("PRINT.MDB"));
        QDir(dir_.path()).mkdir(QStringLiteral("01"));
        counts = synthetic::buildMeet(QStringLiteral(ZU_PROGRAM_DIR "/Database/Swim.mdb"), meetPath, size);
        seat(meetPath);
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
