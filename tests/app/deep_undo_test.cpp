/*
 * Turns on the deep undo option from its menu item and checks that undo reaches back over many
 * steps: a copy of the cells is taken after each step, Ctrl+Z and Ctrl+Y are compared against
 * those copies one by one, and the undo and redo items' enabled and visible states are checked at
 * each point. Further tests cover the clear command's warning, the size dialog's change being
 * undone along with the cells it dropped, and switching the option off after an undo.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <vector>

#include "app/grid/cell_grid_widget.h"
#include "dialog_steps.h"
#include "editing/editing_support.h"
#include "marked_window.h"
#include "window_fixture.h"
#include "worksheet/messages.h"
#include "worksheet/worksheet.h"

using tabulo::CellGrid;
using tabulo::testing::click;
using tabulo::testing::Mark;
using tabulo::testing::openDialog;
using tabulo::testing::select;
using tabulo::testing::showMarked;
using tabulo::testing::WindowFixture;

namespace {

// Shown, a text of its own in every data cell, and then the option turned
// on from its menu item, as a user does it.
bool showMarkedWithDeepUndo(WindowFixture& f)
{
    // Stops before toggling anything when the window could not be shown and marked.
    if (!showMarked(f))
        return false;
    // The item toggles the option, so the flag is returned to confirm this call turned it on and
    // not off; a second trigger turns it off again, as the last test does.
    f.window.action(QStringLiteral("mnDeepUndo"))->trigger();
    f.window.grid().setFocus();
    return f.window.state().Options.deepUndo;
}

void ctrl(WindowFixture& f, Qt::Key key)
{
    // The keys go to the grid widget, so the grid must hold the focus for the menu's Ctrl
    // shortcuts to act.
    QTest::keyClick(&f.window.grid(), key, Qt::ControlModifier);
}

// The two menu items' states, gathered so that one QCOMPARE checks them all; for example, a shown
// window with the option on gives {false, false, true}: redo visible but not yet enabled.
struct UndoRedo {
    bool undoEnabled;
    bool redoEnabled;
    bool redoVisible;
    bool operator==(const UndoRedo&) const = default;
};

UndoRedo states(WindowFixture& f)
{
    const QAction* undo = f.window.action(QStringLiteral("mnUndo"));
    const QAction* redo = f.window.action(QStringLiteral("mnRedo"));
    return {undo->isEnabled(), redo->isEnabled(), redo->isVisible()};
}

const CellGrid& cells(WindowFixture& f)
{
    return f.window.state().worksheet.cells();
}

}  // namespace

class DeepUndoTest : public QObject {
    Q_OBJECT

private slots:
    // A cut, a paste, a typed cell and two keypad strokes are five steps:
    // Ctrl+Z takes them back one by one to the start, Ctrl+Y does them
    // again to the end, and the two items follow.
    void ctrlZAndCtrlYWalkTheWholeHistory()
    {
        WindowFixture f;
        QCOMPARE(states(f), (UndoRedo{false, false, false}));
        QVERIFY(showMarkedWithDeepUndo(f));
        QCOMPARE(states(f), (UndoRedo{false, false, true}));

        // Holds the cells before any step at index 0 and after each step next, so six copies for
        // five steps, and undoCount must equal five.
        std::vector<CellGrid> sheets{cells(f)};
        select(f.window, {2, 3, 2, 3});
        ctrl(f, Qt::Key_X);
        sheets.push_back(cells(f));
        QVERIFY(cells(f).text(2, 2).empty());
        QCOMPARE(states(f), (UndoRedo{true, false, true}));

        select(f.window, {10, 10, 10, 10});
        ctrl(f, Qt::Key_V);
        sheets.push_back(cells(f));
        QVERIFY(cells(f).text(11, 11) == Mark(3, 3));

        select(f.window, {15, 15, 4, 4});
        f.window.grid().setFocus();
        QTest::keyClick(&f.window.grid(), Qt::Key_A);
        QLineEdit& editor = f.window.cellEditor();
        QTRY_VERIFY(editor.hasFocus());
        // Enter is sent straight to the editor to confirm the typed "a" into cell (15, 4) as one
        // step.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(&editor, &enter);
        sheets.push_back(cells(f));
        QVERIFY(cells(f).text(15, 4) == U"a");
        // Back on the worksheet, where the menu's shortcuts are the user's.
        f.window.grid().setFocus();

        select(f.window, {20, 20, 5, 5});
        for (int i = 0; i < 2; ++i) {
            // Each keypad stroke draws a line piece and is its own step, so each gets its own
            // copy.
            QTest::keyClick(&f.window.grid(), Qt::Key_6, Qt::AltModifier | Qt::KeypadModifier);
            sheets.push_back(cells(f));
        }
        QVERIFY(cells(f).text(20, 6) == U"─");
        QCOMPARE(f.window.state().editing.history.undoCount(), sheets.size() - 1);

        // The post-decrement makes the first undo compare with sheets[4], the state before the
        // last stroke, and the last with sheets[0]: five undos in all.
        for (std::size_t back = sheets.size() - 1; back-- > 0;) {
            ctrl(f, Qt::Key_Z);
            QVERIFY2(cells(f) == sheets[back], qPrintable(QString::number(back)));
            // Undo stays enabled until the start is reached, and redo is enabled from the first
            // undo on.
            QCOMPARE(states(f), (UndoRedo{back > 0, true, true}));
        }
        ctrl(f, Qt::Key_Z);  // disabled: nothing happens
        QVERIFY(cells(f) == sheets.front());

        for (std::size_t forward = 1; forward < sheets.size(); ++forward) {
            ctrl(f, Qt::Key_Y);
            QVERIFY2(cells(f) == sheets[forward], qPrintable(QString::number(forward)));
            // Redo is disabled only after the last redo, when forward + 1 equals the six copies.
            QCOMPARE(states(f), (UndoRedo{true, forward + 1 < sheets.size(), true}));
        }
        // The block is still in the cut buffer, as on a clipboard.
        QVERIFY(f.window.action(QStringLiteral("mnPaste"))->isEnabled());
    }

    void theClearWarnsItCanBeUndoneAndCtrlZBringsTheCellsBack()
    {
        WindowFixture f;
        QVERIFY(showMarkedWithDeepUndo(f));
        const CellGrid before = cells(f);
        // The queued Ok answers the warning box, so the clear goes ahead.
        f.messages.answers.push_back(tabulo::Answer::Ok);
        ctrl(f, Qt::Key_W);
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QVERIFY(f.messages.shown[0].text == tabulo::msg::kClearWarningUndoable);
        QVERIFY(f.messages.shown[0].title == tabulo::msg::kTitleWarning);
        QVERIFY(cells(f).text(5, 5).empty());

        ctrl(f, Qt::Key_Z);
        QVERIFY(cells(f) == before);
        QCOMPARE(states(f), (UndoRedo{false, true, true}));
    }

    void theSizeDialogsChangeIsUndoneWithTheCellsItDropped()
    {
        WindowFixture f;
        QVERIFY(showMarkedWithDeepUndo(f));
        const CellGrid before = cells(f);
        QPointer<QDialog> dialog = openDialog(f.window, "mnWSSChange", "formWSChange");
        QVERIFY(dialog);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("Text1(0)")), QStringLiteral("11"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("Text1(1)")), QStringLiteral("12"));
        click(*dialog, "Command1(0)");
        QTRY_VERIFY(!dialog);
        // The sheet shrinks from 80 rows to 11, dropping marked cells that the undo must bring
        // back with the size.
        QCOMPARE(f.window.state().worksheet.rowCount(), 11);

        f.window.action(QStringLiteral("mnUndo"))->trigger();
        QCOMPARE(f.window.state().worksheet.rowCount(), 80);
        QVERIFY(cells(f) == before);
        f.window.action(QStringLiteral("mnRedo"))->trigger();
        QCOMPARE(f.window.state().worksheet.columnCount(), 12);
    }

    // After a deep undo the edit record no longer describes the sheet:
    // with the option off again, undo is disabled until the next operation,
    // and redo is hidden.
    void switchingOffAfterAnUndoLeavesNoStaleUndo()
    {
        WindowFixture f;
        QVERIFY(showMarkedWithDeepUndo(f));
        select(f.window, {4, 5, 4, 5});
        ctrl(f, Qt::Key_X);
        select(f.window, {30, 30, 30, 30});
        ctrl(f, Qt::Key_V);
        ctrl(f, Qt::Key_Z);
        const CellGrid afterUndo = cells(f);

        // The second trigger turns the option off with one undo done and one redo waiting.
        f.window.action(QStringLiteral("mnDeepUndo"))->trigger();
        QVERIFY(!f.window.state().Options.deepUndo);
        QCOMPARE(states(f), (UndoRedo{false, false, false}));
        ctrl(f, Qt::Key_Z);
        QVERIFY(cells(f) == afterUndo);
    }
};

QTEST_MAIN(DeepUndoTest)
#include "deep_undo_test.moc"
