/*
 * Connects clipboard export and import, opening and saving text files, overwriting, the new sheet
 * and the recent-files menu to the main window. One file chooser window is shared by both file
 * commands: it is built on first use, and it reports its completed mode with the chosen directory,
 * and its closing, back to the window. The recent-files menu is rebuilt from the state's list each
 * time it is about to show.
 */
#include <QMenu>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/file_chooser_window.h"
#include "app/grid/qt_platform.h"
#include "app/routes/routes.h"
#include "app/window/main_window.h"
#include "app/window/qt_clipboard.h"
#include "exchange/import_text.h"
#include "exchange/recent_files.h"
#include "exchange/worksheet_text.h"

namespace tabulo {

namespace {

// 最近使ったﾌｧｲﾙ, built again each time it opens: "&1 name" for each file
// (a file that has gone greyed), then 一覧を消去.
void connectRecentFiles(MainWindow& w)
{
    QMenu* recent = w.menu(QStringLiteral("mnRecent"));
    const auto fill = [&w, recent] {
        recent->clear();
        const std::vector<std::string>& files = w.state().file.RecentFiles;
        // labels is indexed in step with files, so it must hold one label per file.
        const std::vector<std::u32string> labels = RecentFileLabels(files);
        for (std::size_t i = 0; i < files.size(); ++i) {
            QString label = toQString(labels[i]);
            // Doubling each & keeps a name's ampersand literal, so only the leading number is the
            // shortcut: "A&B" shows as "&1 A&&B".
            label.replace(QLatin1Char('&'), QStringLiteral("&&"));
            QAction* entry = recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(label));
            entry->setObjectName(QStringLiteral("mnRecentFile(%1)").arg(i));
            std::error_code error;
            // The error_code overload returns false instead of throwing, so a missing or
            // unreadable path only disables its entry.
            entry->setEnabled(std::filesystem::is_regular_file(files[i], error));
            // The path is captured by value because the state's list can change before the entry
            // is triggered.
            QObject::connect(entry, &QAction::triggered, &w, [&w, file = files[i]] { w.openRecentFile(file); });
        }
        recent->addSeparator()->setObjectName(QStringLiteral("mnRecentSep"));
        QAction* clear = recent->addAction(QStringLiteral("一覧を消去"));
        clear->setObjectName(QStringLiteral("mnRecentClear"));
        clear->setEnabled(!files.empty());
        // Only the state's list is emptied; the menu reflects it the next time fill runs.
        QObject::connect(clear, &QAction::triggered, &w, [&w] { w.state().file.RecentFiles.clear(); });
    };
    QObject::connect(recent, &QMenu::aboutToShow, recent, fill);
    // Filling once now gives the menu its entries and object names before it is first opened.
    fill();
}

}  // namespace

// Clipboard export and import (Command3, mnClip, Command4, mnGet), text files (mnFile,
// mnOverwrite) and the new sheet (mnNew).
void connectExchangeRoutes(MainWindow& w)
{
    // The shared_ptr keeps the one clipboard alive for as long as both connected lambdas exist.
    auto clipboard = std::make_shared<QtClipboard>();
    const auto exportText = [&w, clipboard] { ExportToClipboard(w.state().worksheet, *clipboard); };
    const auto importText = [&w, clipboard] { ImportFromClipboard(w.state(), *clipboard, w.messages()); };
    w.onAction(QStringLiteral("mnClip"), exportText);
    w.onClicked(QStringLiteral("Command3"), exportText);
    w.onAction(QStringLiteral("mnGet"), importText);
    w.onClicked(QStringLiteral("Command4"), importText);

    auto chooser = std::make_shared<SingleDialog<FileChooserWindow>>();
    w.showFileChooser = [&w, chooser](FileMode mode) {
        chooser
            ->openOr([&w] {
                // The window is built only when openOr has none open, and its signals are
                // connected to the main window, which receives the result.
                auto* window = new FileChooserWindow(w);
                QObject::connect(window, &FileChooserWindow::completed, &w, [&w, window](FileMode completedMode) {
                    w.fileChooserCompleted(completedMode, window->chooser().directory);
                });
                QObject::connect(window, &FileChooserWindow::closed, &w, [&w] { w.fileChooserClosed(); });
                return window;
            })
            .openFor(mode);
    };
    // Opening lays the file over the worksheet; unsaved work is asked about
    // first. Saving loses nothing.
    w.onAction(QStringLiteral("mnFile(0)"), [&w] {
        if (w.mayOpenAnotherFile())
            w.showFileChooser(FileMode::Open);
    });
    w.onAction(QStringLiteral("mnFile(1)"), [&w] { w.showFileChooser(FileMode::Save); });
    w.onAction(QStringLiteral("mnOverwrite"), [&w] { w.saveDocumentFile(); });
    w.onAction(QStringLiteral("mnNew"), [&w] { w.newDocument(); });
    connectRecentFiles(w);
}

}  // namespace tabulo
