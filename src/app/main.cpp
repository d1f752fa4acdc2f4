#include <QApplication>
#include <csignal>

#include "app/application.h"

int main(int argc, char* argv[])
{
    // Past a file-size limit a write must fail (and offer a retry), not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    return tabulo::RunTabulo(application);
}
