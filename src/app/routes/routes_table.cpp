#include <memory>

#include "app/dialogs/table_dialog_window.h"
#include "app/routes/routes.h"
#include "app/window/main_window.h"
#include "app/window/qt_clipboard.h"
#include "table/paste_table.h"
#include "table/table_copy.h"
#include "table/table_edit.h"

namespace tabulo {

// The table dialog (mnTable): one at a time, beside the worksheet. A table
// from the clipboard's spreadsheet cells (mnPasteTable), and the table
// around the current cell edited and copied as a table (mnTableEdit).
void connectTableRoutes(MainWindow& w)
{
    auto dialog = std::make_shared<SingleDialog<TableDialogWindow>>();
    w.onAction(QStringLiteral("mnTable"),
               [&w, dialog] { dialog->openOr([&w] { return new TableDialogWindow(w); }).bringToFront(); });
    auto clipboard = std::make_shared<QtClipboard>();
    w.onAction(QStringLiteral("mnPasteTable"), [&w, clipboard] { PasteAsTable(w.state(), *clipboard, w.messages()); });

    // 表編集: the table around the current cell.
    const std::pair<const char*, TableEdit> edits[] = {
        {"mnTableRowAbove", TableEdit::RowAbove},     {"mnTableRowBelow", TableEdit::RowBelow},
        {"mnTableColumnLeft", TableEdit::ColumnLeft}, {"mnTableColumnRight", TableEdit::ColumnRight},
        {"mnTableDeleteRow", TableEdit::DeleteRow},   {"mnTableDeleteColumn", TableEdit::DeleteColumn},
        {"mnTableWiden", TableEdit::Widen},           {"mnTableNarrow", TableEdit::Narrow},
    };
    for (const auto& [name, edit] : edits)
        w.onAction(QLatin1String(name), [&w, edit = edit] { EditTable(w.state(), w.messages(), edit); });
    w.onAction(QStringLiteral("mnTableCopy"),
               [&w, clipboard] { CopyTable(w.state().worksheet, *clipboard, w.messages()); });
}

}  // namespace tabulo
