#pragma once
// CRS220, the certificate print screen: the meet's events of a chosen day in the work table
// CRS40, the rank boxes, printer or preview, and the print run over the chosen events.

#include "certificate/certificate_page.h"
#include "certificate/event_grid.h"
#include "platform/ui/screen.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {
class ActivationWatch;
} // namespace ui

namespace crs {

class CRS220 : public ui::Screen {
    Q_OBJECT
public:
    explicit CRS220(QWidget* parent = nullptr);
    ~CRS220() override;

    // The opening steps: CRS40 emptied, the day list with its first entry chosen, the font box.
    void load();
    // The checks of every activation: the meet's print settings (the screen closes without
    // them), the single 全体フォント row and the decided layout's name. False when closed.
    bool activate();
    // Activation checks for the operator's activations only (opening included).
    void activateOnce();

    void dayChosen();   // Combo1
    void print();       // SSCommand4, F5
    void stop();        // SSCommand2, F9
    void closeScreen(); // SSCommand3, F10, Esc

    int ProgCount = 0;
    bool StopFlg = false;
    bool running() const { return running_; }

    QComboBox* dayBox() const { return Combo1; }
    QTableWidget* grid() const { return PROG_GRID; }
    QCheckBox* allBox() const { return Check1; }
    QCheckBox* previewBox() const { return PRV_CHK; }
    QLineEdit* exactBox() const { return Text1; }
    QLineEdit* excludeBox() const { return Text2; }
    QLabel* layoutLabel() const { return lblCurR; }
    QPushButton* printButton() const { return SSCommand4; }
    QPushButton* stopButton() const { return SSCommand2; }
    QComboBox* fontBox() const { return Combo2; }

    // Whether the printer takes a paper code; tests replace it.
    std::function<bool(short)> paperSupported;
    // Called after each kept certificate of a run, before the stop request is looked at.
    std::function<void()> afterCertificate;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    void changeEvent(QEvent* event) override;
    bool queryUnload() override { return !running_; }

private:
    void buildControls();
    void buildBottomRow();
    void showGrid();
    std::vector<EventRow> chosenEvents();
    void setIdle();
    void output(const std::vector<Certificate>& certs, const CertificateTexts& texts, short layoutNo, short paper,
                bool overCapacity);

    QComboBox* Combo1;
    QCheckBox* Check1;
    QTableWidget* PROG_GRID;
    QLabel* lblCurR;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QCheckBox* PRV_CHK;
    QPushButton* SSCommand4;
    QPushButton* SSCommand2;
    QPushButton* SSCommand3;
    QComboBox* Combo2;
    std::unique_ptr<ui::ActivationWatch> activations_;
    bool running_ = false;
    bool filling_ = false;
};

// Opens the print screen inside the main window, or brings it to the front.
void openCRS220();

} // namespace crs
