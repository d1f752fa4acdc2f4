/*
 * Checks the table dialog, which is opened from the mnTable action as a non-modal window beside
 * the worksheet. Each case drives the dialog through the shared dialog steps and then reads the
 * worksheet, the undo action or the dialog's own labels. Four line fields are filled: row count,
 * row height, column count and column width. The maximum labels follow the two count fields, OK
 * either reports an error or builds bordered cells, and Cancel leaves the sheet untouched. The
 * Japanese translations are installed once, before any case, so captions and messages can be
 * compared as text.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include "app/desktop/translations.h"
#include "app/grid/cell_grid_widget.h"
#include "dialog_steps.h"
#include "window_fixture.h"
#include "worksheet/messages.h"
#include "worksheet/worksheet.h"

using tabulo::testing::answerNextBox;
using tabulo::testing::click;
using tabulo::testing::expectBroughtForward;
using tabulo::testing::expectShownBeside;
using tabulo::testing::openDialog;
using tabulo::testing::SeenBox;
using tabulo::testing::type;
using tabulo::testing::WindowFixture;

namespace {

// Passes the menu action's name and the dialog's object name to the shared openDialog step; the
// result may be null, so every caller verifies it.
QDialog* openTableDialog(tabulo::MainWindow& w)
{
    return openDialog(w, "mnTable", "formTable");
}

// Two rows of height 1 and two columns of width 2.
void fillASmallTable(QDialog& dialog)
{
    type(dialog, "Text1(0)", QStringLiteral("2"));
    type(dialog, "Text1(1)", QStringLiteral("1"));
    type(dialog, "Text1(2)", QStringLiteral("2"));
    type(dialog, "Text1(3)", QStringLiteral("2"));
}

// Gives a readable placeholder instead of null when the label is absent, so a wrong name fails the
// comparison rather than crashing.
QString label(QDialog& dialog, const char* name)
{
    auto* l = dialog.findChild<QLabel*>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<missing>");
}

}  // namespace

class TableDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(tabulo::InstallJapaneseTranslations(*qApp)); }

    void opensBesideTheWorksheetOnceAndComesToTheFront()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // A QPointer becomes null once the dialog is deleted, which lets later checks tell a
        // dialog that closed itself from one still open.
        QPointer<QDialog> dialog = openTableDialog(f.window);
        QVERIFY(dialog);
        expectShownBeside(*dialog, QStringLiteral("表作成"), QColor(0xC0, 0xFF, 0xC0));
        QCOMPARE(label(*dialog, "Label6"), QStringLiteral("半角文字を使って下さい"));
        // Both maximum labels start empty until a count is typed.
        QCOMPARE(label(*dialog, "Label4(1)"), QString());
        QCOMPARE(label(*dialog, "Label4(3)"), QString());

        // The worksheet still takes keys while the dialog is open.
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // Moving Down from row 1 and landing on row 2 proves the key reached the grid, even with
        // the dialog open.
        f.window.state().worksheet.setCurrent(1, 1);
        QTest::keyClick(&f.window.grid(), Qt::Key_Down);
        QCOMPARE(f.window.state().worksheet.currentRow(), 2);

        type(*dialog, "Text1(0)", QStringLiteral("3"));
        // Choosing the menu entry again must raise the open dialog rather than build a second one.
        expectBroughtForward(f.window, "mnTable", *dialog);
        // Bringing it forward keeps what was typed.
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->text(), QStringLiteral("3"));
    }

    void theMaximaFollowTheCounts()
    {
        WindowFixture f;
        QDialog* dialog = openTableDialog(f.window);
        QVERIFY(dialog);
        type(*dialog, "Text1(0)", QStringLiteral("3"));
        // A row count of 3 shows 25 as the row maximum.
        QCOMPARE(label(*dialog, "Label4(1)"), QStringLiteral("25"));
        // A count of nothing or 0 leaves the last maximum standing.
        type(*dialog, "Text1(0)", QString());
        QCOMPARE(label(*dialog, "Label4(1)"), QStringLiteral("25"));
        type(*dialog, "Text1(0)", QStringLiteral("0"));
        QCOMPARE(label(*dialog, "Label4(1)"), QStringLiteral("25"));
        type(*dialog, "Text1(0)", QStringLiteral("79"));
        // A count of 79 drives the shown maximum to -1.
        QCOMPARE(label(*dialog, "Label4(1)"), QStringLiteral("-1"));
        // The height field does not touch either label.
        type(*dialog, "Text1(1)", QStringLiteral("4"));
        QCOMPARE(label(*dialog, "Label4(1)"), QStringLiteral("-1"));
        QCOMPARE(label(*dialog, "Label4(3)"), QString());
        type(*dialog, "Text1(2)", QStringLiteral("10"));
        // A column count of 10 shows 6 as the column maximum, and only then is Label4(3) filled.
        QCOMPARE(label(*dialog, "Label4(3)"), QStringLiteral("6"));
    }

    void okWithEmptyFieldsShowsTheErrorAndTheDialogStays()
    {
        // The real message box, answered as a user would.
        tabulo::MainWindow window;
        // Builds its own window instead of the fixture, so the message comes up in a real box that
        // answerNextBox answers.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const std::u32string before = window.state().worksheet.text(1, 1);
        QPointer<QDialog> dialog = openTableDialog(window);
        QVERIFY(dialog);
        SeenBox seen;
        // The answer must be queued before the click, because the box opens and waits inside the
        // click's handler.
        answerNextBox(seen, QMessageBox::Ok);
        click(*dialog, "Command1(0)");
        QVERIFY(seen.answered);
        QCOMPARE(seen.text, QStringLiteral("設定が間違っています"));
        QCOMPARE(seen.title, QStringLiteral("ｴﾗｰ"));
        // Lets queued events run, so a dialog that closed after the error would be gone before the
        // checks below.
        QCoreApplication::processEvents();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(window.state().worksheet.text(1, 1) == before);
        // A disabled undo shows that nothing was recorded as a change.
        QVERIFY(!window.action(QStringLiteral("mnUndo"))->isEnabled());
    }

    void okBuildsTheTableIntoTheCellsAndCloses_data()
    {
        QTest::addColumn<int>("lineKind");
        QTest::addColumn<QString>("topLeft");
        QTest::addColumn<QString>("junction");
        QTest::addColumn<QString>("vertical");
        // The line kind is stored as its index so it fits an int column, and cast back in the test
        // body.
        QTest::newRow("thin") << tabulo::IndexOf(tabulo::LineKind::Thin) << QStringLiteral("┌") << QStringLiteral("┼")
                              << QStringLiteral("｜");
        QTest::newRow("thick") << tabulo::IndexOf(tabulo::LineKind::Thick) << QStringLiteral("┏") << QStringLiteral("╋")
                               << QStringLiteral("┃");
    }

    void okBuildsTheTableIntoTheCellsAndCloses()
    {
        QFETCH(int, lineKind);
        QFETCH(QString, topLeft);
        QFETCH(QString, junction);
        QFETCH(QString, vertical);
        WindowFixture f;
        // Set before opening, so the table is drawn with this kind of line.
        f.window.state().drawing.LineKind = static_cast<tabulo::LineKind>(lineKind);
        QPointer<QDialog> dialog = openTableDialog(f.window);
        QVERIFY(dialog);
        fillASmallTable(*dialog);
        click(*dialog, "Command1(0)");
        // Waits for the dialog to be deleted, which happens after the click returns.
        QTRY_VERIFY(!dialog);
        QVERIFY(f.messages.shown.empty());
        const tabulo::Worksheet& ws = f.window.state().worksheet;
        const auto cell = [&](int r, int c) { return QString::fromStdU32String(ws.text(r, c)); };
        // With two rows of height 1 and two columns of width 2, the assertions put borders on rows
        // 1, 3 and 5 and on columns 1, 4 and 7: (1,1) is a corner, (3,4) an inner crossing, (2,7)
        // the right edge, (2,2) blank content and row 6 lies below the table.
        QCOMPARE(cell(1, 1), topLeft);
        QCOMPARE(cell(3, 4), junction);
        QCOMPARE(cell(2, 7), vertical);
        QCOMPARE(cell(2, 2), QStringLiteral("  "));
        QCOMPARE(cell(6, 1), QString());
        QVERIFY(f.window.action(QStringLiteral("mnUndo"))->isEnabled());
        // After building, the current cell is at the table's bottom border row and right border
        // column.
        QCOMPARE(ws.currentRow(), 5);
        QCOMPARE(ws.currentColumn(), 7);
    }

    void cancelChangesNothingAndTheNextOpeningStartsEmpty()
    {
        WindowFixture f;
        QPointer<QDialog> dialog = openTableDialog(f.window);
        QVERIFY(dialog);
        fillASmallTable(*dialog);
        click(*dialog, "Command1(1)");
        QTRY_VERIFY(!dialog);
        QVERIFY(f.window.state().worksheet.text(1, 1).empty());
        QVERIFY(!f.window.action(QStringLiteral("mnUndo"))->isEnabled());

        // A second opening after Cancel must show empty fields and labels, not what was typed
        // before.
        dialog = openTableDialog(f.window);
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->text(), QString());
        QCOMPARE(label(*dialog, "Label4(1)"), QString());
    }
};

QTEST_MAIN(TableDialogTest)
#include "table_dialog_test.moc"
