#include <memory>

#include "app/dialogs/table_dialog_window.h"
#include "app/routes/routes.h"
#include "app/window/main_window.h"
#include "app/window/qt_clipboard.h"
#include "table/paste_table.h"

namespace tabulo {

// The table dialog (mnTable): one at a time, beside the worksheet. And a
// table from the clipboard's spreadsheet cells (mnPasteTable).
void connectTableRoutes(MainWindow& w)
{
    auto dialog = std::make_shared<SingleDialog<TableDialogWindow>>();
    w.onAction(QStringLiteral("mnTable"),
               [&w, dialog] { dialog->openOr([&w] { return new TableDialogWindow(w); }).bringToFront(); });
    auto clipboard = std::make_shared<QtClipboard>();
    w.onAction(QStringLiteral("mnPasteTable"), [&w, clipboard] { PasteAsTable(w.state(), *clipboard, w.messages()); });
}

}  // namespace tabulo
