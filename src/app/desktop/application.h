#pragma once

#include <functional>
#include <string>

class QApplication;
class QIcon;

namespace tabulo {

class MainWindow;

// How the program is to start, from its command line.
struct StartOptions {
    // A directory to start in or a file to open (see ReadStartArgument);
    // empty for neither.
    std::string path;
    // Start from the start values instead of the remembered settings.
    bool resetSettings = false;
};

// The program's icon in the sizes of the desktop's icons up to 64 px, built
// into the program: the windows show it whatever the icon theme holds.
QIcon ProgramIcon();

// The program from start to end: Japanese texts, the main window with the
// remembered settings, the file or start directory of the command line, the
// event loop, and the settings written back at the end. `shown` runs once
// the window is shown (the start-up benchmark hooks in there).
int RunTabulo(QApplication& application, const StartOptions& options,
              const std::function<void(MainWindow&)>& shown = {});

}  // namespace tabulo
