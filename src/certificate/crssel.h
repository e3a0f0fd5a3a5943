#pragma once
// CRSSEL, the certificate program's start-up window: refuses a second copy, reads CRSYS.ini,
// opens CRSYS.mdb and lists the meets of the meet-data root; choosing a meet opens it shared
// and hands over to the main window.

#include "platform/ui/screen.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dao {
class Database;
} // namespace dao

namespace crs {

class CRSSEL : public ui::Screen {
    Q_OBJECT
public:
    explicit CRSSEL(QWidget* parent = nullptr);

    // The load steps; false when the program ended (the reason has been shown).
    bool load();
    // Lists the meets of the root (ending in "/") into CRSSEL and the grid.
    void SUB_TaikaiGridSet(const QString& root);
    void chooseMeet();   // SSCommand1, F5, activating a grid row
    void searchFolder(); // SSCommand3, F8
    void quit();         // SSCommand2, F10, Esc

    // Opens the chosen meet's database shared, through gWs. Tests replace it.
    std::function<std::shared_ptr<dao::Database>(const QString& path)> openMeetDatabase;

    QTableWidget* grid() const { return GRD1; }
    QLineEdit* folderBox() const { return txtDBFolder; }
    QLabel* numberLabel() const { return LBL1; }
    QLabel* nameLabel() const { return LBL2; }
    const QString& dbFolder() const { return dbFolder_; }

protected:
    void bindKeys(ui::KeyCommands& keys) override;

private:
    void buildControls();
    void refreshGrid();
    void copyRow(int row);
    bool openChosenMeet();

    QLineEdit* txtDBFolder;
    QTableWidget* GRD1;
    QLabel* LBL1;
    QLabel* LBL2;
    QPushButton* SSCommand1;
    QPushButton* SSCommand2;
    QPushButton* SSCommand3;
    QString iniPath_;
    QString dbFolder_;
};

} // namespace crs
