#include "app/application.h"

#include <QApplication>
#include <QStringList>
#include <cstdlib>

#include "app/interface_font.h"
#include "app/main_window.h"
#include "app/translations.h"
#include "worksheet/platform.h"
#include "worksheet/recovery_offer.h"
#include "worksheet/recovery_store.h"

namespace tabulo {

int RunTabulo(QApplication& application, const std::string& argument, const std::function<void(MainWindow&)>& shown)
{
    InstallJapaneseTranslations(application);
    // Message boxes and every other window the program does not build
    // itself show the interface's face too.
    QApplication::setFont(InterfaceFont());
    MainWindow window(argument);
    // Quit ends at once, whatever dialog or message loop is open.
    QObject::connect(&window, &MainWindow::quitRequested, &application, [] { QCoreApplication::exit(0); });
    // This run's recovery copy; the lock it takes tells other runs that
    // this one is alive.
    RecoveryStore recovery(RecoveryDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
    window.show();
    if (shown)
        shown(window);
    // Work a crashed or killed run left behind is offered over the shown
    // window, before anything else can change the worksheet.
    ProcessDirectory directory;
    window.runGuarded([&] { OfferLeftWork(window.state(), recovery, window.messages(), directory); });
    window.refresh();
    window.keepRecoveryCopies(recovery);
    const int status = QApplication::exec();
    // The event loop ends only through quit: a clean end leaves nothing to
    // recover.
    recovery.discard();
    return status;
}

}  // namespace tabulo
