#pragma once

#include <string>

#include "worksheet/rect.h"

class QAccessibleEvent;

namespace tabulo {

class CellGridWidget;

// The worksheet as assistive technology (a screen reader over AT-SPI) sees
// it: a table of the data cells (the header row and column are its column
// and row descriptions), each cell named by its text, the current cell the
// table's focused child. Installed once, before the window is made.
void InstallWorksheetAccessibility();

// Where the grids' accessibility events go: QAccessible::updateAccessibility,
// which hands them to the screen reader's bridge, unless another receiver is
// given (a test that listens where no bridge is). Returns the one before.
using AccessibleEventSink = void (*)(QAccessibleEvent*);
AccessibleEventSink TellAssistiveTechnologyThrough(AccessibleEventSink tell);

// Tells assistive technology what changed since the last call, after the
// grid brought its picture up to date: the current cell moved (while the grid
// has the focus), cells' texts changed (`written`, where known; the current
// cell's text is always compared), the sheet's size changed. Costs one
// comparison when no assistive technology listens.
class WorksheetAnnouncer {
public:
    void update(const CellGridWidget& grid, const CellRect* written);
    // The grid took the focus: its current cell is what has it.
    static void focusTaken(const CellGridWidget& grid);

private:
    int m_rows = -1;
    int m_columns = -1;
    int m_row = -1;
    int m_column = -1;
    std::u32string m_text;
};

}  // namespace tabulo
