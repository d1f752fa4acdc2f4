#pragma once

#include <functional>

class QApplication;

namespace tabulo {

class MainWindow;

// The program from start to end: Japanese texts, the main window with the
// command line's start directory, the event loop. `shown` runs once the
// window is shown (the start-up benchmark hooks in there).
int RunTabulo(QApplication& application, const std::function<void(MainWindow&)>& shown = {});

}  // namespace tabulo
