#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "app/main_window.h"
#include "support/fakes.h"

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

}  // namespace tabulo::testing
