/*
 * Tests the worksheet as assistive technology sees it: a table of its data cells without the
 * header row and column, whose focused child is the current cell. Every accessibility event the
 * program sends passes through listen into the heard log. Each test then checks the log with
 * wasHeard, or queries the grid's interface directly. init shows a fresh window with the grid
 * focused and empties the log, so a test only sees events from its own steps. The last test opens
 * each dialog in turn and checks that every control Tab can reach has a spoken name.
 */
#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <vector>

#include "app/grid/cell_grid_widget.h"
#include "app/grid/worksheet_accessible.h"
#include "dialog_steps.h"
#include "window_fixture.h"
#include "worksheet/worksheet.h"

using tabulo::testing::WindowFixture;

namespace {

// What assistive technology was told, as it arrived.
struct Heard {
    // The kind of event, compared as sent.
    QAccessible::Event type;
    QString name;  // the cell's text, for an event about a cell
    int row;       // the table's row and column, -1 for no cell
    int column;
};
// Shared by every test; init clears it, and a test clears it again right before the step whose
// events it checks.
std::vector<Heard> heard;

// Records every event. The interface may be null, and it may not be a cell; then the name is empty
// and the indices are -1.
void listen(QAccessibleEvent* event)
{
    QAccessibleInterface* about = event->accessibleInterface();
    QAccessibleTableCellInterface* cell = about ? about->tableCellInterface() : nullptr;
    heard.push_back({event->type(), about ? about->text(QAccessible::Name) : QString(), cell ? cell->rowIndex() : -1,
                     cell ? cell->columnIndex() : -1});
}

// True if any logged event matches in all four fields, wherever it sits in the log and whatever
// else arrived around it.
bool wasHeard(QAccessible::Event type, const QString& name, int row, int column)
{
    return std::any_of(heard.begin(), heard.end(), [&](const Heard& h) {
        return h.type == type && h.name == name && h.row == row && h.column == column;
    });
}

}  // namespace

// The worksheet is a table of its data cells to a screen reader: the
// current cell is the one with the focus, named by its text, and moving it
// or writing into it is told as it happens.
class AccessibilityTest : public QObject {
    Q_OBJECT

    WindowFixture* f = nullptr;
    tabulo::CellGridWidget* grid = nullptr;

    QAccessibleInterface* table() const { return QAccessible::queryAccessibleInterface(grid); }

private slots:
    void initTestCase()
    {
        // Qt drops every event where no screen reader's bridge is active, as
        // here; the grid's events are heard where they are sent.
        tabulo::TellAssistiveTechnologyThrough(listen);
    }
    void init()
    {
        // A new window per test, deleted in cleanup, so no state carries over between tests.
        f = new WindowFixture;
        QVERIFY(f->showActive());
        grid = &f->window.grid();
        grid->setFocus();
        // Focus arrives through the event loop, so this waits for it before the log is emptied,
        // and the focus event from showing the window is dropped.
        QTRY_VERIFY(grid->hasFocus());
        heard.clear();
    }
    void cleanup() { delete f; }

