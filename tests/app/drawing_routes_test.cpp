#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "app/grid/cell_grid_widget.h"
#include "window_fixture.h"
#include "worksheet/worksheet.h"

using tabulo::testing::WindowFixture;

namespace {

QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QPoint centreOf(tabulo::CellGridWidget& grid, int row, int column)
{
    return grid.metrics().cellRect(row, column).center();
}

void drag(tabulo::CellGridWidget& grid, int fromRow, int fromColumn, int toRow, int toColumn,
          Qt::KeyboardModifiers release = {})
{
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, fromRow, fromColumn));
    QTest::mouseMove(grid.viewport(), centreOf(grid, toRow, toColumn));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, release, centreOf(grid, toRow, toColumn));
}

// The texts of a rectangle, row by row, for comparison in one go.
std::vector<std::u32string> cellsOf(const tabulo::Worksheet& ws, int firstRow, int lastRow, int firstColumn,
                                    int lastColumn)
{
    std::vector<std::u32string> texts;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            texts.push_back(ws.text(r, c));
    return texts;
}

QString text1(WindowFixture& f)
{
    return f.window.control<QLineEdit>(QStringLiteral("Text1"))->text();
}

void clickOption(WindowFixture& f, const QString& name)
{
    auto* button = f.window.control<QAbstractButton>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

// Which option buttons of an array are on, and which menu items are checked.
QString shownChoices(WindowFixture& f, const char* option, const char* menuItem, int count)
{
    QString shown;
    for (int i = 0; i < count; ++i) {
        const bool on = f.window.control<QAbstractButton>(indexed(option, i))->isChecked();
        const bool checked = f.window.action(indexed(menuItem, i))->isChecked();
        shown += QStringLiteral("%1%2 ").arg(on ? 'o' : '-').arg(checked ? 'v' : '-');
    }
    return shown.trimmed();
}

}  // namespace

