#include "app/application.h"

#include <QApplication>
#include <QStringList>

#include "app/main_window.h"
#include "app/translations.h"

namespace tabulo {

int RunTabulo(QApplication& application, const std::function<void(MainWindow&)>& shown)
{
    InstallJapaneseTranslations(application);
    // The whole argument text names the start directory, blanks included.
    const QString argument = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    MainWindow window(argument.toStdString());
    // Quit ends at once, whatever dialog or message loop is open.
    QObject::connect(&window, &MainWindow::quitRequested, &application, [] { QCoreApplication::exit(0); });
    window.show();
    if (shown)
        shown(window);
    return application.exec();
}

}  // namespace tabulo
