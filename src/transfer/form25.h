#pragma once
// Form25: the transfer copy. The operator chooses the diskette drive, ticks the box for a
// set in the Ver2.0 form when the result system needs it, and presses F5; the meet is
// written diskette by diskette (大会２, 競技, 大会１).

#include "transfer/diskette_check.h"
#include "transfer/transfer_screen.h"

class QCheckBox;

namespace transfer {

class Form25 : public TransferScreen {
    Q_OBJECT
public:
    explicit Form25(QWidget* parent = nullptr);

    void Command5_Click() override;
    void Check1_Click();

    QCheckBox* Check1;
    short nVer20Flg = 0;
    // The answers of the medium in the drive; tests give their own.
    std::function<MediumAnswers(const QString& folder)> mediumOf = folderAsDiskette;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SUB_TensoScreenInit();

    DisketteCheck check_;
};

} // namespace transfer
