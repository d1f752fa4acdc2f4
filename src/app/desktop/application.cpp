#include "app/desktop/application.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QSettings>
#include <QStringList>
#include <cstdlib>
#include <filesystem>

#include "app/desktop/settings.h"
#include "app/desktop/translations.h"
#include "app/window/interface_font.h"
#include "app/window/main_window.h"
#include "exchange/text_file.h"
#include "session/recovery_offer.h"
#include "session/recovery_store.h"
#include "worksheet/platform.h"
#include "worksheet/startup.h"

namespace tabulo {

namespace {

// The chooser opens where it stood last time, unless the command line
// named a place; the start directory stays what start-up made it.
void returnToChooserDirectory(const std::string& directory, CurrentDirectory& current)
{
    std::error_code error;
    if (!directory.empty() && std::filesystem::is_directory(directory, error))
        current.set(directory);
}

}  // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext())
        icon.addFile(sizes.next());
    return icon;
}

int RunTabulo(QApplication& application, const StartOptions& options, const std::function<void(MainWindow&)>& shown)
{
    // Wayland desktops tie the window to its menu entry and icon by this.
    QGuiApplication::setDesktopFileName(QStringLiteral(TABULO_APP_ID));
    QApplication::setWindowIcon(ProgramIcon());
    InstallJapaneseTranslations(application);
    // Message boxes and every other window the program does not build
    // itself show the interface's face too.
    QApplication::setFont(InterfaceFont());
    const StartTarget target = ReadStartArgument(options.path);
    MainWindow window(target.directory);
    // Quit ends at once, whatever dialog or message loop is open.
    QObject::connect(&window, &MainWindow::quitRequested, &application, [] { QCoreApplication::exit(0); });

    const std::unique_ptr<QSettings> settingsFile = OpenUserSettings();
    ProcessDirectory directory;
    if (!options.resetSettings && settingsFile) {
        const RememberedSettings remembered = LoadSettings(*settingsFile);
        ApplySettings(window.state(), remembered);
        if (options.path.empty())
            returnToChooserDirectory(remembered.chooserDirectory, directory);
        window.restorePlace(LoadWindowGeometry(*settingsFile));
        window.refresh();
    }

    // This run's recovery copy; the lock it takes tells other runs that
    // this one is alive.
    RecoveryStore recovery(RecoveryDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
    // Named before any left work is offered: work brought back then stands
    // over the new file's empty sheet as it would over any other.
    if (target.newFile) {
        NameNewFile(window.state(), target.file);
        window.refresh();
    }
    window.show();
    if (shown)
        shown(window);
    // Work a crashed or killed run left behind is offered over the shown
    // window, before anything else can change the worksheet.
    // A save in place that a run did not finish is offered back first: the
    // file is the user's older work, the left copy the newer.
    window.operate([&] {
        OfferInterruptedSaves(recovery, window.files(), window.messages());
        OfferLeftWork(window.state(), recovery, window.messages(), directory);
    });
    window.keepRecoveryCopies(recovery);
    if (!target.file.empty() && !target.newFile)
        window.openNamedFile(target.file);
    const int status = QApplication::exec();
    // The event loop ends only through quit: a clean end leaves nothing to
    // recover, once the copy being written is done.
    window.stopRecoveryCopies();
    recovery.discard();
    if (settingsFile) {
        StoreSettings(*settingsFile, RememberSettings(window.state(), directory.get()));
        StoreWindowGeometry(*settingsFile, window.saveGeometry());
        settingsFile->sync();
    }
    return status;
}

}  // namespace tabulo
