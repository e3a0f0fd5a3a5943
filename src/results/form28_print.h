#pragma once
// Result printing of the entry screen: the output choice (Combo2: printer or preview) and
// the two print commands, F6 the heat's results and F7 the event's, each saving the heat
// first. A save that fails prints nothing: the typed results are not stored, so a print
// would show the old ones.
#include "platform/report/report_control.h"

#include <QString>

#include <functional>

class QComboBox;
class QPushButton;
class QWidget;

namespace results {

class ResultPrinting {
public:
    // The report entries as the screen calls them: report control, event, heat or class.
    using PrintEntry = std::function<short(report::ReportControl&, const QString&, const QString&)>;

    // `save` stores the heat and answers whether every lane was stored.
    ResultPrinting(QWidget& host, QPushButton& heatButton, QPushButton& eventButton, std::function<bool()> save);

    // The state after a heat is loaded: both buttons on, the printer chosen.
    void reset();

    void printHeat();  // F6
    void printEvent(); // F7

    QComboBox* outputChoice() const { return Combo2; }
    report::ReportControl& control() { return CrystalReport1; }
    // Tests replace the report entries.
    void setEntries(PrintEntry heat, PrintEntry event);

private:
    void saveAndPrint(QPushButton& button, const QString& what, const PrintEntry& print, const QString& heatOrClass);

    QWidget& host_;
    QPushButton& heatButton_;
    QPushButton& eventButton_;
    std::function<bool()> save_;
    PrintEntry heatEntry_;
    PrintEntry eventEntry_;
    QComboBox* Combo2 = nullptr;
    report::ReportControl CrystalReport1;
};

} // namespace results
