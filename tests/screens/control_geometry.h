#pragma once
// What an operator cannot see of a window's controls: a control standing outside its
// parent's area or covered by a sibling drawn over it, and a caption wider or taller than
// its label, button, check box or drop-down box in the control's own font. Editable boxes,
// lists and grids are left out: they scroll their contents.

#include <QString>
#include <QStringList>

class QWidget;

namespace screentest {

// The faults of the window as it stands now, one line each, naming the control by its
// class, caption and place.
QStringList geometryFaults(QWidget& window);

// The same for every page of every tab control of the window, each page shown in turn
// (the shown page is put back at the end).
QStringList geometryFaultsOnEveryPage(QWidget& window);

} // namespace screentest
