#include <QPointer>
#include <memory>

#include "app/file_chooser_window.h"
#include "app/main_window.h"
#include "app/qt_clipboard.h"
#include "app/routes.h"
#include "exchange/import_text.h"
#include "exchange/worksheet_text.h"

namespace tabulo {

// Clipboard export and import (Command3, mnClip, Command4, mnGet) and text files (mnFile).
void connectExchangeRoutes(MainWindow& w)
{
    auto clipboard = std::make_shared<QtClipboard>();
    const auto exportText = [&w, clipboard] { ExportToClipboard(w.state(), *clipboard); };
    const auto importText = [&w, clipboard] { ImportFromClipboard(w.state(), *clipboard, w.messages()); };
    w.onAction(QStringLiteral("mnClip"), exportText);
    w.onClicked(QStringLiteral("Command3"), exportText);
    w.onAction(QStringLiteral("mnGet"), importText);
    w.onClicked(QStringLiteral("Command4"), importText);

    // One chooser at a time; it deletes itself when it closes.
    auto chooser = std::make_shared<QPointer<FileChooserWindow>>();
    for (int mode : {0, 1}) {
        w.onAction(QStringLiteral("mnFile(%1)").arg(mode), [&w, chooser, mode] {
            if (chooser->isNull())
                *chooser = new FileChooserWindow(w);
            (*chooser)->openFor(mode);
        });
    }
}

}  // namespace tabulo
