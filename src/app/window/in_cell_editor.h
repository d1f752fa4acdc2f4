#pragma once

#include <QObject>

#include "text/cell_editor.h"

class QEvent;
class QLineEdit;
class QWidget;

namespace tabulo {

class MainWindow;
enum class EditorOpening;

// Text3, the in-cell editor: the core's editor state beside the box that
// shows it. It opens over the current cell for a typing key or the input
// method's first text, places its text on Enter, and closes when the user
// leaves it. It lives as long as the window.
class InCellEditor final : public QObject {
public:
    explicit InCellEditor(MainWindow& window);

    void open(EditorOpening opening);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool comesBack(QEvent& event);
    static bool windowSwitch(QEvent& event);
    static bool menuTakesKeys(QEvent& event);
    void focusMoved(QWidget* now);
    void leave();
    void takeOverComposition();
    bool enter();
    void show();

    MainWindow& m_window;
    QLineEdit& m_box;
    CellEditor m_editor;
    bool m_composing = false;
    // The editor let a menu or the menu bar have the keys and waits for
    // where the focus goes from there.
    bool m_inMenu = false;
    bool m_keepTextOnFocus = false;
    bool m_faceChosen = false;
};

}  // namespace tabulo
