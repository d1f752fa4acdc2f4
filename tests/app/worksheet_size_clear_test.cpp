/*
 * Checks the worksheet size dialog and the clear command, with Japanese translations installed
 * once before every test, so all compared texts are the translated ones. The size dialog must show
 * beside the window, keep a single instance, and on OK shrink the sheet's row and column counts
 * along with the grid's scroll range, while Cancel leaves the sizes alone. Clearing must ask
 * first, through the fixture's message sink or a real QMessageBox, and empty cells only on OK. A
 * QPointer tracks each dialog, so the wait for it to be destroyed after OK or Cancel sees it
 * become null.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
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
using tabulo::testing::WindowFixture;

namespace {

// Triggers the menu item mnWSSChange and returns the dialog named formWSChange; callers check the
// result for null before using it.
QDialog* openSizeDialog(tabulo::MainWindow& w)
{
    return openDialog(w, "mnWSSChange", "formWSChange");
}

}  // namespace

class WorksheetSizeClearTest : public QObject {
    Q_OBJECT

private slots:
    // If installing fails, the whole run stops here rather than comparing untranslated texts.
    void initTestCase() { QVERIFY(tabulo::InstallJapaneseTranslations(*qApp)); }

    // After the window takes focus back, the same menu item must bring this dialog forward rather
    // than open a second one.
    void theSizeDialogOpensBesideTheWorksheetOnce()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        QPointer<QDialog> dialog = openSizeDialog(f.window);
        QVERIFY(dialog);
        expectShownBeside(*dialog, QStringLiteral("ﾜｰｸｼｰﾄｻｲｽﾞの変更"), QColor(255, 255, 0));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("指定範囲は10-79です"));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->text(), QString());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("Text1(1)"))->text(), QString());

        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        expectBroughtForward(f.window, "mnWSSChange", *dialog);
    }

    // The range's framed box is barely a line high: its text stands inside
    // the frame, clear of the lower border, which runs whole.
    void theRangeStandsInsideItsFrame()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        QPointer<QDialog> dialog = openSizeDialog(f.window);
        QVERIFY(dialog);
        auto* range = dialog->findChild<QLabel*>(QStringLiteral("Label2"));
        QVERIFY(range);
        // The bottom row must be black from the second pixel to the second-last, and the row above
        // it must match the ground sampled mid-width in row 1, so no text pixel reaches the
        // border.
        const QImage shown = range->grab().toImage();
        const int bottom = shown.height() - 1;
        const QRgb ground = shown.pixel(shown.width() / 2, 1);
        int ink = 0;
        for (int x = 1; x + 1 < shown.width(); ++x) {
            QCOMPARE(shown.pixelColor(x, bottom), QColor(Qt::black));
            if (shown.pixel(x, bottom - 1) != ground)
                ++ink;
        }
        QCOMPARE(ink, 0);
    }

    void okShrinksTheWorksheetAndTheGridFollows()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.setInnerSize(QSize(900, 600));
        tabulo::CellGridWidget& grid = f.window.grid();
        tabulo::Worksheet& ws = f.window.state().worksheet;
        ws.setText(10, 10, U"x");  // inside both sizes: kept
        ws.setText(30, 30, U"far");
        QVERIFY(grid.verticalScrollBar()->maximum() > 11);
        QVERIFY(grid.horizontalScrollBar()->maximum() > 11);

        QPointer<QDialog> dialog = openSizeDialog(f.window);
        QVERIFY(dialog);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("Text1(0)")), QStringLiteral("11"));
        // Rows 11 and columns "abc" still give an 11 by 11 sheet, in the worksheet and in the
        // window state alike.
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("Text1(1)")), QStringLiteral("abc"));
        click(*dialog, "Command1(0)");
        QTRY_VERIFY(!dialog);

        QCOMPARE(ws.rowCount(), 11);
        QCOMPARE(ws.columnCount(), 11);
        QCOMPARE(f.window.state().RowCount(), 11);
        QCOMPARE(f.window.state().ColumnCount(), 11);
        QVERIFY(ws.text(10, 10) == U"x");
        // The bars reach no further than the last data row and column, and
        // the painted grid ends at row and column 10.
        QVERIFY(grid.verticalScrollBar()->maximum() <= 10);
        QVERIFY(grid.horizontalScrollBar()->maximum() <= 10);
        const tabulo::GridMetrics m = grid.metrics();
        QVERIFY(!m.rows().empty() && m.rows().back().index <= 10);
        QVERIFY(!m.columns().empty() && m.columns().back().index <= 10);
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QVERIFY(ws.topRow() <= 10);
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Painting must not reach the cell at (30, 30), which now lies outside the sheet.
        grid.grab();  // paints the smaller sheet
    }

    // Typing 20 and then pressing Cancel leaves the 80 rows; only the dialog is used, so the
    // window is not activated.
    void cancelLeavesTheSize()
    {
        WindowFixture f;
        QPointer<QDialog> dialog = openSizeDialog(f.window);
        QVERIFY(dialog);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("Text1(0)")), QStringLiteral("20"));
        click(*dialog, "Command1(1)");
        QTRY_VERIFY(!dialog);
        QCOMPARE(f.window.state().worksheet.rowCount(), 80);
        QCOMPARE(f.window.state().RowCount(), 80);
    }

    void clearAsksFirstAndEmptiesOnlyOnOk_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("cancel") << false;
        QTest::newRow("ok") << true;
    }

    // The answer queued in the fake sink decides whether cells (1, 1) and (79, 79) are emptied;
    // either way row 0 still reads "5" at column 5.
    void clearAsksFirstAndEmptiesOnlyOnOk()
    {
        QFETCH(bool, ok);
        WindowFixture f;
        QVERIFY(f.showActive());
        tabulo::Worksheet& ws = f.window.state().worksheet;
        ws.setText(1, 1, U"a");
        ws.setText(79, 79, U"b");
        f.messages.answers.push_back(ok ? tabulo::Answer::Ok : tabulo::Answer::Cancel);
        // Ctrl+W must reach the clear command and ask once, with the warning text and title and OK
        // and Cancel buttons.
        QTest::keyClick(&f.window.grid(), Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(f.messages.shown.size(), size_t(1));
        QVERIFY(f.messages.shown[0].text == tabulo::msg::kClearWarning);
        QVERIFY(f.messages.shown[0].title == tabulo::msg::kTitleWarning);
        QVERIFY(f.messages.shown[0].buttons == tabulo::Buttons::OkCancel);
        QCOMPARE(ws.text(1, 1).empty(), ok);
        QCOMPARE(ws.text(79, 79).empty(), ok);
        QVERIFY(ws.text(0, 5) == U"5");
    }

    // No fixture here, so a real QMessageBox appears. answerNextBox is set up before the trigger
    // because the box runs its own event loop; it records the box's text and title, then presses
    // OK.
    void clearWithTheRealBox()
    {
        tabulo::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.state().worksheet.setText(2, 2, U"a");
        SeenBox seen;
        answerNextBox(seen, QMessageBox::Ok);
        window.action(QStringLiteral("mnWSClear"))->trigger();
        QCOMPARE(seen.text, QStringLiteral("この操作を行うと\nやり直しはできません"));
        QCOMPARE(seen.title, QStringLiteral("警告!"));
        QVERIFY(window.state().worksheet.text(2, 2).empty());
    }
};

QTEST_MAIN(WorksheetSizeClearTest)
#include "worksheet_size_clear_test.moc"
