#pragma once
// The heat-result dialog Form74 and the event-result dialog Form75: twins that list the
// programme, take an event and a heat (or a class) and print through the report engine's
// result entries, on the printer or in the preview window, as often as the operator likes.

#include "platform/report/report_control.h"
#include "platform/ui/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace print {

class ResultDialog : public ui::Screen {
    Q_OBJECT
public:
    enum class Kind { Heat, Event };

    ResultDialog(Kind kind, QWidget* parent = nullptr);

    void Command5_Click();  // 印刷(F5)
    void Command10_Click(); // 終了(F10)
    // Meet name, header and (event dialog) a class box reset to all classes.
    void Form_Activate();
    // Heat dialog: true once the event list was filled whole.
    bool listFilled() const { return listFilled_; }

    QLabel* Label1; // meet name
    QLabel* Label2; // hint
    QLabel* Label3; // header of the list
    QListWidget* List1;
    QLineEdit* Text1;          // event
    QLineEdit* Text2 = nullptr; // heat (heat dialog)
    QComboBox* Combo2 = nullptr; // class (event dialog)
    QLabel* classCaption = nullptr;
    QComboBox* Combo1; // output
    QPushButton* Command5;
    QPushButton* Command10;
    report::ReportControl CrystalReport1;

protected:
    void bindKeys(ui::KeyCommands& keys) override;
    bool fieldEntered(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    bool fillList();
    void lineSelected(int row);
    void eventBoxChanged();
    void heatBoxChanged();
    void eventEntered();
    QWidget* afterEventBox() const;

    const Kind kind_;
    bool classUse_ = false;
    bool listFilled_ = false;
    bool fillFailed_ = false;
};

class Form74 : public ResultDialog {
public:
    explicit Form74(QWidget* parent = nullptr) : ResultDialog(Kind::Heat, parent) {}
};

class Form75 : public ResultDialog {
public:
    explicit Form75(QWidget* parent = nullptr) : ResultDialog(Kind::Event, parent) {}
};

} // namespace print
