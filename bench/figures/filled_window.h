#pragma once

#include <QCoreApplication>
#include <QSize>
#include <QWidget>

#include "app/grid/cell_grid_widget.h"
#include "app/window/main_window.h"
#include "fixtures.h"

namespace tabulo::figures {

// The editor's main window at the size it opens with, shown, its worksheet
// filled (with typical drawing texts unless told otherwise; an empty sheet
// for no fill) and painted once, so that a figure counts only its own work.
struct FilledWindow {
    MainWindow window;

    explicit FilledWindow(void (*fill)(ProgramState&) = bench::FillTypical)
    {
        if (fill)
            fill(window.state());
        window.show();
        window.refresh();
        settle();
    }

    // Handles everything posted so far, paints included.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

// A full-screen window on a common desktop. The offscreen platform's screen
// is 800 x 600 whatever the environment says, so maximizing would shrink the
// window: it is resized to this instead.
inline constexpr QSize kFullScreen(1920, 1080);

// The filled window, resized to `size` first when one is given.
inline void sizeWindow(FilledWindow& filled, QSize size)
{
    if (size.isEmpty())
        return;
    filled.window.resize(size);
    FilledWindow::settle();
}

}  // namespace tabulo::figures
