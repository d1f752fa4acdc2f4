#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "app/window/main_window.h"
#include "support/fakes.h"
#include "worksheet/rect.h"

namespace tabulo::testing {

// A main window that answers its message boxes from a fake.
struct WindowFixture {
    FakeMessageBox messages;
    MainWindow window{std::string(), &messages};

    // Shown and active: shortcuts reach only the active window.
    bool showActive()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Resizes the window so that its inner area (below the menu bar) has
    // this size in pixels.
    void setInnerSize(QSize inner)
    {
        const QSize extra = window.size() - window.innerArea().size();
        window.resize(inner + extra);
        QCoreApplication::processEvents();
    }
};

// Selects the cells as a drag over them does, the current cell on the first
// one. The rectangle comes whole, so that no test mixes up the order of
// four loose numbers.
inline void select(MainWindow& window, const CellRect& cells)
{
    window.state().worksheet.setSelection(cells);
    window.state().worksheet.setCurrent(cells.firstRow, cells.firstColumn);
    window.refresh();
}

}  // namespace tabulo::testing
