#include "app/routes/routes.h"
#include "app/window/main_window.h"
#include "editing/cut_copy_paste.h"
#include "editing/history.h"
#include "editing/insert_delete.h"

namespace tabulo {

// Cut, copy, paste, insert, delete, undo and redo (mnCut, mnCopy, mnPaste, mnInsert, mnDelete, mnUndo, mnRedo).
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
    w.onAction(QStringLiteral("mnUndo"), [&w] { UndoCommand(w.state()); });
    w.onAction(QStringLiteral("mnRedo"), [&w] { RedoCommand(w.state()); });
}

}  // namespace tabulo
