#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <string>
#include <vector>

#include "app/grid/cell_grid_widget.h"
#include "editing/editing_support.h"
#include "marked_window.h"
#include "window_fixture.h"
#include "worksheet/messages.h"
#include "worksheet/worksheet.h"

using tabulo::testing::Mark;
using tabulo::testing::select;
using tabulo::testing::showMarked;
using tabulo::testing::WindowFixture;

namespace {

void selectRows(tabulo::MainWindow& w, int first, int last)
{
    select(w, {first, last, 1, w.state().worksheet.columnCount() - 1});
}

// Ctrl with a letter on the worksheet, as the user types it.
void ctrl(WindowFixture& f, Qt::Key key)
{
    QTest::keyClick(&f.window.grid(), key, Qt::ControlModifier);
}

// Selects the cells, then Ctrl with a letter.
void ctrlOn(WindowFixture& f, const tabulo::CellRect& cells, Qt::Key key)
{
    select(f.window, cells);
    ctrl(f, key);
}

bool enabled(WindowFixture& f, const char* name)
{
    return f.window.action(QString::fromLatin1(name))->isEnabled();
}

}  // namespace

class EditingShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    void cutAndPasteMoveABlockAndUndoTakesThePasteBack()
    {
        WindowFixture f;
        QVERIFY(showMarked(f));
        const auto& sheet = f.window.state().worksheet;

        ctrlOn(f, {2, 3, 2, 3}, Qt::Key_X);
        QVERIFY(sheet.text(2, 2).empty());
        QVERIFY(sheet.text(3, 3).empty());
        QVERIFY(enabled(f, "mnUndo"));
        QVERIFY(enabled(f, "mnPaste"));
        QVERIFY(!enabled(f, "mnCopy"));

        ctrlOn(f, {10, 10, 10, 10}, Qt::Key_V);
        QVERIFY(sheet.text(10, 10) == Mark(2, 2));
        QVERIFY(sheet.text(11, 11) == Mark(3, 3));
        QVERIFY(enabled(f, "mnCopy"));

        ctrl(f, Qt::Key_Z);
        QVERIFY(sheet.text(10, 10) == Mark(10, 10));
        QVERIFY(sheet.text(11, 11) == Mark(11, 11));
        QVERIFY(!enabled(f, "mnUndo"));
        QVERIFY(f.messages.shown.empty());
    }

    void copyLeavesTheSheetAndPastesElsewhere()
    {
        WindowFixture f;
        QVERIFY(showMarked(f));
        const auto& sheet = f.window.state().worksheet;

        ctrlOn(f, {5, 5, 5, 6}, Qt::Key_C);
        QVERIFY(sheet.text(5, 5) == Mark(5, 5));
        QVERIFY(enabled(f, "mnPaste"));

        ctrlOn(f, {1, 1, 1, 1}, Qt::Key_V);
        QVERIFY(sheet.text(1, 1) == Mark(5, 5));
        QVERIFY(sheet.text(1, 2) == Mark(5, 6));
        QVERIFY(sheet.text(1, 3) == Mark(1, 3));
    }

    // Whole rows go in with Ctrl+I and out with Ctrl+D; Ctrl+Z shifts them back.
    void insertAndDeleteWholeRows()
    {
        WindowFixture f;
        QVERIFY(showMarked(f));
        const auto& sheet = f.window.state().worksheet;

        selectRows(f.window, 4, 5);
        ctrl(f, Qt::Key_I);
        QVERIFY(sheet.text(4, 1) == Mark(4, 1));
        QVERIFY(sheet.text(6, 1) == Mark(4, 1));
        QVERIFY(sheet.text(7, 1) == Mark(5, 1));
        ctrl(f, Qt::Key_Z);
        QVERIFY(sheet.text(6, 1) == Mark(6, 1));
        QVERIFY(sheet.text(7, 1) == Mark(7, 1));

        selectRows(f.window, 4, 5);
        ctrl(f, Qt::Key_D);
        QVERIFY(sheet.text(4, 1) == Mark(6, 1));
        QVERIFY(sheet.text(5, 3) == Mark(7, 3));
        ctrl(f, Qt::Key_Z);
        QVERIFY(sheet.text(4, 1) == Mark(4, 1));
        QVERIFY(sheet.text(5, 3) == Mark(5, 3));
        QVERIFY(f.messages.shown.empty());
    }

    // At start there is nothing to paste or undo; after a cut nothing may be
    // copied. Their keys then change nothing.
    void disabledCommandsIgnoreTheirShortcuts()
    {
        WindowFixture f;
        QVERIFY(showMarked(f));
        const auto& sheet = f.window.state().worksheet;
        QVERIFY(!enabled(f, "mnUndo"));
        QVERIFY(!enabled(f, "mnPaste"));

        ctrlOn(f, {2, 2, 2, 2}, Qt::Key_V);
        ctrl(f, Qt::Key_Z);
        QVERIFY(sheet.text(2, 2) == Mark(2, 2));
        QVERIFY(!enabled(f, "mnUndo"));

        ctrlOn(f, {3, 3, 3, 3}, Qt::Key_X);
        QVERIFY(sheet.text(3, 3).empty());
        QVERIFY(!enabled(f, "mnCopy"));
        // A copy here would take the emptied cell and make the paste write
        // nothing; ignored, the paste still brings the cut text.
        ctrl(f, Qt::Key_C);
        ctrlOn(f, {8, 8, 8, 8}, Qt::Key_V);
        QVERIFY(sheet.text(8, 8) == Mark(3, 3));
        QVERIFY(f.messages.shown.empty());
    }

    // Neither whole rows nor whole columns: refused with the message, and
    // the sheet stays as it was.
    void deleteOrInsertOfOneCellIsRefused_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+D") << int(Qt::Key_D);
        QTest::newRow("Ctrl+I") << int(Qt::Key_I);
    }

    void deleteOrInsertOfOneCellIsRefused()
    {
        QFETCH(int, key);
        WindowFixture f;
        QVERIFY(showMarked(f));
        ctrlOn(f, {4, 4, 4, 4}, Qt::Key(key));
        QCOMPARE(f.messages.shown.size(), std::size_t(1));
        QVERIFY(f.messages.shown[0].text == U"削除範囲は行または列全体を\r選んで下さい");
        QVERIFY(f.messages.shown[0].title == U"エラー");
        QVERIFY(f.window.state().worksheet.text(4, 4) == Mark(4, 4));
        QVERIFY(f.window.state().worksheet.text(5, 4) == Mark(5, 4));
        QVERIFY(!enabled(f, "mnUndo"));
    }

    // Spreadsheet cells on the clipboard, Ctrl+Shift+V: a table at the
    // selection's first cell, which Ctrl+Z takes back; where it would not
    // fit, the table dialog's message and no change.
    void ctrlShiftVPastesTheClipboardAsATable()
    {
        WindowFixture f;
        QVERIFY(showMarked(f));
        const auto& sheet = f.window.state().worksheet;
        QGuiApplication::clipboard()->setText(QStringLiteral("a\t1\r\n"));
        select(f.window, {3, 4, 2, 3});
        QTest::keyClick(&f.window.grid(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        const std::vector<std::u32string> table{
            U"┌", U"－", U"┬", U"－", U"┐", U"｜", U"a", U"｜", U" 1", U"｜", U"└", U"－", U"┴", U"－", U"┘",
        };
        std::vector<std::u32string> cells;
        for (int r = 3; r <= 5; ++r)
            for (int c = 2; c <= 6; ++c)
                cells.push_back(sheet.text(r, c));
        QVERIFY(cells == table);
        QVERIFY(sheet.text(6, 2) == Mark(6, 2));
        QVERIFY(sheet.text(3, 7) == Mark(3, 7));
        QVERIFY(enabled(f, "mnUndo"));

        ctrl(f, Qt::Key_Z);
        for (int r = 3; r <= 5; ++r)
            for (int c = 2; c <= 6; ++c)
                QVERIFY(sheet.text(r, c) == Mark(r, c));

        select(f.window, {78, 78, 2, 2});
        QTest::keyClick(&f.window.grid(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.messages.shown.size(), std::size_t(1));
        // Says how much room the table needs, not that the settings are wrong.
        QVERIFY(f.messages.shown[0].text.starts_with(U"表がワークシートに収まりません"));
        QVERIFY(f.messages.shown[0].title == U"ｴﾗｰ");
        QVERIFY(sheet.text(78, 2) == Mark(78, 2));
    }
};

QTEST_MAIN(EditingShortcutsTest)
#include "editing_shortcuts_test.moc"
