#pragma once
// CRPreview, the certificate preview: the collected certificates one at a time, printed in
// a number of copies, shown with another stored layout, and the frame that edits the layout
// in memory and stores it into the decided layout.

#include "certificate/certificate_page.h"
#include "platform/ui/screen.h"

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace printer {
class RecordingSurface;
} // namespace printer

namespace crs {

struct PreviewData {
    std::vector<Certificate> certs; // at most 20
    CertificateTexts texts;
    short paper = 0;
};

class PageView;

class CRPreview : public ui::Screen {
    Q_OBJECT
public:
    explicit CRPreview(QWidget* parent = nullptr);
    ~CRPreview() override;

    // The opening steps: caption, the frame's lists, the decided layout and the layout list.
    void load();
    // New certificates (a new run while the window is open); the page box is checked again.
    void setData(PreviewData data);
    void redraw();

    void firstPage();   // Command1
    void previousPage(); // Command2
    void nextPage();    // Command3
    void lastPage();    // Command4
    void printShown();  // SSCommand1, F5
    void decideListed(); // SSCommand7, F9
    void backToStored(); // SSCommand13
    void closeScreen();  // SSCommand2, F10, Esc

    // Editing frame.
    void moveTicked(int dx, int dy); // "←" (1, 0), "→" (-1, 0), "↑" (0, 1), "↓" (0, -1)
    void fontForTicked();            // CmdKettei
    void decideShowFlags();          // cmdSorN
    void saveLayout();               // SSCommand10, F1

    QLineEdit* pageBox() const { return Text12; }
    QLineEdit* copiesBox() const { return Text11; }
    QLineEdit* notice() const { return Text15; }
    QListWidget* layoutList() const { return List1; }
    QPushButton* printButton() const { return SSCommand1; }
    QCheckBox* tick(int item) const { return Check1[size_t(item)]; }
    QCheckBox* showBox(int item) const { return Schk[size_t(item)]; }
    QComboBox* fontNameBox(int item) const { return Combo1[size_t(item)]; }
    QComboBox* sizeBox(int item) const { return Combo2[size_t(item)]; }
    QComboBox* boldBox(int item) const { return Combo4[size_t(item)]; }
    QComboBox* allFontBox() const { return Combo3; }
    QPushButton* moveButton(int i) const { return moveButtons_[size_t(i)]; } // ←, ↑, ↓, →
    const printer::RecordingSurface& shown() const { return *record_; }
    QWidget* page() const; // VSPRN, the certificate as drawn

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void buildFrame();
    void pageChanged();
    void SUB_PageCheck(int page);
    void SUB_PageBtnFalse();
    void setPage(int page);
    int count() const { return int(data_.certs.size()); }
    void loadLayout();
    void SUB_LayoutDisp();
    void SUB_FontComboSet();
    void takeColumn(int column);
    void showCaptions();

    PreviewData data_;
    std::shared_ptr<printer::RecordingSurface> record_;
    PageView* VSPRN;
    QLineEdit* Text15;
    QLineEdit* Text12;
    QLineEdit* Text11;
    std::array<QPushButton*, 4> pageButtons_{};
    QListWidget* List1;
    QPushButton* SSCommand7;
    QPushButton* SSCommand13;
    QPushButton* SSCommand1;
    QPushButton* SSCommand2;
    std::array<QCheckBox*, 19> Check1{};
    std::array<QComboBox*, 18> Combo1{};
    std::array<QComboBox*, 18> Combo2{};
    std::array<QComboBox*, 18> Combo4{};
    std::array<QComboBox*, 18> Combo5{};
    std::array<QCheckBox*, 18> Schk{};
    QComboBox* Combo3;
    std::array<QPushButton*, 4> moveButtons_{};
    bool settingPage_ = false;
};

// Shows the preview with these certificates (opening it when it is not open).
void openCRPreview(PreviewData data);

} // namespace crs
