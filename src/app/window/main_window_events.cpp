// How the main window routes Grid4's events: key down through the key
// table, the right button's popup menu, the release to whoever takes it.
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "app/grid/cell_grid_widget.h"
#include "app/window/main_window.h"
#include "table/ruled_table.h"
#include "worksheet/key_codes.h"
#include "worksheet/key_routing.h"

namespace tabulo {

void MainWindow::connectGridEvents()
{
    m_grid->keyDown = [this](QKeyEvent& event, int keyCode, int shift) { return gridKeyDown(event, keyCode, shift); };
    connect(m_grid, &CellGridWidget::inputMethod, this, &MainWindow::gridInputMethod);
    connect(m_grid, &CellGridWidget::mouseDown, this, [this](int button, int, QPoint globalPosition) {
        if (button == 2)
            showPopup(globalPosition);
    });
    connect(m_grid, &CellGridWidget::mouseUp, this, [this](int button, int shift) {
        if (hooks.mouseUp)
            operate([&] { hooks.mouseUp(button, shift); });
    });
}

// The right button's menu. A click inside the table the current cell is in
// also offers the table's commands, which act on that cell.
void MainWindow::showPopup(QPoint globalPosition)
{
    QMenu* settings = menu(QStringLiteral("mnDispSet"));
    const std::optional<RuledTable> table = FindRuledTable(m_state.worksheet, m_state.worksheet.currentRow(),
                                                           m_state.worksheet.currentColumn(), CellTexts::Skip);
    const std::pair<int, int> clicked = m_grid->cellAt(m_grid->mapFromGlobal(globalPosition));
    if (!table || !table->frame.contains(clicked.first, clicked.second)) {
        settings->popup(globalPosition);
        return;
    }
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("mnTablePopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFont(settings->font());
    popup->setStyle(settings->style());
    popup->addActions(settings->actions());
    popup->addSeparator();
    popup->addMenu(menu(QStringLiteral("mnTableEdit")));
    popup->popup(globalPosition);
}

// The core says which route the key takes; the window runs the route's hook.
// A hook that fails is reported and ends the key there, the grid's own
// handling included.
bool MainWindow::gridKeyDown(QKeyEvent& event, int keyCode, int shift)
{
    switch (TakeWorksheetKey(m_state, keyCode, shift)) {
        case KeyRoute::KeyboardDrawing:
        case KeyRoute::KeyboardErasing: {
            if (!hooks.keyboardDrawing)
                return true;
            // A stroke changes two cells at most: only they are repainted,
            // once per stroke, unless the stroke failed.
            KeyOutcome outcome;
            if (!runGuarded([&] { outcome = hooks.keyboardDrawing(); })) {
                refresh();
                return false;
            }
            updateControls();
            m_grid->updateCells(outcome.changed);
            return !outcome.taken;
        }
        case KeyRoute::CellEditor:
            if (!hooks.openCellEditor)
                return true;
            return operate([this, &event] {
                hooks.openCellEditor(EditorOpening::TypedKey);
                const QString typed = event.text();
                if (m_cellEditor->isVisible() && !typed.isEmpty() && typed.front().isPrint()) {
                    QKeyEvent copy(event.type(), event.key(), event.modifiers(), typed, event.isAutoRepeat(),
                                   ushort(event.count()));
                    QCoreApplication::sendEvent(m_cellEditor, &copy);
                }
            });
        case KeyRoute::None:
            break;
    }
    return true;
}

// Japanese composition on the worksheet: the input method took the key, and
// the program hears it as the key code Windows reports for that, 229, which
// opens the in-cell editor; the composition itself continues there, from
// this first text on.
void MainWindow::gridInputMethod(QInputMethodEvent& event)
{
    if (event.commitString().isEmpty() && event.preeditString().isEmpty())
        return;
    if (TakeWorksheetKey(m_state, vk::ProcessKey, 0) != KeyRoute::CellEditor || !hooks.openCellEditor)
        return;
    operate([this, &event] {
        hooks.openCellEditor(EditorOpening::Composition);
        if (m_cellEditor->isVisible())
            m_grid->composeIn(*m_cellEditor, event);
    });
}

}  // namespace tabulo
