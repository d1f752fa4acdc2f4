#include <QApplication>

#include "figures/figure.h"

int main(int argc, char** argv)
{
    // The window layer's figures need fonts and widgets, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    return tabulo::figures::RunFigures(argc, argv);
}
