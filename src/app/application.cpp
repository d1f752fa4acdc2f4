#include "app/application.h"

#include <QApplication>
#include <QStringList>

#include "app/main_window.h"
#include "app/translations.h"

namespace tabulo {

int RunTabulo(QApplication& application, const std::string& argument, const std::function<void(MainWindow&)>& shown)
{
    InstallJapaneseTranslations(application);
    MainWindow window(argument);
    // Quit ends at once, whatever dialog or message loop is open.
    QObject::connect(&window, &MainWindow::quitRequested, &application, [] { QCoreApplication::exit(0); });
    window.show();
    if (shown)
        shown(window);
    return application.exec();
}

}  // namespace tabulo