    void theWorksheetIsATableOfItsDataCells()
    {
        tabulo::Worksheet& ws = f->window.state().worksheet;
        // Worksheet cell (3, 5) is table cell (2, 4), because the table leaves out header row 0
        // and header column 0.
        ws.setText(3, 5, U"表");
        QAccessibleInterface* sheet = table();
        QVERIFY(sheet);
        QCOMPARE(sheet->role(), QAccessible::Table);
        QCOMPARE(sheet->text(QAccessible::Name), QStringLiteral("ワークシート"));
        QAccessibleTableInterface* cells = sheet->tableInterface();
        QVERIFY(cells);
        // One row and one column fewer than the worksheet, for the headers.
        QCOMPARE(cells->rowCount(), ws.rowCount() - 1);
        QCOMPARE(cells->columnCount(), ws.columnCount() - 1);
        QAccessibleInterface* cell = cells->cellAt(2, 4);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("表"));
        // The description gives the worksheet's own row and column, not the table's.
        QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("3行5列"));
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 2);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), 4);
        QCOMPARE(cell->parent(), sheet);
        // Children are numbered row by row over the data columns: row 2, column 4 is child 2 ×
        // columnCount + 4.
        QCOMPARE(sheet->indexOfChild(cell), 2 * cells->columnCount() + 4);
        QCOMPARE(sheet->child(sheet->indexOfChild(cell)), cell);
        QCOMPARE(cells->cellAt(2, 4), cell);  // one interface per cell
        // Row index rowCount lies one past the last table row, so no cell is given.
        QCOMPARE(cells->cellAt(cells->rowCount(), 0), nullptr);
        // The cell under a point on the screen.
        const QRect shown = grid->cellRect(3, 5);
        // childAt takes screen coordinates, so the cell's centre is mapped out of the grid first.
        QCOMPARE(sheet->childAt(grid->mapToGlobal(shown.center()).x(), grid->mapToGlobal(shown.center()).y()), cell);
        QCOMPARE(cell->rect(), QRect(grid->mapToGlobal(shown.topLeft()), shown.size()));
    }

    void theCurrentCellHasTheFocusAndAMoveIsTold()
    {
        // At start-up the current cell is worksheet (1, 1), which is table (0, 0).
        QAccessibleInterface* current = table()->focusChild();
        QVERIFY(current);
        QCOMPARE(current->tableCellInterface()->rowIndex(), 0);
        QCOMPARE(current->tableCellInterface()->columnIndex(), 0);
        QVERIFY(current->state().focused);

        f->window.state().worksheet.setText(2, 1, U"─");
        // refresh brings the grid up to date with the text set straight into the worksheet.
        f->window.refresh();
        heard.clear();
        QTest::keyClick(grid, Qt::Key_Down);
        // Down moves the current cell to worksheet (2, 1): a focus event for table (1, 0), named
        // by its text.
        QVERIFY(wasHeard(QAccessible::Focus, QStringLiteral("─"), 1, 0));
        current = table()->focusChild();
        QCOMPARE(current->tableCellInterface()->rowIndex(), 1);
        QVERIFY(current->state().focused);
        // A move by key also leaves the new current cell selected.
        QVERIFY(current->state().selected);
        QVERIFY(!table()->tableInterface()->cellAt(0, 0)->state().focused);
    }

    void textWrittenIntoTheCurrentCellIsTold()
    {
        QVERIFY(table());
        // Typing a character opens an editor that takes the focus away from the grid.
        QTest::keyClicks(grid, QStringLiteral("x"));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(f->window.state().worksheet.text(1, 1), std::u32string(U"x"));
        // Return writes "x" into worksheet (1, 1), and the change is told for table cell (0, 0).
        QVERIFY(wasHeard(QAccessible::ValueChanged, QStringLiteral("x"), 0, 0));
    }

    void theFocusComingBackToTheWorksheetIsTheCurrentCells()
    {
        auto* input = f->window.findChild<QLineEdit*>(QStringLiteral("Text1"));
        QVERIFY(input);
        QTest::mouseClick(input, Qt::LeftButton);
        QTRY_VERIFY(!grid->hasFocus());
        // While the grid lacks the focus, no cell is reported as focused.
        QVERIFY(table()->focusChild() == nullptr);
        heard.clear();
        grid->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(grid->hasFocus());
        // The current cell (1, 1) holds no text, so the focus event carries an empty name.
        QVERIFY(wasHeard(QAccessible::Focus, QString(), 0, 0));
    }

    // Every control a user can reach with Tab has a name a screen reader
    // says; a field is named by its label's caption.
    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        // Pairs of an object name and the name it must be spoken by; an odd last entry is ignored
        // by the loop in the test.
        QTest::addColumn<QStringList>("fields");  // object name, spoken name, ...
        QTest::newRow("main window") << QString() << QString()
                                     << QStringList{"Text1", "入力", "Text2", "計算結果", "Combo1", "数値"};
        QTest::newRow("size") << "mnWSSChange"
                              << "formWSChange" << QStringList{"Text1(0)", "行", "Text1(1)", "列"};
        QTest::newRow("table") << "mnTable"
                               << "formTable"
                               << QStringList{"Text1(0)", "行", "Text1(1)", "高さ", "Text1(2)", "列", "Text1(3)", "幅"};
        QTest::newRow("input") << "mnChara"
                               << "formInput" << QStringList{"Text1", "文字入力"};
        QTest::newRow("chooser") << "mnFile(0)"
                                 << "formFile" << QStringList{"Text4", "ﾌｧｲﾙ名", "Dir1", "ﾃﾞｨﾚｸﾄﾘ", "File1", "ﾌｧｲﾙ"};
    }
    void everyControlHasAName()
    {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        QFETCH(QStringList, fields);
        QWidget* window = &f->window;
        if (!command.isEmpty()) {
            // A command names a menu action that opens the dialog checked for this row; with none,
            // the main window itself is checked.
            window = tabulo::testing::openDialog(f->window, qPrintable(command), qPrintable(dialog));
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        const auto spoken = [](QWidget* w) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            return iface ? iface->text(QAccessible::Name) : QString();
        };
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Only widgets Tab reaches in this window count: ones that take no focus, are hidden,
            // pass their focus to a proxy or belong to another window are skipped.
            if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window) || w->focusProxy() != nullptr ||
                w->window() != window)
                continue;
            QVERIFY2(!spoken(w).trimmed().isEmpty(), qPrintable(w->objectName() + QStringLiteral(" has no name")));
        }
        // Steps two entries at a time; i + 1 < size keeps an unpaired last entry out.
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
            auto* field = window->findChild<QWidget*>(fields[i]);
            QVERIFY2(field, qPrintable(fields[i]));
            QCOMPARE(spoken(field), fields[i + 1]);
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
