#include "app/window/in_cell_editor.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "app/grid/cell_grid_widget.h"
#include "app/grid/qt_platform.h"
#include "app/window/main_window.h"
#include "worksheet/key_codes.h"

namespace tabulo {

InCellEditor::InCellEditor(MainWindow& w) : QObject(&w), m_window(w), m_box(w.cellEditor())
{
    // The box's text is the editor's text, whatever changed it.
    connect(&m_box, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_editor.text = fromTypedText(text); });
    m_box.installEventFilter(this);
    // Queued: the input method is still delivering the composition's
    // last event, and moving the focus inside it would commit it twice.
    connect(&w.grid(), &CellGridWidget::compositionEnded, this, &InCellEditor::takeOverComposition,
            Qt::QueuedConnection);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) { focusMoved(now); });
}

// A typing key, or the input method's first text, on the worksheet.
void InCellEditor::open(EditorOpening opening)
{
    if (!OpenCellEditor(m_window.state().worksheet, m_editor, m_window.scale(), m_window.messages()))
        return;
    show();
    if (opening == EditorOpening::TypedKey)
        m_box.setFocus(Qt::OtherFocusReason);
}

bool InCellEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_box)
        return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            m_inMenu = false;
            if (comesBack(*event) || m_keepTextOnFocus)
                break;
            OnCellEditorFocus(m_editor);
            m_box.clear();
            break;
        case QEvent::FocusOut: {
            if (windowSwitch(*event))
                break;
            if (menuTakesKeys(*event)) {
                m_inMenu = true;
                break;
            }
            leave();
            break;
        }
        case QEvent::InputMethod:
            // Enter that ends a composition belongs to the input method.
            m_composing = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_composing)
                return enter();
            break;
        }
        default:
            break;
    }
    return false;
}

// The focus comes back from where the editor let it go without leaving:
// another window, a menu or the menu bar.
bool InCellEditor::comesBack(QEvent& event)
{
    switch (static_cast<QFocusEvent&>(event).reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            return true;
        default:
            return false;
    }
}

// A message box (a failure while placing the text, say) or another
// application taking the focus for a while and giving it back is not
// the user leaving the editor; the text waits for them. Our own dialogs
// are: the editor hides and its unplaced text goes.
bool InCellEditor::windowSwitch(QEvent& event)
{
    if (static_cast<QFocusEvent&>(event).reason() != Qt::ActiveWindowFocusReason)
        return false;
    QWidget* active = QApplication::activeWindow();
    return !active || qobject_cast<QMessageBox*>(active);
}

// Alt, a menu's access key, a click on the menu bar or the box's own
// context menu: on the desktop the forms follow, a menu leaves the focus
// in the box, so the editor stays with its text while the menu has the
// keys. Where the focus goes from the menu decides (focusMoved).
bool InCellEditor::menuTakesKeys(QEvent& event)
{
    switch (static_cast<QFocusEvent&>(event).reason()) {
        case Qt::MenuBarFocusReason:
            return true;
        case Qt::PopupFocusReason:
            return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
        default:
            return false;
    }
}

// The focus moved on from a menu that the editor let have the keys: back
// into the editor, or on to the worksheet, a control or a dialog, which
// the user leaves the editor for as with any other focus change.
void InCellEditor::focusMoved(QWidget* now)
{
    if (!m_inMenu || now == nullptr || now == &m_box || qobject_cast<QMenuBar*>(now) || qobject_cast<QMenu*>(now))
        return;
    m_inMenu = false;
    leave();
}

// The user left the editor: it hides, and its unplaced text goes.
void InCellEditor::leave()
{
    m_composing = false;
    OnCellEditorFocusLost(m_editor);
    show();
    m_window.refresh();
}

// The composition that opened the editor has ended in it; the typing
// goes on there. Had the focus left the grid meanwhile (Qt commits the
// composition on the way), the editor closes as if it had lost it.
void InCellEditor::takeOverComposition()
{
    if (!m_editor.visible || m_box.hasFocus())
        return;
    if (!m_window.grid().hasFocus()) {
        OnCellEditorFocusLost(m_editor);
        show();
        return;
    }
    m_keepTextOnFocus = true;
    m_box.setFocus(Qt::OtherFocusReason);
    m_keepTextOnFocus = false;
}

bool InCellEditor::enter()
{
    bool swallowed = false;
    m_window.operate(
        [&] { swallowed = OnCellEditorKeyDown(m_window.state(), m_editor, vk::Return, m_window.messages()); });
    // The editor stays open: it shows the text the key left in it, and
    // the controls follow what it shows.
    if (swallowed) {
        show();
        m_window.refresh();
    }
    return swallowed;
}

// Text3 as the editor's state says.
void InCellEditor::show()
{
    if (!m_editor.visible) {
        m_box.hide();
        return;
    }
    const PixelScale& scale = m_window.scale();
    // The box's face is chosen the first time it shows: a font set on a
    // line edit lays its text out again, and loading the face costs the
    // start of the program time although the box starts hidden.
    if (!m_faceChosen) {
        m_faceChosen = true;
        QFont font(QStringLiteral("IPAPMincho"));
        font.setPointSizeF(9.75);
        font.setFamilies({QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")});
        m_box.setFont(font);
    }
    m_box.move(scale.toPixelsX(m_editor.left), scale.toPixelsY(m_editor.top));
    const QString text = toQString(m_editor.text);
    if (m_box.text() != text)
        m_box.setText(text);
    m_box.show();
    m_box.raise();
}

}  // namespace tabulo
