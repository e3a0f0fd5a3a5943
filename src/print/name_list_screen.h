#pragma once
// The screens of the drawn name lists: Form17 (affiliations, in number or reading order) and
// Form18 (registered organisations or member bodies). Both pick the lines to print in two
// lists and draw them with printNameList; the two options choose the design.

#include "platform/ui/screen.h"
#include "print/name_list.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace print {

class NameListScreen : public ui::Screen {
    Q_OBJECT
public:
    void Command5_Click();  // 印刷(F5)
    void Command10_Click(); // 終了(F10)
    void moveRight();       // "▶"
    void moveLeft();        // "◀"
    void allRight();        // "▶▶"
    void allLeft();         // "◀◀"
    // Chooses the option (0 or 1) as a click would: both lists are emptied, List1 refilled.
    void choose(int option);

    QLabel* Label1;           // meet name
    QRadioButton* Option1[2]; // the two designs
    QListWidget* List1;       // not chosen
    QListWidget* List2;       // to print
    QPushButton* SSCommand1[2]; // "▶", "◀"
    QPushButton* SSCommand2[2]; // "▶▶", "◀◀"
    QLabel* Label2;           // hint line
    QPushButton* Command5;
    QPushButton* Command10;

protected:
    struct Texts {
        QString caption, frame, options[2];
        bool refuseEmptyPrint; // "印刷項目が選択されていません。" instead of an empty document
    };
    NameListScreen(const Texts& texts, QWidget* parent);
    virtual NameListDesign design(bool secondOption) const = 0;

    void bindKeys(ui::KeyCommands& keys) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NameListDesign chosenDesign() const;
    bool fill(QListWidget* list);
    void listFocused(bool left);

    bool refuseEmptyPrint_;
};

class Form17 : public NameListScreen {
    Q_OBJECT
public:
    explicit Form17(QWidget* parent = nullptr);

protected:
    NameListDesign design(bool byReading) const override { return affiliationDesign(byReading); }
};

class Form18 : public NameListScreen {
    Q_OBJECT
public:
    explicit Form18(QWidget* parent = nullptr);

protected:
    NameListDesign design(bool memberBodies) const override { return organisationDesign(memberBodies); }
};

} // namespace print
