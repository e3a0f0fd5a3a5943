// Prints a synthetic relay-team work table of about 300 pages to PDF through the team list
// template and reports pages per second. Writes into ZU_PRINT_TO_PDF_DIR when it is set
// (to look at the result), else into a temporary folder. Argument: number of rows.

#include "platform/report/report_control.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 300 * 43;

    QTemporaryDir scratch;
    if (qEnvironmentVariableIsEmpty("ZU_PRINT_TO_PDF_DIR"))
        qputenv("ZU_PRINT_TO_PDF_DIR", scratch.path().toUtf8());

    report::RowTable table;
    for (int i = 1; i <= 13; ++i)
        table.columns << QStringLiteral("フィールド%1").arg(i);
    for (int i = 0; i < rows; ++i) {
        table.rows.push_back({i, QStringLiteral("%1").arg(i % 10000, 4), QStringLiteral("チーム%1").arg(i),
                              QStringLiteral("ﾁｰﾑ%1").arg(i), QStringLiteral("男子"), QStringLiteral("東京　"),
                              QStringLiteral("ﾒﾄﾞﾚｰﾘﾚｰ      "), QStringLiteral(" 200m"), QStringLiteral(" 1:59.87 "),
                              QStringLiteral("高"), QStringLiteral("一般        "),
                              QStringLiteral("2024/05/01 09:30"), QStringLiteral("（チームNO.順）")});
    }

    report::ReportControl control;
    control.setRowSourceFactory([&table](const QString&) {
        auto source = std::make_unique<report::MemoryRowSource>();
        source->add(QStringLiteral("チーム印刷"), table);
        return source;
    });
    control.setFormulas(0, QStringLiteral("Dan='団体名'"));
    control.setFormulas(1, QStringLiteral("クラス='クラス'"));
    control.setReportFileName(QStringLiteral(ZU_PROGRAM_DIR "/チーム一覧印刷.rpt"));

    QElapsedTimer timer;
    timer.start();
    control.setAction(1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%d rows, %d pages in %.2f s: %.0f pages/s\n%s\n", rows, control.lastPageCount(), seconds,
                control.lastPageCount() / seconds, control.lastOutputFile().toUtf8().constData());
    return 0;
}
