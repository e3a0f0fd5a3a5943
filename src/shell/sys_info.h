#pragma once
// SysInfo: how the installation is set up, as the latest read of SWIM.INI left it. The readers
// of the settings file write its lines; a click on the meet selection window's logo shows it.

#include "platform/ui/screen.h"

#include <array>

class QLabel;
class QLineEdit;

namespace shell {

inline constexpr int kSysInfoLines = 12;

// The program version shown on the window: major . minor revision (4.6 and 0 read "4.60").
QString programVersionText();

class SysInfo : public ui::Screen {
    Q_OBJECT
public:
    explicit SysInfo(QWidget* parent = nullptr);

    // Line 1-12: its label's caption comes back and the box shows the text.
    void setLine(int line, const QString& text);
    // An output not in use: label and box emptied and painted light grey.
    void blankLine(int line);

    QString lineLabel(int line) const;
    QString lineText(int line) const;
    bool lineBlank(int line) const;
    QString versionText() const;

private:
    std::array<QLabel*, kSysInfoLines> labels_{};
    std::array<QLineEdit*, kSysInfoLines> boxes_{};
    QLabel* version_;
};

// The one instance, created hidden on first use and kept until every window is unloaded.
SysInfo& sysInfo();
bool sysInfoLoaded();
void unloadSysInfo();

} // namespace shell
