#include <QApplication>
#include <QMainWindow>
#include <QStringList>

#include "app/qt_platform.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tabulo"));

    tabulo::ProgramState state;
    tabulo::ProcessDirectory directory;
    tabulo::QtMessageBox messages(&window);
    // The whole argument text names the start directory, blanks included.
    const QString argument = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    tabulo::StartUp(state, argument.toStdString(), directory, messages);

    window.show();
    return app.exec();
}
