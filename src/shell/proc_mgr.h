#pragma once
// ProcMgr: the process-registry monitor. A grid of meets 1 to 99 with their use, kind and
// count, read afresh every second; "全情報削除" clears every row (the only way to clear a
// count left by a process that ended without releasing), "ﾃﾞｰﾀﾍﾞｰｽ変更" points it at
// another registry file, "閉じる" closes it (the start-up window then ends the program).

#include "platform/ui/screen.h"
#include "shell/process_registry.h"

#include <functional>

class QProgressBar;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTimer;

namespace shell {

class ProcMgr : public ui::Screen {
    Q_OBJECT
public:
    explicit ProcMgr(QString registryPath);

    QTableWidget* Grid1;
    QPushButton* Command1; // 閉じる
    QPushButton* Command2; // 全情報削除
    QPushButton* Command3; // ﾃﾞｰﾀﾍﾞｰｽ変更
    QTimer* Timer1;
    QProgressBar* ProgressBar1;
    QStatusBar* StatusBar1;

    // The input box of the file change: prompt, title, default; an empty answer cancels.
    std::function<QString(const QString&, const QString&, const QString&)> askFileName;

    const QString& registryPath() const { return path_; }

    // Writes columns 1 to 3 of the meet's grid row from its registry row.
    static void DrawCell(const ProcRow& row, short meetNo, QTableWidget* grid);
    static QString GetCell(QTableWidget* grid, short col, short row);
    static void SetCell(QTableWidget* grid, short col, short row, const QString& text);

    void refresh();
    void deleteAll();  // Command2
    void changeFile(); // Command3

private:
    void setCaption();

    QString path_;
    bool refreshing_ = false;
};

} // namespace shell
