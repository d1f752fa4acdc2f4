/*
 * Drives typing into the worksheet's cell editor through real key and input method events, and
 * checks where the text lands. A first letter typed on the grid opens the editor over the current
 * cell and moves the focus to it. Enter then places the text into cells and moves the editor
 * along, while an input method's composition may begin on the grid and finish in the editor. The
 * character dialog opened with Ctrl+A, or from the mnChara action, fills from the selection and
 * places its text at whatever is selected when OK is pressed. Helpers pick their target widget
 * from the current focus, because the focus moves while a case runs.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/grid/cell_grid_widget.h"
#include "app/grid/qt_platform.h"
#include "text/cell_editor.h"
#include "window_fixture.h"
#include "worksheet/messages.h"
#include "worksheet/worksheet.h"

using tabulo::testing::select;
using tabulo::testing::WindowFixture;

namespace {

// The key's own press, with the modifiers already held.
void press(QWidget& widget, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // Sends the press and release straight to the widget with the modifiers in the event itself,
    // instead of simulating separate modifier keys.
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&widget, &up);
}

void pressEnter(QWidget& widget)
{
    // Return is sent with a carriage return as its text.
    press(widget, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

// Typing as the user does: the first key on the worksheet, the rest and
// Enter wherever the focus went.
void type(QWidget& first, const QString& keys)
{
    for (const QChar ch : keys) {
        // Each key goes to the widget that has the focus at that moment, since the first key moves
        // the focus from the grid to the editor; the given widget is used only when nothing has
        // the focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &first;
        // A newline in the keys stands for Enter.
        if (ch == QLatin1Char('\n'))
            pressEnter(*target);
        else
            QTest::keyClick(target, ch.toLatin1());
    }
}

// What an input method sends while the user converts: text not yet final.
void compose(QWidget& widget, const QString& text)
{
    // A preedit string with no attributes and no commit string, so nothing is final yet.
    QInputMethodEvent event(text, {});
    QCoreApplication::sendEvent(&widget, &event);
}

// What an input method sends when the user accepts a conversion.
void commit(QWidget& widget, const QString& text)
{
    QInputMethodEvent event;
    // A commit string with no preedit ends the composition with this text.
    event.setCommitString(text);
    QCoreApplication::sendEvent(&widget, &event);
}

// The window shown with the cells selected and the keyboard focus on the
// worksheet, where typing begins.
bool readyToType(WindowFixture& f, const tabulo::CellRect& cells)
{
    // Returns false instead of failing, so the caller's QVERIFY reports the failure inside the
    // test function.
    if (!f.showActive())
        return false;
    select(f.window, cells);
    f.window.grid().setFocus();
    return true;
}

QPoint expectedPixels(tabulo::MainWindow& w, double leftTwips, double topTwips)
{
    // Converts twips to pixels on each axis with the window's own scale, as the editor's placement
    // does.
    return {w.scale().toPixelsX(leftTwips), w.scale().toPixelsY(topTwips)};
}

tabulo::EditorPosition expectedPosition(tabulo::MainWindow& w)
{
    // Dereferences without a check; the cases call this only once a current cell is set.
    return *tabulo::CellEditorPosition(w.state().worksheet, w.scale());
}

QString cell(tabulo::MainWindow& w, int row, int column)
{
    return tabulo::toQString(w.state().worksheet.text(row, column));
}

}  // namespace

class TextEntryTest : public QObject {
    Q_OBJECT

private slots:
    void letterOpensEditorOverCurrentCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("first cell") << 1 << 1;
        QTest::newRow("further in") << 4 << 3;
    }
    void letterOpensEditorOverCurrentCell()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        WindowFixture f;
        // The selection is given as first row, last row, first column and last column, here one
        // cell.
        QVERIFY(readyToType(f, {row, row, column, column}));
        auto* grid = f.window.findChild<QWidget*>(QStringLiteral("Grid4"));
        QVERIFY(grid);
        const tabulo::EditorPosition at = expectedPosition(f.window);

        // Only one letter, with no Enter, so the editor is open with the text unplaced.
        QTest::keyClick(grid, 'k');

        auto* editor = f.window.findChild<QLineEdit*>(QStringLiteral("Text3"));
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("k"));
        QCOMPARE(editor->pos(), expectedPixels(f.window, at.left, at.top));
        QCOMPARE(QApplication::focusWidget(), editor);
        // The editor shows a white background and no frame.
        QVERIFY(editor->palette().color(QPalette::Base) == Qt::white);
        QVERIFY(!editor->hasFrame());
        QVERIFY(f.messages.shown.empty());
    }

    // The editor writes in the proportional Mincho at the size it was
    // designed for, from the first key on.
    void editorShowsTheMinchoFace()
    {
        WindowFixture f;
        QVERIFY(readyToType(f, {2, 2, 2, 2}));
        QTest::keyClick(&f.window.grid(), 'k');
        QLineEdit& editor = f.window.cellEditor();
        QVERIFY(editor.isVisible());
        QCOMPARE(QFontInfo(editor.font()).family(), QStringLiteral("IPAPMincho"));
        // The size must be exact, not rounded to a whole point.
        QCOMPARE(editor.font().pointSizeF(), 9.75);
        // The Mincho face is the last entry in the font's family list.
        QCOMPARE(editor.font().families().last(), QStringLiteral("IPAPMincho"));
    }

    void shiftLetterLeavesEditorClosed()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        auto* grid = f.window.findChild<QWidget*>(QStringLiteral("Grid4"));
        grid->setFocus();
        // Shift is held in the event itself; a shifted letter must not open the editor.
        press(*grid, Qt::Key_K, Qt::ShiftModifier, QStringLiteral("K"));
        QVERIFY(!f.window.findChild<QLineEdit*>(QStringLiteral("Text3"))->isVisible());
    }

    void twoPiecesLandSideBySideAndEditorFollows()
    {
        WindowFixture f;
        QVERIFY(readyToType(f, {2, 2, 2, 2}));
        QWidget* grid = &f.window.grid();
        QLineEdit* editor = &f.window.cellEditor();
        const tabulo::EditorPosition at = expectedPosition(f.window);

        // The first key opens the editor and the rest, with Enter, go to it.
        type(*grid, QStringLiteral("ab\n"));
        QCOMPARE(cell(f.window, 2, 2), QStringLiteral("ab"));
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), QString());
        // After placing, the editor is emptied and shifted right by 251 twips.
        QCOMPARE(editor->pos(), expectedPixels(f.window, at.left + 251, at.top));

        type(*grid, QStringLiteral("cd\n"));
        QCOMPARE(cell(f.window, 2, 3), QStringLiteral("cd"));
        // A second piece shifts it by 251 twips more and moves the selection on to column 4.
        QCOMPARE(editor->pos(), expectedPixels(f.window, at.left + 2 * 251, at.top));
        QCOMPARE(f.window.state().worksheet.selection().firstColumn, 4);
        QCOMPARE(QApplication::focusWidget(), editor);
        QVERIFY(f.messages.shown.empty());
    }

    void numberStaysUnderEditorButSelectionMovesOn()
    {
        WindowFixture f;
        QVERIFY(readyToType(f, {3, 3, 2, 2}));
        QWidget* grid = &f.window.grid();
        QLineEdit* editor = &f.window.cellEditor();
        const tabulo::EditorPosition at = expectedPosition(f.window);

        type(*grid, QStringLiteral("7\n"));
        // A single digit is placed with a leading space.
        QCOMPARE(cell(f.window, 3, 2), QStringLiteral(" 7"));
        // The editor stays where it was, though the selection has moved to the next column.
        QCOMPARE(editor->pos(), expectedPixels(f.window, at.left, at.top));
        const tabulo::CellRect s = f.window.state().worksheet.selection();
        QCOMPARE(s.firstColumn, 3);
        QCOMPARE(s.lastColumn, 3);
    }

    void enterOnEmptyEditorAndLeavingIt()
    {
        WindowFixture f;
        QVERIFY(readyToType(f, {1, 1, 1, 1}));
        QWidget* grid = &f.window.grid();
        QLineEdit* editor = &f.window.cellEditor();
        type(*grid, QStringLiteral("x"));
        editor->clear();
        // Enter on an empty editor keeps the editor open and leaves the selection where it was.
        type(*grid, QStringLiteral("\n"));
        QVERIFY(editor->isVisible());
        QCOMPARE(f.window.state().worksheet.selection().firstColumn, 1);

        // Text not yet placed is lost when the editor loses the focus.
        editor->setText(QStringLiteral("zz"));
        // Moving the focus to the grid closes the editor and drops its text instead of placing it.
        grid->setFocus(Qt::MouseFocusReason);
        QVERIFY(!editor->isVisible());
        QCOMPARE(cell(f.window, 1, 1), QString());
    }

    void nulPastedIntoEditorNeverReachesCell()
    {
        WindowFixture f;
        QVERIFY(readyToType(f, {1, 1, 1, 1}));
        QWidget* grid = &f.window.grid();
        QLineEdit* editor = &f.window.cellEditor();
        type(*grid, QStringLiteral("x"));
        QString pasted = QStringLiteral("ab");
        // Puts a NUL between the two letters.
        pasted.insert(1, QChar(0));
        editor->setText(pasted);
        type(*editor, QStringLiteral("\n"));
        QCOMPARE(cell(f.window, 1, 1), QStringLiteral("a"));
        // The NUL arrives as 〓 in a cell of its own, between the letters before and after it.
        QCOMPARE(cell(f.window, 1, 2), QStringLiteral("〓"));
        QCOMPARE(cell(f.window, 1, 3), QStringLiteral("b"));
    }

    // Half a surrogate pair pasted or committed into the editor is no
    // character: what reaches the cells is, whatever the rest of the text.
    void halfASurrogatePairNeverReachesACell_data()
    {
        QTest::addColumn<bool>("pasted");
        QTest::newRow("pasted") << true;
        QTest::newRow("committed by an input method") << false;
    }

    void halfASurrogatePairNeverReachesACell()
    {
        QFETCH(bool, pasted);
        WindowFixture f;
        QVERIFY(readyToType(f, {1, 1, 1, 1}));
        QWidget* grid = &f.window.grid();
        QLineEdit* editor = &f.window.cellEditor();
        type(*grid, QStringLiteral("x"));
        // A lone high surrogate after a and a lone low surrogate after b.
        QString text = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDFFF);
        if (pasted) {
            editor->setText(text);
        } else {
            editor->clear();
            // Cleared first, so the editor holds only the committed text and not the x typed
            // before.
            commit(*editor, text);
        }
        type(*editor, QStringLiteral("\n"));
        // Shown as the replacement character, as a decoder shows it.
        QCOMPARE(cell(f.window, 1, 1), QStringLiteral("a") + QChar(0xFFFD));
        QCOMPARE(cell(f.window, 1, 2), QStringLiteral("b") + QChar(0xFFFD));
        // Walks every stored cell, so no unpaired surrogate or value beyond the Unicode range can
        // hide in a cell the checks above skip; the failure message prints the offending code in
        // hex.
        for (const std::u32string& written : f.window.state().worksheet.cells().cells())
            for (const char32_t ch : written)
                QVERIFY2(ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF), qPrintable(QString::number(uint(ch), 16)));
    }

    // Qt commits an unfinished composition whenever the focus moves, and the
    // input method then starts afresh: the composition begun on the worksheet
    // must reach its end in the editor with the focus still on the grid.
    void compositionFromTheGridEndsInTheEditor()
    {
        WindowFixture f;
        QVERIFY(readyToType(f, {1, 1, 1, 1}));
        tabulo::CellGridWidget& grid = f.window.grid();
        QLineEdit& editor = f.window.cellEditor();

        // A composition begun on the grid opens the editor but leaves the focus on the grid, so
        // the input method is not restarted.
        compose(grid, QStringLiteral("にほんご"));
        QVERIFY(editor.isVisible());
        QCOMPARE(QApplication::focusWidget(), &grid);
        QVERIFY(grid.composing());

        // The input method asks the grid, which answers for the editor: the
        // candidate window opens at the editor's cursor.
        const QRect cursor = editor.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The grid answers the cursor query with the editor's cursor mapped into grid coordinates,
        // so only the origin changes and the size is kept.
        const QRect asked = grid.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QCOMPARE(asked.topLeft(), grid.mapFromGlobal(editor.mapToGlobal(cursor.topLeft())));
        QCOMPARE(asked.size(), cursor.size());

        compose(grid, QStringLiteral("日本語"));
        commit(grid, QStringLiteral("日本語"));
        QVERIFY(!grid.composing());
        // The focus moves to the editor only after the commit, and not at once, hence the retry.
        QTRY_COMPARE(QApplication::focusWidget(), &editor);
        QCOMPARE(editor.text(), QStringLiteral("日本語"));
        // The committed text waits in the editor until Enter.
        QCOMPARE(cell(f.window, 1, 1), QString());

        pressEnter(editor);
        QCOMPARE(cell(f.window, 1, 1), QStringLiteral("日"));
        // Each of the three characters takes its own cell, so the last lands in column 3.
        QCOMPARE(cell(f.window, 1, 3), QStringLiteral("語"));
    }

    void compositionCutShortByAnotherControlClosesTheEditor()
    {
        WindowFixture f;
        QVERIFY(readyToType(f, {1, 1, 1, 1}));
        tabulo::CellGridWidget& grid = f.window.grid();
        QLineEdit& editor = f.window.cellEditor();

        compose(grid, QStringLiteral("あ"));
        QVERIFY(editor.isVisible());
        // Qt commits on the way out; the focus has gone by the time the
        // editor would take it.
        auto* other = f.window.control<QLineEdit>(QStringLiteral("Text1"));
        QVERIFY(other);
        // The commit arrives first and the focus leaves right after, as Qt does on a focus change.
        commit(grid, QStringLiteral("あ"));
        other->setFocus();
        // The editor then closes and places nothing.
        QTRY_VERIFY(!editor.isVisible());
        QCOMPARE(QApplication::focusWidget(), other);
        QCOMPARE(cell(f.window, 1, 1), QString());
    }

    void enterThatEndsCompositionPlacesNothing()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        select(f.window, {1, 1, 1, 1});
        QLineEdit& editor = f.window.cellEditor();
        QTest::keyClick(&f.window.grid(), Qt::Key_A);
        QCOMPARE(QApplication::focusWidget(), &editor);
        QCOMPARE(editor.text(), QStringLiteral("a"));

        // A composition over text already typed: its Enter commits.
        compose(editor, QStringLiteral("かん"));
        // This Enter belongs to the input method, which then commits; it must not place the
        // editor's text.
        pressEnter(editor);
        commit(editor, QStringLiteral("漢"));
        QCOMPARE(cell(f.window, 1, 1), QString());
        // The commit is added after the text already typed.
        QCOMPARE(editor.text(), QStringLiteral("a漢"));

        pressEnter(editor);
        // Only the next Enter places the text, one piece per cell, and clears the editor.
        QCOMPARE(cell(f.window, 1, 1), QStringLiteral("a"));
        QCOMPARE(cell(f.window, 1, 2), QStringLiteral("漢"));
        QCOMPARE(editor.text(), QString());
    }

    void dialogFillsFromSelectedCellsAndCancelKeepsVerticalWriting()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        tabulo::Worksheet& ws = f.window.state().worksheet;
        // One digit with a leading space, two digits and one full-width character, in three
        // adjacent cells.
        ws.setText(2, 1, U" 5");
        ws.setText(2, 2, U"12");
        ws.setText(2, 3, U"字");
        // Selects row 2, columns 1 to 3.
        select(f.window, {2, 2, 1, 3});
        auto* grid = f.window.findChild<QWidget*>(QStringLiteral("Grid4"));
        grid->setFocus();

        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        auto* dialog = f.window.findChild<QWidget*>(QStringLiteral("formInput"));
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("文字入力"));
        QVERIFY(!dialog->isModal());
        auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
        auto* check = dialog->findChild<QCheckBox*>(QStringLiteral("Check1"));
        // The dialog's text joins the selected cells in order, keeping the leading space.
        QCOMPARE(text->text(), QStringLiteral(" 512字"));
        QCOMPARE(check->text(), QStringLiteral("縦書き"));
        QVERIFY(!check->isChecked());
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("Command1(1)"))->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        // Walking the cells leaves the current cell at the far corner.
        QCOMPARE(ws.currentColumn(), 3);

        // Choosing it again only brings it forward.
        text->setText(QStringLiteral("edited"));
        // Command2 is another way to open the dialog; this must not build a second one or lose the
        // edit.
        f.window.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        QCOMPARE(f.window.findChildren<QWidget*>(QStringLiteral("formInput")).size(), 1);
        QCOMPARE(text->text(), QStringLiteral("edited"));

        QTest::mouseClick(check, Qt::LeftButton);
        // The check box changes the drawing state at once, not on OK.
        QVERIFY(f.window.state().drawing.VerticalWriting);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1(1)")), Qt::LeftButton);
        QTRY_VERIFY(!f.window.findChild<QWidget*>(QStringLiteral("formInput")));
        // Cancel does not undo the vertical-writing change, and places nothing.
        QVERIFY(f.window.state().drawing.VerticalWriting);
        QCOMPARE(cell(f.window, 2, 2), QStringLiteral("12"));
    }

    void okPlacesAtSelectionOfThatMoment()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        select(f.window, {1, 1, 1, 1});
        f.window.action(QStringLiteral("mnChara"))->trigger();
        auto* dialog = f.window.findChild<QWidget*>(QStringLiteral("formInput"));
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("wxyz"));
        // The selection is changed while the dialog is open; OK must use this one.
        select(f.window, {5, 5, 4, 4});
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
        QTRY_VERIFY(!f.window.findChild<QWidget*>(QStringLiteral("formInput")));
        // The text is split into two-character pieces, one per cell from column 4.
        QCOMPARE(cell(f.window, 5, 4), QStringLiteral("wx"));
        QCOMPARE(cell(f.window, 5, 5), QStringLiteral("yz"));
        QCOMPARE(cell(f.window, 1, 1), QString());
    }

    void placingFromEditorClearsVerticalWriting()
    {
        WindowFixture f;
        QVERIFY(readyToType(f, {1, 1, 1, 1}));
        // Set directly, to see that placing from the editor turns it off.
        f.window.state().drawing.VerticalWriting = true;
        QWidget* grid = &f.window.grid();
        type(*grid, QStringLiteral("ab\n"));
        QVERIFY(!f.window.state().drawing.VerticalWriting);
        QCOMPARE(cell(f.window, 1, 1), QStringLiteral("ab"));

        f.window.action(QStringLiteral("mnChara"))->trigger();
        auto* dialog = f.window.findChild<QWidget*>(QStringLiteral("formInput"));
        QVERIFY(dialog);
        // The dialog's check box opens showing the cleared state.
        QVERIFY(!dialog->findChild<QCheckBox*>(QStringLiteral("Check1"))->isChecked());
        dialog->close();
    }
};

QTEST_MAIN(TextEntryTest)
#include "text_entry_test.moc"
