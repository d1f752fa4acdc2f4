#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/cell_grid_widget.h"
#include "app/translations.h"
#include "window_fixture.h"
#include "worksheet/messages.h"
#include "worksheet/worksheet.h"

using tabulo::testing::WindowFixture;

namespace {

QDialog* tableDialog(tabulo::MainWindow& w)
{
    return w.findChild<QDialog*>(QStringLiteral("formTable"));
}

void type(QDialog& dialog, const char* field, const QString& text)
{
    auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(field));
    QVERIFY(edit);
    edit->clear();
    QTest::keyClicks(edit, text);
}

QString label(QDialog& dialog, const char* name)
{
    auto* l = dialog.findChild<QLabel*>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<missing>");
}

void click(QDialog& dialog, const char* button)
{
    auto* b = dialog.findChild<QPushButton*>(QLatin1String(button));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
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
        f.window.action(QStringLiteral("mnTable"))->trigger();
        QPointer<QDialog> dialog = tableDialog(f.window);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("表作成"));
        QVERIFY(!dialog->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(dialog->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
        QCOMPARE(label(*dialog, "Label6"), QStringLiteral("半角文字を使って下さい"));
        QCOMPARE(label(*dialog, "Label4(1)"), QString());
        QCOMPARE(label(*dialog, "Label4(3)"), QString());

        // The worksheet still takes keys while the dialog is open.
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.window.state().worksheet.setCurrent(1, 1);
        QTest::keyClick(&f.window.grid(), Qt::Key_Down);
        QCOMPARE(f.window.state().worksheet.currentRow(), 2);

        type(*dialog, "Text1(0)", QStringLiteral("3"));
        f.window.action(QStringLiteral("mnTable"))->trigger();
        QCOMPARE(f.window.findChildren<QDialog*>(QStringLiteral("formTable")).size(), 1);
        QCOMPARE(tableDialog(f.window), dialog.data());
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // Bringing it forward keeps what was typed.
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->text(), QStringLiteral("3"));
    }

    void theMaximaFollowTheCounts()
    {
        WindowFixture f;
        f.window.action(QStringLiteral("mnTable"))->trigger();
        QDialog* dialog = tableDialog(f.window);
        QVERIFY(dialog);
        type(*dialog, "Text1(0)", QStringLiteral("3"));
        QCOMPARE(label(*dialog, "Label4(1)"), QStringLiteral("25"));
        // A count of nothing or 0 leaves the last maximum standing.
        type(*dialog, "Text1(0)", QString());
        QCOMPARE(label(*dialog, "Label4(1)"), QStringLiteral("25"));
        type(*dialog, "Text1(0)", QStringLiteral("0"));
        QCOMPARE(label(*dialog, "Label4(1)"), QStringLiteral("25"));
        type(*dialog, "Text1(0)", QStringLiteral("79"));
        QCOMPARE(label(*dialog, "Label4(1)"), QStringLiteral("-1"));
        // The height field does not touch either label.
        type(*dialog, "Text1(1)", QStringLiteral("4"));
        QCOMPARE(label(*dialog, "Label4(1)"), QStringLiteral("-1"));
        QCOMPARE(label(*dialog, "Label4(3)"), QString());
        type(*dialog, "Text1(2)", QStringLiteral("10"));
        QCOMPARE(label(*dialog, "Label4(3)"), QStringLiteral("6"));
    }

    void okWithEmptyFieldsShowsTheErrorAndTheDialogStays()
    {
        // The real message box, answered as a user would.
        tabulo::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const std::u32string before = window.state().worksheet.text(1, 1);
        window.action(QStringLiteral("mnTable"))->trigger();
        QPointer<QDialog> dialog = tableDialog(window);
        QVERIFY(dialog);
        QString text, title;
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            title = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
            answered = true;
        });
        click(*dialog, "Command1(0)");
        QVERIFY(answered);
        QCOMPARE(text, QStringLiteral("設定が間違っています"));
        QCOMPARE(title, QStringLiteral("ｴﾗｰ"));
        QCoreApplication::processEvents();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(window.state().worksheet.text(1, 1) == before);
        QVERIFY(!window.action(QStringLiteral("mnUndo"))->isEnabled());
    }

    void okBuildsTheTableIntoTheCellsAndCloses_data()
    {
        QTest::addColumn<int>("lineKind");
        QTest::addColumn<QString>("topLeft");
        QTest::addColumn<QString>("junction");
        QTest::addColumn<QString>("vertical");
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
        f.window.state().LineKind = static_cast<tabulo::LineKind>(lineKind);
        f.window.action(QStringLiteral("mnTable"))->trigger();
        QPointer<QDialog> dialog = tableDialog(f.window);
        QVERIFY(dialog);
        type(*dialog, "Text1(0)", QStringLiteral("2"));
        type(*dialog, "Text1(1)", QStringLiteral("1"));
        type(*dialog, "Text1(2)", QStringLiteral("2"));
        type(*dialog, "Text1(3)", QStringLiteral("2"));
        click(*dialog, "Command1(0)");
        QTRY_VERIFY(!dialog);
        QVERIFY(f.messages.shown.empty());
        const tabulo::Worksheet& ws = f.window.state().worksheet;
        const auto cell = [&](int r, int c) { return QString::fromStdU32String(ws.text(r, c)); };
        QCOMPARE(cell(1, 1), topLeft);
        QCOMPARE(cell(3, 4), junction);
        QCOMPARE(cell(2, 7), vertical);
        QCOMPARE(cell(2, 2), QStringLiteral("  "));
        QCOMPARE(cell(6, 1), QString());
        QVERIFY(f.window.action(QStringLiteral("mnUndo"))->isEnabled());
        QCOMPARE(ws.currentRow(), 5);
        QCOMPARE(ws.currentColumn(), 7);
    }

    void cancelChangesNothingAndTheNextOpeningStartsEmpty()
    {
        WindowFixture f;
        f.window.action(QStringLiteral("mnTable"))->trigger();
        QPointer<QDialog> dialog = tableDialog(f.window);
        QVERIFY(dialog);
        type(*dialog, "Text1(0)", QStringLiteral("2"));
        type(*dialog, "Text1(1)", QStringLiteral("1"));
        type(*dialog, "Text1(2)", QStringLiteral("2"));
        type(*dialog, "Text1(3)", QStringLiteral("2"));
        click(*dialog, "Command1(1)");
        QTRY_VERIFY(!dialog);
        QVERIFY(f.window.state().worksheet.text(1, 1).empty());
        QVERIFY(!f.window.action(QStringLiteral("mnUndo"))->isEnabled());

        f.window.action(QStringLiteral("mnTable"))->trigger();
        dialog = tableDialog(f.window);
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->text(), QString());
        QCOMPARE(label(*dialog, "Label4(1)"), QString());
    }
};

QTEST_MAIN(TableDialogTest)
#include "table_dialog_test.moc"