class DrawingRoutesTest : public QObject {
    Q_OBJECT

private slots:
    // Whichever way a choice is made, the option buttons and the menu show
    // the same one.
    void optionButtonsAndMenusAgree_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("option buttons") << false;
        QTest::newRow("menu items") << true;
    }

    void optionButtonsAndMenusAgree()
    {
        QFETCH(bool, byMenu);
        WindowFixture f;
        QVERIFY(f.showActive());
        QCOMPARE(shownChoices(f, "Option2", "mnSen", 4), QStringLiteral("ov -- -- --"));
        QCOMPARE(shownChoices(f, "Option3", "mnLSelect", 3), QStringLiteral("ov -- --"));

        auto choose = [&](const char* option, const char* menuItem, int n) {
            if (byMenu)
                f.window.action(indexed(menuItem, n))->trigger();
            else
                clickOption(f, indexed(option, n));
        };
        choose("Option2", "mnSen", 3);
        QCOMPARE(shownChoices(f, "Option2", "mnSen", 4), QStringLiteral("-- -- -- ov"));
        choose("Option2", "mnSen", 1);
        QCOMPARE(shownChoices(f, "Option2", "mnSen", 4), QStringLiteral("-- ov -- --"));
        choose("Option3", "mnLSelect", 2);
        QCOMPARE(shownChoices(f, "Option3", "mnLSelect", 3), QStringLiteral("-- -- ov"));
        choose("Option3", "mnLSelect", 1);
        QCOMPARE(shownChoices(f, "Option3", "mnLSelect", 3), QStringLiteral("-- ov --"));
        QCOMPARE(f.window.state().drawing.DrawMode, tabulo::DrawMode::Frame);
        QCOMPARE(f.window.state().drawing.LineKind, tabulo::LineKind::Thick);

        // Thick kind now: the piece's thick text stands in the input box.
        choose("Option1", "mnFrameSet", 6);
        QCOMPARE(text1(f), QStringLiteral("┏"));
        QCOMPARE(f.window.control<QAbstractButton>(indexed("Option1", 6))->isChecked(), !byMenu);
    }

    void aPieceFromTheMenuLeavesTheOptionButtonOn()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        clickOption(f, indexed("Option1", 2));
        QCOMPARE(text1(f), QStringLiteral("├"));
        f.window.action(indexed("mnFrameSet", 5))->trigger();
        QCOMPARE(text1(f), QStringLiteral("┬"));
        for (int n = 0; n < 13; ++n)
            QCOMPARE(f.window.control<QAbstractButton>(indexed("Option1", n))->isChecked(), n == 2);
    }

    void frameModeEmptiesTheInputBoxAndSpecialFrameFocusesIt()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        auto* input = f.window.control<QLineEdit>(QStringLiteral("Text1"));
        clickOption(f, indexed("Option1", 10));
        QCOMPARE(input->text(), QStringLiteral("┼"));
        clickOption(f, indexed("Option2", 1));
        QCOMPARE(input->text(), QString());
        f.window.grid().setFocus();
        clickOption(f, indexed("Option2", 2));
        QTRY_VERIFY(input->hasFocus());
        // What the user types there is what the special frame draws.
        QTest::keyClicks(input, QStringLiteral("*"));
        QVERIFY(f.window.state().drawing.InputText == U"*");
    }

    // With the mouse mode on (as at start), the release of a drag draws.
    void aDragConfirmsAThinFrame()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        clickOption(f, indexed("Option2", 1));
        f.window.state().worksheet.setText(3, 3, U"x");
        drag(f.window.grid(), 2, 2, 4, 5);
        const std::vector<std::u32string> expected{U"┌",  U"─", U"─", U"┐",   //
                                                   U"｜", U"x", U"",  U"｜",  //
                                                   U"└",  U"─", U"─", U"┘"};
        QVERIFY(cellsOf(f.window.state().worksheet, 2, 4, 2, 5) == expected);
        QVERIFY(f.window.action(QStringLiteral("mnUndo"))->isEnabled());
        QVERIFY(!f.window.control<QAbstractButton>(QStringLiteral("Command1"))->isEnabled());
    }

    // Shift alone asks for the character-input dialog instead; Shift with
    // Ctrl is an ordinary release and draws.
    void shiftReleaseOpensCharacterInputWithoutDrawing()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        QSignalSpy chara(f.window.action(QStringLiteral("mnChara")), &QAction::triggered);
        clickOption(f, indexed("Option2", 1));
        drag(f.window.grid(), 2, 2, 3, 3, Qt::ShiftModifier);
        QCOMPARE(chara.count(), 1);
        QVERIFY(cellsOf(f.window.state().worksheet, 2, 3, 2, 3) == std::vector<std::u32string>(4));
        QVERIFY(!f.window.action(QStringLiteral("mnUndo"))->isEnabled());

        drag(f.window.grid(), 2, 2, 3, 3, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(chara.count(), 1);
        const std::vector<std::u32string> expected{U"┌", U"┐", U"└", U"┘"};
        QVERIFY(cellsOf(f.window.state().worksheet, 2, 3, 2, 3) == expected);
    }

    // With the mouse mode off, a drag only selects; the button and Ctrl+F
    // confirm.
    void withoutMouseModeTheButtonAndCtrlFConfirm()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        auto* command1 = f.window.control<QAbstractButton>(QStringLiteral("Command1"));
        QVERIFY(f.window.action(QStringLiteral("mnMouse"))->isChecked());
        f.window.action(QStringLiteral("mnMouse"))->trigger();
        QVERIFY(!f.window.action(QStringLiteral("mnMouse"))->isChecked());
        QVERIFY(command1->isEnabled());

        clickOption(f, indexed("Option1", 0));  // "─" into the input box, line mode
        drag(f.window.grid(), 2, 2, 2, 4);
        QVERIFY(cellsOf(f.window.state().worksheet, 2, 2, 2, 4) == std::vector<std::u32string>(3));
        QTest::mouseClick(command1, Qt::LeftButton);
        QVERIFY(cellsOf(f.window.state().worksheet, 2, 2, 2, 4) == std::vector<std::u32string>(3, U"─"));

        clickOption(f, indexed("Option1", 1));
        drag(f.window.grid(), 5, 2, 6, 2);
        f.window.grid().setFocus();
        QTest::keyClick(&f.window.grid(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(cellsOf(f.window.state().worksheet, 5, 6, 2, 2) == std::vector<std::u32string>(2, U"│"));
    }

    // Real key events: QTest presses Alt itself first, as a keyboard does,
    // and that must neither draw nor take the focus to the menu bar.
    void altKeypadSixThreeTimesDrawsThreeCells()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        tabulo::Worksheet& ws = f.window.state().worksheet;
        ws.setCurrent(5, 5);
        f.window.grid().setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&f.window.grid(), Qt::Key_6, Qt::AltModifier | Qt::KeypadModifier);
        const std::vector<std::u32string> expected{U"", U"─", U"─", U"─", U""};
        QVERIFY(cellsOf(ws, 5, 5, 4, 8) == expected);
        QCOMPARE(ws.currentRow(), 5);
        QCOMPARE(ws.currentColumn(), 8);
        QVERIFY(f.window.grid().hasFocus());
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(f.messages.shown.empty());

        // Ctrl+Alt erases with the same keys, going back to the left.
        QTest::keyClick(&f.window.grid(), Qt::Key_4, Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier);
        QTest::keyClick(&f.window.grid(), Qt::Key_4, Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier);
        QVERIFY(cellsOf(ws, 5, 5, 4, 8) == (std::vector<std::u32string>{U"", U"─", U"─", U"", U""}));
        QCOMPARE(ws.currentColumn(), 6);
    }

    // A keyboard without a keypad: Alt with the arrow and page keys draws as
    // the keypad digits on the same keys do, and the key ends there: the grid
    // neither moves the current cell a second time nor scrolls nor selects,
    // and the menu bar does not take the focus.
    void altArrowAndPageKeysDrawLikeTheKeypad()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        tabulo::Worksheet& ws = f.window.state().worksheet;
        tabulo::testing::select(f.window, {5, 5, 5, 5});
        f.window.grid().setFocus();
        const int topRow = ws.topRow();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&f.window.grid(), Qt::Key_Right, Qt::AltModifier);
        QVERIFY(cellsOf(ws, 5, 5, 4, 8) == (std::vector<std::u32string>{U"", U"─", U"─", U"─", U""}));
        QCOMPARE(ws.currentColumn(), 8);

        // The keypad with Num Lock off sends Home for 7: up and left.
        QTest::keyClick(&f.window.grid(), Qt::Key_Home, Qt::AltModifier | Qt::KeypadModifier);
        QVERIFY(ws.text(5, 8) == U"＼");
        QCOMPARE(ws.currentRow(), 4);
        QCOMPARE(ws.currentColumn(), 7);

        // Ctrl+Alt erases: Page Down steps down and right like keypad 3, Left
        // empties the cell it leaves.
        QTest::keyClick(&f.window.grid(), Qt::Key_PageDown, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(ws.currentRow(), 5);
        QCOMPARE(ws.currentColumn(), 8);
        QTest::keyClick(&f.window.grid(), Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier);
        const std::vector<std::u32string> expected{U"", U"", U"", U"", U"", U"", U"─", U"─", U"─", U""};
        QVERIFY(cellsOf(ws, 4, 5, 4, 8) == expected);
        QCOMPARE(ws.currentRow(), 5);
        QCOMPARE(ws.currentColumn(), 7);

        QVERIFY(ws.selection() == (tabulo::CellRect{5, 5, 5, 5}));
        QCOMPARE(ws.topRow(), topRow);
        QVERIFY(f.window.grid().hasFocus());
        QVERIFY(!f.window.menuBar()->activeAction());
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(f.messages.shown.empty());
    }
};

QTEST_MAIN(DrawingRoutesTest)
#include "drawing_routes_test.moc"
