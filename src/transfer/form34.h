#pragma once
// Form34: the transfer restore. The operator opens it with the meet to be replaced, chooses
// the drive and presses F5; the diskettes are asked for and read (大会１, 大会２, 競技), and
// only then is the meet replaced by the one they carry.

#include "transfer/transfer_screen.h"

namespace transfer {

class Form34 : public TransferScreen {
    Q_OBJECT
public:
    explicit Form34(QWidget* parent = nullptr);

    void Command5_Click() override;

    QString sInDrive;               // the chosen folder once the drive list has been used
    bool bSkipInsertPrompt = false; // the drive has just been chosen: no prompt for 大会１
};

} // namespace transfer
