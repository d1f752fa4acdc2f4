#include <QAction>
#include <QTest>
#include <string>

#include "app/cell_grid_widget.h"
#include "window_fixture.h"
#include "worksheet/messages.h"
#include "worksheet/worksheet.h"

using tabulo::testing::select;
using tabulo::testing::WindowFixture;

namespace {

// A text of its own for every data cell, so a test sees where each went.
std::u32string mark(int row, int column)
{
    return std::u32string(1, static_cast<char32_t>(0x4E00 + row * 80 + column));
}

void markSheet(tabulo::MainWindow& w)
{
    auto& sheet = w.state().worksheet;
    for (int r = 1; r < sheet.rowCount(); ++r)
        for (int c = 1; c < sheet.columnCount(); ++c)
            sheet.setText(r, c, mark(r, c));
    w.refresh();
}

void selectRows(tabulo::MainWindow& w, int first, int last)
{
    select(w, {first, last, 1, w.state().worksheet.columnCount() - 1});
}

// Ctrl with a letter on the worksheet, as the user types it.
void ctrl(WindowFixture& f, Qt::Key key)
{
    QTest::keyClick(&f.window.grid(), key, Qt::ControlModifier);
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
        QVERIFY(f.showActive());
        markSheet(f.window);
        const auto& sheet = f.window.state().worksheet;

        select(f.window, {2, 3, 2, 3});
        ctrl(f, Qt::Key_X);
        QVERIFY(sheet.text(2, 2).empty());
        QVERIFY(sheet.text(3, 3).empty());
        QVERIFY(enabled(f, "mnUndo"));
        QVERIFY(enabled(f, "mnPaste"));
        QVERIFY(!enabled(f, "mnCopy"));

        select(f.window, {10, 10, 10, 10});
        ctrl(f, Qt::Key_V);
        QVERIFY(sheet.text(10, 10) == mark(2, 2));
        QVERIFY(sheet.text(11, 11) == mark(3, 3));
        QVERIFY(enabled(f, "mnCopy"));

        ctrl(f, Qt::Key_Z);
        QVERIFY(sheet.text(10, 10) == mark(10, 10));
        QVERIFY(sheet.text(11, 11) == mark(11, 11));
        QVERIFY(!enabled(f, "mnUndo"));
        QVERIFY(f.messages.shown.empty());
    }

    void copyLeavesTheSheetAndPastesElsewhere()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        markSheet(f.window);
        const auto& sheet = f.window.state().worksheet;

        select(f.window, {5, 5, 5, 6});
        ctrl(f, Qt::Key_C);
        QVERIFY(sheet.text(5, 5) == mark(5, 5));
        QVERIFY(enabled(f, "mnPaste"));

        select(f.window, {1, 1, 1, 1});
        ctrl(f, Qt::Key_V);
        QVERIFY(sheet.text(1, 1) == mark(5, 5));
        QVERIFY(sheet.text(1, 2) == mark(5, 6));
        QVERIFY(sheet.text(1, 3) == mark(1, 3));
    }

    // Whole rows go in with Ctrl+I and out with Ctrl+D; Ctrl+Z shifts them back.
    void insertAndDeleteWholeRows()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        markSheet(f.window);
        const auto& sheet = f.window.state().worksheet;

        selectRows(f.window, 4, 5);
        ctrl(f, Qt::Key_I);
        QVERIFY(sheet.text(4, 1) == mark(4, 1));
        QVERIFY(sheet.text(6, 1) == mark(4, 1));
        QVERIFY(sheet.text(7, 1) == mark(5, 1));
        ctrl(f, Qt::Key_Z);
        QVERIFY(sheet.text(6, 1) == mark(6, 1));
        QVERIFY(sheet.text(7, 1) == mark(7, 1));

        selectRows(f.window, 4, 5);
        ctrl(f, Qt::Key_D);
        QVERIFY(sheet.text(4, 1) == mark(6, 1));
        QVERIFY(sheet.text(5, 3) == mark(7, 3));
        ctrl(f, Qt::Key_Z);
        QVERIFY(sheet.text(4, 1) == mark(4, 1));
        QVERIFY(sheet.text(5, 3) == mark(5, 3));
        QVERIFY(f.messages.shown.empty());
    }

    // At start there is nothing to paste or undo; after a cut nothing may be
    // copied. Their keys then change nothing.
    void disabledCommandsIgnoreTheirShortcuts()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        markSheet(f.window);
        const auto& sheet = f.window.state().worksheet;
        QVERIFY(!enabled(f, "mnUndo"));
        QVERIFY(!enabled(f, "mnPaste"));

        select(f.window, {2, 2, 2, 2});
        ctrl(f, Qt::Key_V);
        ctrl(f, Qt::Key_Z);
        QVERIFY(sheet.text(2, 2) == mark(2, 2));
        QVERIFY(!enabled(f, "mnUndo"));

        select(f.window, {3, 3, 3, 3});
        ctrl(f, Qt::Key_X);
        QVERIFY(sheet.text(3, 3).empty());
        QVERIFY(!enabled(f, "mnCopy"));
        // A copy here would take the emptied cell and make the paste write
        // nothing; ignored, the paste still brings the cut text.
        ctrl(f, Qt::Key_C);
        select(f.window, {8, 8, 8, 8});
        ctrl(f, Qt::Key_V);
        QVERIFY(sheet.text(8, 8) == mark(3, 3));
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
        QVERIFY(f.showActive());
        markSheet(f.window);
        select(f.window, {4, 4, 4, 4});
        ctrl(f, Qt::Key(key));
        QCOMPARE(f.messages.shown.size(), std::size_t(1));
        QVERIFY(f.messages.shown[0].text == U"削除範囲は行または列全体を\r選んで下さい");
        QVERIFY(f.messages.shown[0].title == U"エラー");
        QVERIFY(f.window.state().worksheet.text(4, 4) == mark(4, 4));
        QVERIFY(f.window.state().worksheet.text(5, 4) == mark(5, 4));
        QVERIFY(!enabled(f, "mnUndo"));
    }
};

QTEST_MAIN(EditingShortcutsTest)
#include "editing_shortcuts_test.moc"
