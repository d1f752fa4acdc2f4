#include <QApplication>
#include <csignal>

#include "app/application.h"
#include "worksheet/startup.h"

int main(int argc, char* argv[])
{
    // Past a file-size limit a write must fail (and offer a retry), not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    // Qt has taken its own options out of argv; the rest is ours, as bytes
    // (QApplication::arguments() would turn a name that is not UTF-8 into
    // another name).
    return tabulo::RunTabulo(application, tabulo::CommandLineText(argc, argv));
}
