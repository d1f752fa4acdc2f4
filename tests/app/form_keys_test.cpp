/*
 * Qt Test cases that drive the main window and its dialogs by keyboard and mouse, then check what
 * reaches the worksheet, the buttons and the files. Each test builds its own WindowFixture, waits
 * until it is shown and active, and sends keys through QTest. The anonymous-namespace helpers find
 * the in-grid cell editor by name, type into whatever widget holds the focus at each key, and open
 * a dialog by triggering a named action and then waiting for the platform to make that dialog
 * active. Results are read back from the worksheet and from widget visibility, focus, signal spies
 * or a saved file.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/desktop/translations.h"
#include "app/grid/cell_grid_widget.h"
#include "app/grid/qt_platform.h"
#include "current_directory.h"
#include "window_fixture.h"
#include "worksheet/worksheet.h"

using tabulo::testing::WindowFixture;

namespace {

// Reads the worksheet text at the given row and column as a QString; the tests compare cells with
// nothing in them against an empty QString.
QString cell(tabulo::MainWindow& w, int row, int column)
{
    return tabulo::toQString(w.state().worksheet.text(row, column));
}

// The cell editor is the QLineEdit named "Text3" under the main window; this returns null if there
// is none, and callers use the result directly.
QLineEdit* cellEditor(tabulo::MainWindow& w)
{
    return w.findChild<QLineEdit*>(QStringLiteral("Text3"));
}

// Keys as the user types them: each goes to whatever has the focus now.
void typeHere(const QString& keys)
{
    // The focus is read again for every character, so a key that moves the focus sends the next
    // keys to the new holder. A newline becomes Return and every other character is sent as its
    // Latin-1 key. A failed QVERIFY here returns only from this helper.
    for (const QChar ch : keys) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        if (ch == QLatin1Char('\n'))
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::keyClick(target, ch.toLatin1());
    }
}

// Typing on the worksheet right after start, without a click first.
void typeOnWorksheet(WindowFixture& f, const QString& keys)
{
    // Focus is given to the grid directly, with no click, so the current cell stays where the
    // window starts it: row 1, column 1 in the tests below.
    f.window.grid().setFocus();
    typeHere(keys);
}

// Activation arrives later from the platform; qWaitForWindowActive counts
// a dialog active while its parent still has the focus.
bool becomesActive(QWidget* window)
{
    // qWaitFor keeps processing events until the predicate holds, and returns false if its default
    // timeout runs out first.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

bool activate(QWidget* window)
{
    // activateWindow only asks for activation, so the wait is what confirms it.
    window->activateWindow();
    return becomesActive(window);
}

// The dialog of that name, once it is up and active.
QWidget* openDialog(WindowFixture& f, const QString& action, const QString& name)
{
    // Triggering runs the command at once; the dialog is then looked up by object name among the
    // main window's children. The result is null if no such dialog exists or it never becomes
    // active.
    f.window.action(action)->trigger();
    QWidget* dialog = f.window.findChild<QWidget*>(name);
    if (dialog && !becomesActive(dialog))
        return nullptr;
    return dialog;
}

}  // namespace

// Each slot makes its own WindowFixture, so no window or worksheet state carries from one test to
// the next; each _data slot supplies the rows for the slot of the same name.
class FormKeysTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests; if the translations cannot be installed, the whole run stops
    // here.
    void initTestCase() { QVERIFY(tabulo::InstallJapaneseTranslations(*qApp)); }

    // Every place yields two rows: Return with no modifier and keypad Enter with KeypadModifier,
    // so the eight places give sixteen rows, tagged for example "formTable OK, keypad Enter".
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        struct Place {
            const char* tag;
            const char* opener;
            const char* window;
            const char* button;
        };
        // An empty opener stands for the main window itself, whose tool band holds Command2; the
        // others name the action that opens the dialog.
        const Place places[] = {
            {"formInput OK", "mnChara", "formInput", "Command1(0)"},
            {"formInput Cancel", "mnChara", "formInput", "Command1(1)"},
            {"formFile Cancel", "mnFile(0)", "formFile", "Command1(1)"},
            {"formTable OK", "mnTable", "formTable", "Command1(0)"},
            {"formTable Cancel", "mnTable", "formTable", "Command1(1)"},
            {"formWSChange OK", "mnWSSChange", "formWSChange", "Command1(0)"},
            {"formWSChange Cancel", "mnWSSChange", "formWSChange", "Command1(1)"},
            {"tool band Command2", "", "formMain", "Command2"},
        };
        for (const Place& p : places) {
            QTest::addRow("%s, Return", p.tag)
                << p.opener << p.window << p.button << int(Qt::Key_Return) << int(Qt::NoModifier);
            QTest::addRow("%s, keypad Enter", p.tag)
                << p.opener << p.window << p.button << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        }
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, opener);
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        WindowFixture f;
        QVERIFY(f.showActive());
        // With no opener the form is the main window, and no dialog is opened.
        QWidget* form = opener.isEmpty() ? &f.window : openDialog(f, opener, window);
        QVERIFY(form);
        QCOMPARE(form->objectName(), window);
        // The form is activated again because keyboard focus only goes to widgets of the active
        // window.
        QVERIFY(activate(form));
        auto* pushButton = form->findChild<QPushButton*>(button);
        QVERIFY(pushButton);
        // Tab as the reason gives the same focus a user moving by keyboard would give; the
        // QCOMPARE confirms it took.
        pushButton->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), pushButton);
        // Every button of the form, the default one too: only the focused
        // one is pressed.
        std::vector<std::pair<const QPushButton*, std::unique_ptr<QSignalSpy>>> clicks;
        // Spies go on every button of the form before the key is sent, so a press of any other
        // button, the default one included, makes its count 1 and fails the check.
        for (QPushButton* each : form->findChildren<QPushButton*>())
            clicks.emplace_back(each, std::make_unique<QSignalSpy>(each, &QAbstractButton::clicked));

        // Key and modifiers are kept as int in the data table and cast back here.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        for (const auto& [each, clicked] : clicks)
            QCOMPARE(clicked->count(), each == pushButton ? 1 : 0);
    }

    // OK is the default button of the table, size and file dialogs, as a
    // desktop dialog's OK is: Enter in any of their single-line fields
    // presses it, and Escape there is Cancel.
    void enterOrEscapeInADialogsField_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        struct Field {
            const char* opener;
            const char* window;
            const char* field;
        };
        // Seven fields times three keys (Return, keypad Enter, Escape) give twenty-one rows.
        const Field fields[] = {
            {"mnTable", "formTable", "Text1(0)"},        {"mnTable", "formTable", "Text1(1)"},
            {"mnTable", "formTable", "Text1(2)"},        {"mnTable", "formTable", "Text1(3)"},
            {"mnWSSChange", "formWSChange", "Text1(0)"}, {"mnWSSChange", "formWSChange", "Text1(1)"},
            {"mnFile(1)", "formFile", "Text4"},
        };
        for (const Field& f : fields) {
            QTest::addRow("%s %s, Return", f.window, f.field)
                << f.opener << f.window << f.field << int(Qt::Key_Return) << int(Qt::NoModifier);
            QTest::addRow("%s %s, keypad Enter", f.window, f.field)
                << f.opener << f.window << f.field << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
            QTest::addRow("%s %s, Escape", f.window, f.field)
                << f.opener << f.window << f.field << int(Qt::Key_Escape) << int(Qt::NoModifier);
        }
    }
    void enterOrEscapeInADialogsField()
    {
        QFETCH(QString, opener);
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // The temporary directory is made current, so the relative name "out.txt" typed into the
        // file dialog is written inside it.
        const tabulo::testing::CurrentTemporaryDirectory directory;
        QVERIFY(directory.isCurrent());
        WindowFixture f;
        QVERIFY(f.showActive());
        // "ab" at row 1, column 1 gives the table and file cases something to show whether OK ran.
        f.window.state().worksheet.setText(1, 1, U"ab");
        // QPointer turns null if the dialog is destroyed, so the later checks still work when OK
        // or Cancel deletes it.
        QPointer<QWidget> form = openDialog(f, opener, window);
        QVERIFY(form);
        // What each dialog's OK takes, and what it then does.
        const std::map<QString, QString> typed{
            {QStringLiteral("Text1(0)"),
             window == QLatin1String("formTable") ? QStringLiteral("2") : QStringLiteral("40")},
            {QStringLiteral("Text1(1)"),
             window == QLatin1String("formTable") ? QStringLiteral("1") : QStringLiteral("30")},
            {QStringLiteral("Text1(2)"), QStringLiteral("2")},
            {QStringLiteral("Text1(3)"), QStringLiteral("2")},
            {QStringLiteral("Text4"), QStringLiteral("out.txt")},
        };
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            const auto text = typed.find(box->objectName());
            QVERIFY2(text != typed.end(), qPrintable(box->objectName()));
            box->setFocus(Qt::TabFocusReason);
            // Selecting all first makes the typed text replace whatever the field was filled with.
            box->selectAll();
            QTest::keyClicks(box, text->second);
        }
        auto* box = form->findChild<QLineEdit*>(field);
        QVERIFY(box);
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), box);

        // The key goes to the chosen field only after every field holds its value, so OK has
        // complete input whichever field is chosen.
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        // Polls until the dialog is gone or hidden.
        QTRY_VERIFY(!form || !form->isVisible());
        // No message box may come up, so invalid input cannot pass silently.
        QVERIFY(f.messages.shown.empty());
        // Escape means Cancel; Return and keypad Enter both mean OK.
        const bool ok = key != Qt::Key_Escape;
        const tabulo::Worksheet& sheet = f.window.state().worksheet;
        if (window == QLatin1String("formTable")) {
            // With the values typed above, OK draws a frame with corners at row 1, column 1 and
            // row 5, column 7; Cancel leaves "ab" there and row 5, column 7 empty.
            QCOMPARE(cell(f.window, 1, 1), ok ? QStringLiteral("┌") : QStringLiteral("ab"));
            QCOMPARE(cell(f.window, 5, 7), ok ? QStringLiteral("┘") : QString());
        } else if (window == QLatin1String("formWSChange")) {
            // Cancel leaves the sheet at its starting 80 rows by 80 columns.
            QCOMPARE(sheet.rowCount(), ok ? 40 : 80);
            QCOMPARE(sheet.columnCount(), ok ? 30 : 80);
        } else {
            QFile saved(QDir(directory.path()).filePath(QStringLiteral("out.txt")));
            QCOMPARE(saved.exists(), ok);
            if (ok) {
                QVERIFY(saved.open(QIODevice::ReadOnly));
                // The file must start with the text of the first cell.
                QVERIFY(saved.readAll().startsWith("ab"));
            }
        }
    }

    // Enter in a text box is the box's own: it does not press OK.
    void enterInTheInputBoxIsNotOk()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        QPointer<QWidget> dialog = openDialog(f, QStringLiteral("mnChara"), QStringLiteral("formInput"));
        QVERIFY(dialog);
        // The spy on OK shows whether Return in the text box presses it.
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("Command1(0)"));
        QSignalSpy clicked(ok, &QAbstractButton::clicked);
        auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("xy"));
        // Return here must not click OK; the dialog stays visible and the cell stays empty.
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(cell(f.window, 1, 1), QString());
    }

    void escapeClosesTheInputDialogLikeCancel()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        QPointer<QWidget> dialog = openDialog(f, QStringLiteral("mnChara"), QStringLiteral("formInput"));
        QVERIFY(dialog);
        auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("xy"));
        // Escape goes to the focused text box; QTRY_VERIFY on the QPointer waits until the dialog
        // is destroyed, not just hidden, and nothing is written.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog);
        QCOMPARE(cell(f.window, 1, 1), QString());
    }

    // Typing before any click goes over the selected first cell, and the
    // editor stands there inside the grid.
    void typingRightAfterStartOpensTheEditorOverTheFirstCell()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        typeOnWorksheet(f, QStringLiteral("ab"));
        QLineEdit* editor = cellEditor(f.window);
        QVERIFY(editor->isVisible());
        // Both rectangles are in main-window coordinates, so only the editor's top-left corner is
        // checked against the grid.
        const QRect grid(f.window.grid().mapTo(&f.window, QPoint()), f.window.grid().size());
        const QRect box(editor->mapTo(&f.window, QPoint()), editor->size());
        QVERIFY2(grid.contains(box.topLeft()), "the editor stands outside the grid");
        QCOMPARE(f.window.state().worksheet.currentRow(), 1);
        QCOMPARE(f.window.state().worksheet.currentColumn(), 1);
        // Return places "ab" in the first cell.
        typeHere(QStringLiteral("\n"));
        QCOMPARE(cell(f.window, 1, 1), QStringLiteral("ab"));
        // Down moves the cursor to row 2 without scrolling, so the top row stays 1.
        QTest::keyClick(&f.window.grid(), Qt::Key_Down);
        QCOMPARE(f.window.state().worksheet.currentRow(), 2);
        QCOMPARE(f.window.state().worksheet.topRow(), 1);
    }

    // The editor keeps the focus after Enter; the menu's keys still work.
    void menuShortcutsWinOverTheCellEditor()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // After the Return, the focus is still on the editor.
        typeOnWorksheet(f, QStringLiteral("ab\n"));
        QCOMPARE(cell(f.window, 1, 1), QStringLiteral("ab"));
        QCOMPARE(QApplication::focusWidget(), cellEditor(f.window));

        // Ctrl+Z, sent while the editor has the focus, undoes the placed text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell(f.window, 1, 1), QString());

        // Ctrl+A, also sent while the editor has the focus, still opens the input dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QWidget* dialog = f.window.findChild<QWidget*>(QStringLiteral("formInput"));
        QVERIFY(dialog && dialog->isVisible());
    }

    void menuShortcutsWinOverTheToolBandBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("Text1") << QStringLiteral("Text1");
        QTest::newRow("Text2") << QStringLiteral("Text2");
        QTest::newRow("Combo1") << QStringLiteral("Combo1");
    }
    // Runs once for each of the three tool band boxes named in the data.
    void menuShortcutsWinOverTheToolBandBoxes()
    {
        QFETCH(QString, box);
        WindowFixture f;
        QVERIFY(f.showActive());
        QWidget* control = f.window.control(box);
        QVERIFY(control);
        control->setFocus();
        QCOMPARE(QApplication::focusWidget(), control);
        // Ctrl+A, sent while the box has the focus, must still open the input dialog.
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QWidget* dialog = f.window.findChild<QWidget*>(QStringLiteral("formInput"));
        QVERIFY(dialog && dialog->isVisible());
    }

    // A disabled item leaves its key to the box: nothing to paste, so the
    // box pastes the clipboard itself.
    void aDisabledItemLeavesItsKeyToTheBox()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // This test relies on the paste item being disabled at start.
        QVERIFY(!f.window.action(QStringLiteral("mnPaste"))->isEnabled());
        QApplication::clipboard()->setText(QStringLiteral("zz"));
        typeOnWorksheet(f, QStringLiteral("ab"));
        // Ctrl+V reaches the editor, which appends the clipboard text "zz" to "ab"; the cell
        // itself is not written.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(cellEditor(f.window)->text(), QStringLiteral("abzz"));
        QCOMPARE(cell(f.window, 1, 1), QString());
    }

    // Our own dialog takes the focus: the editor goes with its unplaced
    // text, so a later Enter cannot write the stale text over the dialog's.
    void theInputDialogHidesTheEditorWithItsText()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        typeOnWorksheet(f, QStringLiteral("ab"));
        QLineEdit* editor = cellEditor(f.window);
        QVERIFY(editor->isVisible());

        QPointer<QWidget> dialog = openDialog(f, QStringLiteral("mnChara"), QStringLiteral("formInput"));
        QVERIFY(dialog);
        // Opening the dialog hides the editor at once.
        QVERIFY(!editor->isVisible());
        auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("zz"));
        // Clicking OK places the dialog's "zz" in the first cell.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
        QCOMPARE(cell(f.window, 1, 1), QStringLiteral("zz"));

        QVERIFY(activate(&f.window));
        QVERIFY(!editor->isVisible());
        // Return after reactivation must not bring back "ab": the cell keeps "zz".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(cell(f.window, 1, 1), QStringLiteral("zz"));
    }

    // Opening a menu leaves the focus where it is, as on the desktop whose
    // forms the program follows: the editor stays with its text while the
    // menu is open and after it closed. Escape closes the menu and a second
    // one leaves the menu bar; the typing then goes on in the editor.
    void aMenuOpenedAndClosedKeepsTheEditorAndItsText_data()
    {
        // Three ways into the menu bar: Alt+E, a mouse click on the edit menu's title, and Alt
        // alone, which focuses the bar without opening a popup.
        QTest::addColumn<QString>("opening");
        QTest::newRow("Alt+E") << QStringLiteral("Alt+E");
        QTest::newRow("a click on 編集") << QStringLiteral("click");
        QTest::newRow("Alt alone") << QStringLiteral("Alt");
    }
    void aMenuOpenedAndClosedKeepsTheEditorAndItsText()
    {
        QFETCH(QString, opening);
        WindowFixture f;
        QVERIFY(f.showActive());
        typeOnWorksheet(f, QStringLiteral("pq"));
        QLineEdit* editor = cellEditor(f.window);
        QCOMPARE(QApplication::focusWidget(), editor);
        QMenuBar* bar = f.window.menuBar();
        QMenu* edit = f.window.menu(QStringLiteral("mnEdit"));

        if (opening == QLatin1String("Alt")) {
            QTest::keyClick(editor, Qt::Key_Alt);
            // Alt alone moves the focus to the menu bar and opens no popup, so this branch has no
            // menu to close.
            QTRY_COMPARE(QApplication::focusWidget(), bar);
        } else {
            if (opening == QLatin1String("click"))
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
            else
                QTest::keyClick(editor, Qt::Key_E, Qt::AltModifier);
            QTRY_COMPARE(QApplication::activePopupWidget(), edit);
            QVERIFY(editor->isVisible());
            QCOMPARE(editor->text(), QStringLiteral("pq"));
            // This Escape closes the open menu; the Escape further down then leaves the menu bar.
            QTest::keyClick(edit, Qt::Key_Escape);
            QTRY_VERIFY(!edit->isVisible());
        }
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("pq"));

        // In every case this Escape leaves the menu bar, and the focus goes back to the editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("pq"));
        typeHere(QStringLiteral("r\n"));
        // After "r" and Return, the first cell holds "pq" and the one to its right holds "r".
        QCOMPARE(cell(f.window, 1, 1), QStringLiteral("pq"));
        QCOMPARE(cell(f.window, 1, 2), QStringLiteral("r"));
        QVERIFY(f.messages.shown.empty());
    }

    // Where the focus goes from the menu decides, as on any focus change:
    // a click on the worksheet, or a dialog that a command chosen from the
    // menu opens, takes the editor away with its unplaced text.
    void leavingTheMenuForTheWorksheetOrADialogHidesTheEditor_data()
    {
        QTest::addColumn<bool>("clickTheWorksheet");
        QTest::newRow("a click on the worksheet") << true;
        QTest::newRow("文字編集 chosen") << false;
    }
    void leavingTheMenuForTheWorksheetOrADialogHidesTheEditor()
    {
        QFETCH(bool, clickTheWorksheet);
        WindowFixture f;
        QVERIFY(f.showActive());
        typeOnWorksheet(f, QStringLiteral("pq"));
        QLineEdit* editor = cellEditor(f.window);
        QMenu* edit = f.window.menu(QStringLiteral("mnEdit"));
        // Alt+E opens the edit menu while the editor holds "pq".
        QTest::keyClick(editor, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), edit);

        if (clickTheWorksheet) {
            QTest::keyClick(edit, Qt::Key_Escape);
            QTRY_VERIFY(!edit->isVisible());
            tabulo::CellGridWidget& grid = f.window.grid();
            // The click goes to the center of cell 3,3 in viewport coordinates, which makes row 3
            // current.
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.metrics().cellRect(3, 3).center());
            QTRY_COMPARE(QApplication::focusWidget(), &grid);
            QCOMPARE(f.window.state().worksheet.currentRow(), 3);
        } else {
            // A in the open edit menu chooses the item that opens the input dialog.
            QTest::keyClick(edit, Qt::Key_A);
            QWidget* dialog = f.window.findChild<QWidget*>(QStringLiteral("formInput"));
            QVERIFY(dialog && dialog->isVisible());
            QVERIFY(becomesActive(dialog));
        }
        // Either way the editor goes and its text is dropped: the first cell stays empty.
        QTRY_VERIFY(!editor->isVisible());
        QCOMPARE(cell(f.window, 1, 1), QString());
    }

    // A message box that comes and goes keeps the text waiting.
    void aMessageBoxKeepsTheEditorAndItsText()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        typeOnWorksheet(f, QStringLiteral("ab"));
        QLineEdit* editor = cellEditor(f.window);
        {
            // The box is parented to the main window and destroyed at the end of this block, which
            // closes it.
            QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("m"), QMessageBox::Ok,
                            &f.window);
            box.show();
            QVERIFY(activate(&box));
            QVERIFY(editor->isVisible());
        }
        // With the main window active again, the editor must still be shown, hold "ab" and have
        // the focus.
        QVERIFY(activate(&f.window));
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("ab"));
        QCOMPARE(QApplication::focusWidget(), editor);
        // Return then places the text that waited through the message box.
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(cell(f.window, 1, 1), QStringLiteral("ab"));
    }
};

// Generates main with a QApplication that runs every slot of FormKeysTest; the .moc include that
// follows is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(FormKeysTest)
#include "form_keys_test.moc"
