#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;

namespace tabulo {

struct ProgramState;

// Every menu command of the main window, created once: the menu bar in its
// order, with captions, access keys, shortcuts and separators. Each item is
// one QAction named by its design name ("mnUndo", "mnFrameSet(3)"); a menu's
// own action and its QMenu carry the menu's name ("mnDispSet").
class CommandActions {
public:
    explicit CommandActions(QMainWindow& window);

    QAction* action(const QString& name) const { return m_actions.value(name); }
    QMenu* menu(const QString& name) const { return m_menus.value(name); }
    // In menu-bar order, separators and menus' own actions included.
    const QList<QAction*>& all() const { return m_order; }

    // Enabled states and check marks from the program state; runs after
    // every event.
    void update(const ProgramState& state);

private:
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QList<QAction*> m_order;
    // What every refresh touches, found once rather than by name each time.
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_gridLine = nullptr;
    QAction* m_joinLines = nullptr;
    QAction* m_deepUndo = nullptr;
    QAction* m_mouse = nullptr;
    std::vector<QAction*> m_modes;  // mnSen, by index
    std::vector<QAction*> m_kinds;  // mnLSelect
};

}  // namespace tabulo
