#pragma once
// SystemMenu: the first window of the main program. Its load makes the program folder
// current, refuses a second copy, reads SWIM.INI; then F1 starts the result system, F4/F5
// back up and restore a meet, F8 opens the registry monitor and F10 ends.

#include "platform/ui/screen.h"

class QPushButton;

namespace shell {

class SystemMenu : public ui::Screen {
    Q_OBJECT
public:
    explicit SystemMenu(QWidget* parent = nullptr);

    // The load; false when the program must end (the reason has been shown).
    bool load();

    void startResultSystem(); // F1
    void backup();            // F4
    void restore();           // F5
    void monitor();           // F8
    void endSystem();         // F10

    QString meetRoot() const { return meetRoot_; }
    QString templatePath() const { return templatePath_; }

protected:
    void bindKeys(ui::KeyCommands& keys) override;

private:
    QString meetRoot_;
    QString templatePath_;
};

} // namespace shell
