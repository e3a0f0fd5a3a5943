#pragma once
// Form79: cover pages. The operator gives a range of meet days (empty boxes: the first and
// the last day) and F5 prints one cover per day. A meet without its period offers the
// meet-name screen first.

#include "platform/ui/screen.h"
#include "print/cover_run.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace print {

class Form79 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form79(QWidget* parent = nullptr);
    bool loadedOk() const { return loadedOk_; }
    int dayCount() const { return run_.period.days; }

    void Command5_Click();  // 印刷(F5)
    void Command10_Click(); // 終了(F10)

    QLabel* Label1; // meet name
    std::array<QLineEdit*, 2> Text1{}; // first and last day
    QLabel* Label2; // hint line
    QPushButton* Command5;
    QPushButton* Command10;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool fieldEntered(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void load();

    CoverRun run_;
    bool loadedOk_ = true;
};

void showCoverPages();

} // namespace print
