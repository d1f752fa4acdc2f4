/*
 * Binds clipboard export and import, the file chooser and the new and save commands to the main
 * window. Each clipboard command has a button and a menu item that run the same lambda. These
 * lambdas share one clipboard object. The chooser window is created on first need and held by a
 * shared single-dialog holder. It reports back through its completed and closed signals, which
 * carry the window's save-then-continue steps.
 */
#include <memory>

#include "app/file_chooser_window.h"
#include "app/main_window.h"
#include "app/qt_clipboard.h"
#include "app/routes.h"
#include "exchange/import_text.h"
#include "exchange/worksheet_text.h"

namespace tabulo {

// Clipboard export and import (Command3, mnClip, Command4, mnGet), text files (mnFile,
// mnOverwrite) and the new sheet (mnNew).
void connectExchangeRoutes(MainWindow& w)
{
    auto clipboard = std::make_shared<QtClipboard>();
    const auto exportText = [&w, clipboard] { ExportToClipboard(w.state(), *clipboard); };
    const auto importText = [&w, clipboard] { ImportFromClipboard(w.state(), *clipboard, w.messages()); };
    w.onAction(QStringLiteral("mnClip"), exportText);
    w.onClicked(QStringLiteral("Command3"), exportText);
    w.onAction(QStringLiteral("mnGet"), importText);
    w.onClicked(QStringLiteral("Command4"), importText);

    auto chooser = std::make_shared<SingleDialog<FileChooserWindow>>();
    // The window calls this hook itself as well, when the user chooses to save before quitting or
    // opening.
    w.showFileChooser = [&w, chooser](FileMode mode) {
        chooser
            ->openOr([&w] {
                auto* window = new FileChooserWindow(w);
                // The window is the context object, so the connection ends when the window is
                // destroyed.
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
        // If the user chooses to save first, this returns false; fileChooserClosed resumes the
        // open after a completed save.
        if (w.mayOpenAnotherFile())
            w.showFileChooser(FileMode::Open);
    });
    w.onAction(QStringLiteral("mnFile(1)"), [&w] { w.showFileChooser(FileMode::Save); });
    w.onAction(QStringLiteral("mnOverwrite"), [&w] { w.saveDocumentFile(); });
    w.onAction(QStringLiteral("mnNew"), [&w] { w.newDocument(); });
}

}  // namespace tabulo
