/*
 * Drives the calculator part of the main window as a user would, by function keys sent to the grid
 * and by clicks on the tool-band buttons. Each case first leaves "5." in the result box with a +5,
 * then puts the figure 12 in a selected current cell, so the expected results follow from 5 and
 * 12. Other cases check that = and F9 write the result box into the cells and that undo takes this
 * back. The last checks when the operand box keeps a used operand in its drop-down list. Every
 * case builds its own WindowFixture.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/grid/cell_grid_widget.h"
#include "app/grid/qt_platform.h"
#include "window_fixture.h"
#include "worksheet/worksheet.h"

using tabulo::testing::WindowFixture;

namespace {

// One selected cell holding a figure, the current cell on it.
void selectFigure(tabulo::MainWindow& w, int row, int column, const std::u32string& figure)
{
    // The figure goes in by text; the selection and the current cell are then put on that one
    // cell.
    auto& sheet = w.state().worksheet;
    sheet.setText(row, column, figure);
    sheet.setSelection({row, row, column, column});
    sheet.setCurrent(row, column);
    // Pushes the changed state to the widgets before any key or click.
    w.refresh();
}

QString resultBox(tabulo::MainWindow& w)
{
    return w.control<QLineEdit>(QStringLiteral("Text2"))->text();
}

QComboBox& operandBox(tabulo::MainWindow& w)
{
    return *w.control<QComboBox>(QStringLiteral("Combo1"));
}

// A key for the window or a click on a tool-band button, as the user does it.
void trigger(WindowFixture& f, const QString& how)
{
    // "F5" gives Key_F1 + 5 − 1, that is Key_F5; the key goes to the grid. Any other text is a
    // button's object name.
    if (how.startsWith(QLatin1Char('F')))
        QTest::keyClick(&f.window.grid(), Qt::Key(Qt::Key_F1 + how.mid(1).toInt() - 1));
    else
        QTest::mouseClick(f.window.control<QPushButton>(how), Qt::LeftButton);
}

}  // namespace

class CalcRoutesTest : public QObject {
    Q_OBJECT

private slots:
    // Each command from its key and from its button, on the figure 12 in
    // (3, 3), after the result box was left holding "5." by a first +5.
    void commandsReachTheOperations_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("operand");  // typed into Combo1 first
        QTest::addColumn<QString>("result");
        // 5 + 12 = 17.
        QTest::newRow("F5 adds the cell") << "F5"
                                          << ""
                                          << "17.";
        // The 3 in the operand box is ignored: F5 still uses the cell, 5 + 12.
        QTest::newRow("F5 reads the cell though the box holds text") << "F5"
                                                                     << "3"
                                                                     << "17.";
        // 5 − 12 = −7.
        QTest::newRow("F6 subtracts") << "F6"
                                      << ""
                                      << "-7.";
        QTest::newRow("F7 multiplies") << "F7"
                                       << ""
                                       << "60.";
        // 5 ÷ 12 = 0.41666…, shown as ".4166667" without its leading zero.
        QTest::newRow("F8 divides") << "F8"
                                    << ""
                                    << ".4166667";
        // With a 3 in the box, the button uses it and not the cell: 5 + 3.
        QTest::newRow("+ takes the box first") << "Command6(0)"
                                               << "3"
                                               << "8.";
        // With the box empty, + reads the cell: 5 + 12.
        QTest::newRow("+ reads the cell with an empty box") << "Command6(0)"
                                                            << ""
                                                            << "17.";
        QTest::newRow("- button") << "Command6(1)"
                                  << "2"
                                  << "3.";
        QTest::newRow("x button") << "Command6(2)"
                                  << "2"
                                  << "10.";
        QTest::newRow("÷ button") << "Command6(3)"
                                  << "2"
                                  << "2.5";
        // A division by 0 is not carried out; the box keeps 5, and no message is shown (the last
        // check of the test).
        QTest::newRow("÷ 0 is skipped") << "Command6(3)"
                                        << "0"
                                        << "5.";
        // F4 puts the sum of the selection, here the single 12, in place of the 5 instead of
        // adding to it.
        QTest::newRow("F4 sums the selection") << "F4"
                                               << ""
                                               << "12.";
        QTest::newRow("Σ button") << "Command8"
                                  << ""
                                  << "12.";
        QTest::newRow("F3 clears") << "F3"
                                   << ""
                                   << "0";
        QTest::newRow("AC clears") << "Command7"
                                   << ""
                                   << "0";
    }

    void commandsReachTheOperations()
    {
        QFETCH(QString, how);
        QFETCH(QString, operand);
        QFETCH(QString, result);
        WindowFixture f;
        QVERIFY(f.showActive());
        QComboBox& combo = operandBox(f.window);
        // A + with 5 in the box leaves "5." in the result box and empties the operand box, the
        // starting point of every case.
        QTest::keyClicks(&combo, QStringLiteral("5"));
        QTest::mouseClick(f.window.control<QPushButton>(QStringLiteral("Command6(0)")), Qt::LeftButton);
        QCOMPARE(resultBox(f.window), QStringLiteral("5."));
        QCOMPARE(combo.currentText(), QString());

        selectFigure(f.window, 3, 3, U"12");
        if (!operand.isEmpty())
            QTest::keyClicks(&combo, operand);
        // The function keys are sent to the grid, so it takes the focus after the typing into the
        // combo box.
        f.window.grid().setFocus();
        trigger(f, how);
        QCOMPARE(resultBox(f.window), result);
        // No case may raise a message box.
        QVERIFY(f.messages.shown.empty());
    }

    // "=" and F9 write the result box's text right-aligned into the
    // selection's last row and empty the box; undo takes it back.
    void entryWritesTheResultIntoTheCells_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("F9") << "F9";
        QTest::newRow("= button") << "Command6(4)";
    }

    void entryWritesTheResultIntoTheCells()
    {
        QFETCH(QString, how);
        WindowFixture f;
        QVERIFY(f.showActive());
        QTest::keyClicks(&operandBox(f.window), QStringLiteral("15"));
        QTest::mouseClick(f.window.control<QPushButton>(QStringLiteral("Command6(0)")), Qt::LeftButton);
        QCOMPARE(resultBox(f.window), QStringLiteral("15."));

        auto& sheet = f.window.state().worksheet;
        // Kept to check that undo brings both cells back as they were.
        const std::u32string before9 = sheet.text(4, 9);
        const std::u32string before10 = sheet.text(4, 10);
        sheet.setSelection({4, 4, 10, 10});
        sheet.setCurrent(4, 10);
        f.window.grid().setFocus();
        trigger(f, how);
        // "15." is padded on the left and split over the two cells that end at the selection's
        // last column: " 1" in column 9, "5." in column 10.
        QVERIFY(sheet.text(4, 9) == U" 1");
        QVERIFY(sheet.text(4, 10) == U"5.");
        QCOMPARE(resultBox(f.window), QString());
        QVERIFY(f.window.action(QStringLiteral("mnUndo"))->isEnabled());

        // Ctrl+Z on the grid undoes the whole entry, both cells at once.
        QTest::keyClick(&f.window.grid(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(sheet.text(4, 9) == before9);
        QVERIFY(sheet.text(4, 10) == before10);
    }

    // Ctrl pressed on its own in the operand box has the next button that
    // uses the box remember the operand in the box's drop-down list;
    // another key in between (Shift here) forgets the wish.
    void ctrlInTheOperandBoxRemembersTheOperand()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        QComboBox& combo = operandBox(f.window);
        auto* plus = f.window.control<QPushButton>(QStringLiteral("Command6(0)"));
        combo.setFocus();

        QTest::keyClicks(&combo, QStringLiteral("42"));
        // Ctrl pressed and released with nothing else in between marks the operand to be
        // remembered.
        QTest::keyPress(&combo, Qt::Key_Control);
        QTest::keyRelease(&combo, Qt::Key_Control, Qt::ControlModifier);
        QTest::mouseClick(plus, Qt::LeftButton);
        QCOMPARE(resultBox(f.window), QStringLiteral("42."));
        // The + added 42 and put "42" into the list; the edit text is emptied as after every use.
        QCOMPARE(combo.count(), 1);
        QCOMPARE(combo.itemText(0), QStringLiteral("42"));
        QCOMPARE(combo.currentText(), QString());

        QTest::keyClicks(&combo, QStringLiteral("8"));
        QTest::keyPress(&combo, Qt::Key_Control);
        // Shift comes while Ctrl is held, so the wish is dropped: 42 + 8 = 50 and the list keeps
        // its single entry.
        QTest::keyPress(&combo, Qt::Key_Shift, Qt::ControlModifier);
        QTest::mouseClick(plus, Qt::LeftButton);
        QCOMPARE(resultBox(f.window), QStringLiteral("50."));
        QCOMPARE(combo.count(), 1);

        // The same operand again is kept twice, at the end.
        QTest::keyClicks(&combo, QStringLiteral("42"));
        // Here a press without its release is enough; the duplicate "42" is appended as item 1,
        // and 50 + 42 = 92.
        QTest::keyPress(&combo, Qt::Key_Control);
        QTest::mouseClick(plus, Qt::LeftButton);
        QCOMPARE(resultBox(f.window), QStringLiteral("92."));
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(1), QStringLiteral("42"));
    }
};

QTEST_MAIN(CalcRoutesTest)
#include "calc_routes_test.moc"
