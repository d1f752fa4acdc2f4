/*
 * Drives a shown main window through key, input-method and mouse events sent to its cell grid, and
 * checks how the window routes each one: which replaceable hook in `hooks` runs, what the window
 * state records as the last key code and shift, and what reaches the fixture's message sink when a
 * hook throws. Each test builds its own WindowFixture and waits for showActive before sending
 * anything. The lambdas that recordHooks installs fill a HookCalls, so its counts and snapshots
 * show the window state at the moment each hook ran.
 */
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <stdexcept>

#include "app/grid/cell_grid_widget.h"
#include "window_fixture.h"
#include "worksheet/worksheet.h"

using tabulo::EditorOpening;
using tabulo::testing::WindowFixture;

namespace {

// Counters and snapshots written only by the lambdas from recordHooks; every field starts empty or
// at zero, so a table row expecting no call compares against the default.
struct HookCalls {
    int drawing = 0;
    int editor = 0;
    int keyAtDrawing = 0;                       // LastKeyCode as keyboard drawing found it
    std::vector<std::pair<int, int>> releases;  // button, shift
    tabulo::CellRect selectionAtRelease;
};

// Replaces three hooks with lambdas that capture `calls` and `w` by reference, so both must
// outlive every event sent afterwards. The drawing lambda returns a default KeyOutcome, which
// leaves the key to the grid as well.
void recordHooks(tabulo::MainWindow& w, HookCalls& calls)
{
    w.hooks.keyboardDrawing = [&calls, &w] {
        ++calls.drawing;
        // Read inside the hook, so a match with the row's keyCode shows the window stored the code
        // before it called keyboard drawing.
        calls.keyAtDrawing = w.state().LastKeyCode;
        return tabulo::KeyOutcome{};
    };
    w.hooks.openCellEditor = [&calls](EditorOpening) { ++calls.editor; };
    w.hooks.mouseUp = [&calls, &w](int button, int shift) {
        calls.releases.emplace_back(button, shift);
        // Each release overwrites this, so after several clicks it holds the selection as the last
        // release found it.
        calls.selectionAtRelease = w.state().worksheet.selection();
    };
}

// The key's own press, with the modifiers already held (QTest would press
// the modifier keys first, and they are keys of their own here).
void press(QWidget& widget, int key, int modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    // sendEvent delivers at once, so the caller can check the window state on the very next line.
    QCoreApplication::sendEvent(&widget, &event);
}

// Takes the cell's rectangle from the grid's current metrics, so the point holds only for the
// scroll position at the time of the call; the mouse tests use it in viewport coordinates.
QPoint centreOf(tabulo::CellGridWidget& grid, int row, int column)
{
    return grid.metrics().cellRect(row, column).center();
}

}  // namespace

class WorksheetRoutingTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a key and its modifiers, the LastKeyCode and LastShift the window must
    // record, and how often keyboard drawing and the editor hook must run. The shift column adds
    // bits read off the rows: Shift 1, Ctrl 2, Alt 4, so Ctrl+Alt gives 6, Shift+Alt 5 and
    // Ctrl+Shift 3; the keypad modifier adds nothing.
    void keyDownTable_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("drawing");
        QTest::addColumn<int>("editor");
        const int alt = Qt::AltModifier;
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("Alt+keypad 6 draws") << int(Qt::Key_6) << (alt | keypad) << 102 << 4 << 1 << 0;
        QTest::newRow("Ctrl+Alt+keypad 2 erases") << int(Qt::Key_2) << (ctrl | alt | keypad) << 98 << 6 << 1 << 0;
        // Adding Shift stops keyboard drawing, yet LastShift still records 5.
        QTest::newRow("Shift+Alt+keypad 6 nothing") << int(Qt::Key_6) << (shift | alt | keypad) << 102 << 5 << 0 << 0;
        // Plain letters, digits, keypad digits and F2 open the editor; Shift+a does not.
        QTest::newRow("a opens the editor") << int(Qt::Key_A) << 0 << 65 << 0 << 0 << 1;
        QTest::newRow("Shift+a nothing") << int(Qt::Key_A) << shift << 65 << 1 << 0 << 0;
        QTest::newRow("keypad 6 opens the editor") << int(Qt::Key_6) << keypad << 102 << 0 << 0 << 1;
        QTest::newRow("digit 7 opens the editor") << int(Qt::Key_7) << 0 << 55 << 0 << 0 << 1;
        QTest::newRow("F2 opens the editor") << int(Qt::Key_F2) << 0 << 113 << 0 << 0 << 1;
        // These keys record their code but call neither hook.
        QTest::newRow("Enter nothing") << int(Qt::Key_Return) << 0 << 13 << 0 << 0 << 0;
        QTest::newRow("keypad Enter nothing") << int(Qt::Key_Enter) << keypad << 13 << 0 << 0 << 0;
        QTest::newRow("Esc nothing") << int(Qt::Key_Escape) << 0 << 27 << 0 << 0 << 0;
        QTest::newRow("Page Down nothing") << int(Qt::Key_PageDown) << 0 << 34 << 0 << 0 << 0;
        QTest::newRow("Left nothing") << int(Qt::Key_Left) << 0 << 37 << 0 << 0 << 0;
        QTest::newRow("英数 nothing") << int(Qt::Key_Eisu_toggle) << 0 << 240 << 0 << 0 << 0;
        QTest::newRow("Ctrl+Shift+b nothing") << int(Qt::Key_B) << (ctrl | shift) << 66 << 3 << 0 << 0;
        // Alt itself goes down with Alt held: keyboard drawing hears it and
        // finds no direction in it.
        // (The event of a modifier key carries the state before it, as the
        // window system reports it.)
        QTest::newRow("Alt alone") << int(Qt::Key_Alt) << 0 << 18 << 4 << 1 << 0;
        // As with Alt alone, the event carries no modifiers yet LastShift is 1, so the recorded
        // shift includes the modifier key now going down.
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << 0 << 16 << 1 << 0 << 0;
    }

    // keyAtDrawing is checked only when drawing ran; otherwise it keeps its initial zero. No row
    // may put up a message.
    void keyDownTable()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, keyCode);
        QFETCH(int, shift);
        QFETCH(int, drawing);
        QFETCH(int, editor);
        WindowFixture f;
        QVERIFY(f.showActive());
        HookCalls calls;
        recordHooks(f.window, calls);
        press(f.window.grid(), key, modifiers);
        QCOMPARE(int(f.window.state().LastKeyCode), keyCode);
        QCOMPARE(int(f.window.state().LastShift), shift);
        QCOMPARE(calls.drawing, drawing);
        QCOMPARE(calls.editor, editor);
        if (drawing > 0)
            QCOMPARE(calls.keyAtDrawing, keyCode);
        QVERIFY(f.messages.shown.empty());
    }

    void keysWithoutTheirHookDoNothing()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // A default WorksheetHooks leaves every hook unset; neither key may then open the editor
        // or report an error.
        f.window.hooks = tabulo::WorksheetHooks{};
        press(f.window.grid(), Qt::Key_6, Qt::AltModifier | Qt::KeypadModifier);
        press(f.window.grid(), Qt::Key_A, Qt::NoModifier);
        QVERIFY(!f.window.cellEditor().isVisible());
        QVERIFY(f.messages.shown.empty());
    }

    // The thrown exception becomes exactly one message with the fixed error text, and LastKeyCode
    // is still 65, so the code is stored before the hook is called.
    void aFailingEditorIsReported()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.hooks.openCellEditor = [](EditorOpening) { throw std::runtime_error("no editor"); };
        press(f.window.grid(), Qt::Key_A, Qt::NoModifier);
        QCOMPARE(f.messages.shown.size(), std::size_t(1));
        QVERIFY(f.messages.shown[0].text == U"不正な操作がありました");
        QCOMPARE(int(f.window.state().LastKeyCode), 65);
    }

    void aFailingKeyIsReportedAndTheGridDoesNotMove()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // Starts at column 5 so that a move to the right shows as column 6.
        f.window.state().worksheet.setCurrent(5, 5);
        // Keypad 6 with Num Lock off is the Right key: keyboard drawing
        // gets it first, and its failure ends the key there.
        f.window.hooks.keyboardDrawing = []() -> tabulo::KeyOutcome { throw std::out_of_range("outside"); };
        // The throw must leave the current column at 5: the grid does not get the key.
        press(f.window.grid(), Qt::Key_Right, Qt::AltModifier | Qt::KeypadModifier);
        QCOMPARE(f.messages.shown.size(), std::size_t(1));
        QVERIFY(f.messages.shown[0].text == U"不正な操作がありました");
        QVERIFY(f.messages.shown[0].title == U"ｴﾗｰ");
        QCOMPARE(f.window.state().worksheet.currentColumn(), 5);

        // A key the hook leaves is the grid's too; one it takes is not.
        f.window.hooks.keyboardDrawing = [] { return tabulo::KeyOutcome{}; };
        press(f.window.grid(), Qt::Key_Right, Qt::AltModifier | Qt::KeypadModifier);
        QCOMPARE(f.window.state().worksheet.currentColumn(), 6);
        // An outcome built with true as its first field keeps the key from the grid, so the column
        // stays at 6.
        f.window.hooks.keyboardDrawing = [] { return tabulo::KeyOutcome{true, {}}; };
        press(f.window.grid(), Qt::Key_Right, Qt::AltModifier | Qt::KeypadModifier);
        QCOMPARE(f.window.state().worksheet.currentColumn(), 6);
        // Only the throwing hook produced a message; the two hooks that returned added none.
        QCOMPARE(f.messages.shown.size(), std::size_t(1));
    }

    // The hook moves, shows and focuses the line edit; the same click of K then ends up in it as
    // "k", so the key that opens the editor is not lost.
    void theOpenedEditorGetsTheKey()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        QLineEdit& editor = f.window.cellEditor();
        f.window.hooks.openCellEditor = [&](EditorOpening) {
            editor.move(f.window.grid().cellRect(1, 1).topLeft());
            editor.show();
            editor.setFocus();
        };
        QTest::keyClick(&f.window.grid(), Qt::Key_K);
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.text(), QStringLiteral("k"));
    }

    // Committed input-method text with no key event opens the editor as a Composition, is recorded
    // as key code 229 with shift 0, and its text lands in the editor.
    void inputMethodTextOpensTheEditorAsKey229()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // Qt sends input-method events only to widgets with this attribute set.
        QVERIFY(f.window.grid().testAttribute(Qt::WA_InputMethodEnabled));
        QLineEdit& editor = f.window.cellEditor();
        f.window.hooks.openCellEditor = [&](EditorOpening opening) {
            QCOMPARE(opening, EditorOpening::Composition);
            editor.show();
        };
        QInputMethodEvent event;
        event.setCommitString(QStringLiteral("あ"));
        QCoreApplication::sendEvent(&f.window.grid(), &event);
        QCOMPARE(int(f.window.state().LastKeyCode), 229);
        QCOMPARE(int(f.window.state().LastShift), 0);
        QCOMPARE(editor.text(), QStringLiteral("あ"));
    }

    void inputMethodCursorIsTheCurrentCell()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.state().worksheet.setCurrent(3, 4);
        // The non-empty check makes sure cell (3, 4) is laid out, so the comparison cannot pass
        // between two empty rectangles.
        const QRect expected = f.window.grid().cellRect(3, 4);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(f.window.grid().inputMethodQuery(Qt::ImCursorRectangle).toRect(), expected);
    }

    // A right click at cell (4, 4) must open the menu named mnDispSet as the active popup, placed
    // at the pointer's global position, while the selection stays at {1, 1, 1, 1}.
    void rightButtonOpensTheDisplayMenuAtThePointer()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        tabulo::CellGridWidget& grid = f.window.grid();
        const QPoint at = centreOf(grid, 4, 4);
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, at);
        QMenu* menu = f.window.menu(QStringLiteral("mnDispSet"));
        // QTRY_VERIFY keeps the event loop running until the popup shows.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), menu);
        QCOMPARE(menu->pos(), grid.viewport()->mapToGlobal(at));
        QVERIFY(f.window.state().worksheet.selection() == (tabulo::CellRect{1, 1, 1, 1}));
        menu->close();
    }

    // Neither a left nor a middle click may open this menu or any other popup.
    void otherButtonsOpenNoMenu()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        QTest::mouseClick(f.window.grid().viewport(), Qt::LeftButton, {}, centreOf(f.window.grid(), 2, 2));
        QTest::mouseClick(f.window.grid().viewport(), Qt::MiddleButton, {}, centreOf(f.window.grid(), 2, 2));
        QVERIFY(!f.window.menu(QStringLiteral("mnDispSet"))->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
    }

    // The three releases arrive as button and shift pairs: left is 1 and middle is 4, and shift
    // uses the same bits as the key table (Ctrl+Shift gives 3).
    void releaseIsHandedOverAfterTheSelection()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        HookCalls calls;
        recordHooks(f.window, calls);
        tabulo::CellGridWidget& grid = f.window.grid();
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, 2, 2));
        QTest::mouseMove(grid.viewport(), centreOf(grid, 4, 3));
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, 4, 3));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, centreOf(grid, 5, 5));
        QTest::mouseClick(grid.viewport(), Qt::MiddleButton, Qt::ControlModifier | Qt::ShiftModifier,
                          centreOf(grid, 5, 5));
        const std::vector<std::pair<int, int>> expected{{1, 0}, {1, 1}, {4, 3}};
        QCOMPARE(calls.releases, expected);
        // {2, 5, 2, 5} reaches row and column 5 from the drag's start at (2, 2), so the grid
        // updated the selection before the hook read it.
        QVERIFY(calls.selectionAtRelease == (tabulo::CellRect{2, 5, 2, 5}));
    }

    // A release hook that throws gives one message with the fixed error text.
    void aFailingReleaseIsReported()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.hooks.mouseUp = [](int, int) { throw std::runtime_error("broken"); };
        QTest::mouseClick(f.window.grid().viewport(), Qt::LeftButton, {}, centreOf(f.window.grid(), 2, 2));
        QCOMPARE(f.messages.shown.size(), std::size_t(1));
        QVERIFY(f.messages.shown[0].text == U"不正な操作がありました");
    }
};

QTEST_MAIN(WorksheetRoutingTest)
#include "worksheet_routing_test.moc"
