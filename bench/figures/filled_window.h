#pragma once

#include <QCoreApplication>
#include <QWidget>

#include "app/cell_grid_widget.h"
#include "app/main_window.h"
#include "fixtures.h"

namespace tabulo::figures {

// The editor's main window at the size it opens with, shown, its worksheet
// full of typical drawing texts and painted once, so that a figure counts
// only its own work.
struct FilledWindow {
    MainWindow window;

    FilledWindow()
    {
        bench::FillTypical(window.state());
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

}  // namespace tabulo::figures
