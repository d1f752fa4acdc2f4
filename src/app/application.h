#pragma once

#include <functional>
#include <string>

class QApplication;

namespace tabulo {

class MainWindow;

// The program from start to end: Japanese texts, the main window with the
// start directory `argument` (the command line's text, see CommandLineText),
// the event loop. `shown` runs once the window is shown (the start-up
// benchmark hooks in there).
int RunTabulo(QApplication& application, const std::string& argument,
              const std::function<void(MainWindow&)>& shown = {});

}  // namespace tabulo
