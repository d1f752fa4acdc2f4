#include "app/main_window.h"
#include "app/routes.h"
#include "editing/cut_copy_paste.h"
#include "editing/insert_delete.h"
#include "editing/undo.h"

namespace tabulo {

// Cut, copy, paste, insert, delete and undo (mnCut, mnCopy, mnPaste, mnInsert, mnDelete, mnUndo).
// Their shortcuts are the menu items' own, so a command the state has
// disabled ignores its key as well; the window brings the enabled states up
// to date after each of them.
void connectEditingRoutes(MainWindow& w)
{
    w.onAction(QStringLiteral("mnCut"), [&w] { CutCells(w.state(), w.messages()); });
    w.onAction(QStringLiteral("mnCopy"), [&w] { CopyCells(w.state(), w.messages()); });
    w.onAction(QStringLiteral("mnPaste"), [&w] { PasteCells(w.state(), w.messages()); });
    w.onAction(QStringLiteral("mnInsert"), [&w] { InsertRowsOrColumns(w.state(), w.messages()); });
    w.onAction(QStringLiteral("mnDelete"), [&w] { DeleteRowsOrColumns(w.state(), w.messages()); });
    w.onAction(QStringLiteral("mnUndo"), [&w] { UndoLastEdit(w.state(), w.messages()); });
}

}  // namespace tabulo
