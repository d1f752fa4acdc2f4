/*
 * Checks where the help page is looked up, the version box, the message box wrapper, and the three
 * ways to quit. helpPageLookup builds directory trees in a temporary directory, writes minimal
 * pages into some of them, and expects FindHelpPage to return the first hit, searching the start
 * directory, then the program's directory, then its share directory. The version and quit tests
 * use WindowFixture, whose `messages.shown` records each box asked for. The quit test counts the
 * main window's quitRequested signals with a QSignalSpy.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/desktop/help.h"
#include "app/desktop/translations.h"
#include "app/grid/qt_platform.h"
#include "dialog_steps.h"
#include "window_fixture.h"

using tabulo::testing::answerNextBox;
using tabulo::testing::SeenBox;
using tabulo::testing::WindowFixture;

namespace {

void writeHelpPage(const QString& directory)
{
    QVERIFY(QDir().mkpath(directory));
    QFile file(QDir(directory).filePath(QStringLiteral("tabulo.html")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The lookup only needs the file to exist under the expected name, so the content is minimal.
    file.write("<html lang=\"ja\"></html>");
}

}  // namespace

class HelpVersionQuitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(tabulo::InstallJapaneseTranslations(*qApp)); }

    // Where pages stand below a fresh directory: "start" is the start
    // directory, "bin" the program's own and "share" its share/tabulo; the
    // page found, or none.
    void helpPageLookup_data()
    {
        QTest::addColumn<QString>("startName");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("found");
        const QString start = QStringLiteral("start");
        QTest::newRow("the start directory first")
            << start << QStringList{"start", "prefix/bin", "prefix/share/tabulo"} << "start";
        QTest::newRow("then beside the program")
            << start << QStringList{"prefix/bin", "prefix/share/tabulo"} << "prefix/bin";
        QTest::newRow("then its share directory")
            << start << QStringList{"prefix/share/tabulo"} << "prefix/share/tabulo";
        QTest::newRow("a start directory named in Japanese")
            << QStringLiteral("ヘルプ置き場") << QStringList{"ヘルプ置き場", "prefix/bin"} << "ヘルプ置き場";
        // Here a directory takes the page's name inside "start", and the lookup must pass over it
        // to the share directory.
        QTest::newRow("a directory of the page's name is no page")
            << start << QStringList{"start/tabulo.html", "prefix/share/tabulo"} << "prefix/share/tabulo";
        QTest::newRow("nowhere") << start << QStringList{} << QString();
    }

    void helpPageLookup()
    {
        QFETCH(QString, startName);
        QFETCH(QStringList, pages);
        QFETCH(QString, found);
        QTemporaryDir root;
        const QDir dir(root.path());
        // The program's directory is always created, because FindHelpPage is given it even in rows
        // where it holds no page.
        QVERIFY(dir.mkpath(startName) && dir.mkpath(QStringLiteral("prefix/bin")));
        for (const QString& page : pages)
            writeHelpPage(dir.filePath(page));
        // The start directory comes as the system's bytes, as the command
        // line gave it.
        const std::string start = QFile::encodeName(dir.filePath(startName)).toStdString();
        const QString page = tabulo::FindHelpPage(start, dir.filePath(QStringLiteral("prefix/bin")));
        if (found.isEmpty())
            QVERIFY(page.isEmpty());
        else
            QCOMPARE(page, QDir(dir.filePath(found)).canonicalPath() + QStringLiteral("/tabulo.html"));
    }

    void theShippedPageIsJapanese()
    {
        QFile page(QStringLiteral(TABULO_HELP_PAGE));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY(html.contains(QStringLiteral("lang=\"ja\"")));
        QVERIFY(html.contains(QStringLiteral("Tabulo ヘルプ")));
    }

    void versionBox()
    {
        WindowFixture f;
        f.window.action(QStringLiteral("mnVersion"))->trigger();
        QCOMPARE(f.messages.shown.size(), std::size_t(1));
        const std::u32string& text = f.messages.shown[0].text;
        QVERIFY(text.starts_with(U"Tabulo Version 2.01\r"));
        // The first line ends at index 19. Finding no '\r' from index 20 onward, with a size above
        // 21, means exactly two lines and a second line that is not empty.
        QVERIFY(text.size() > 21 && text.find(U'\r', 20) == std::u32string::npos);
        QVERIFY(f.messages.shown[0].title == U"ｳﾞｧｰｼﾞｮﾝ情報");
        QVERIFY(f.messages.shown[0].buttons == tabulo::Buttons::Ok);
    }

    void messageBoxesAreJapaneseAndShowTwoLines()
    {
        tabulo::QtMessageBox box(nullptr);
        SeenBox seen;
        // The next box shown is answered with Cancel, and its text and button captions are
        // recorded in `seen`.
        answerNextBox(seen, QMessageBox::Cancel);
        const tabulo::Answer answer =
            box.show(U"この操作を行うと\rやり直しはできません", U"警告!", tabulo::Buttons::OkCancel);
        QVERIFY(answer == tabulo::Answer::Cancel);
        // The '\r' that separates the lines in the message reaches the box as '\n'.
        QCOMPARE(seen.text, QStringLiteral("この操作を行うと\nやり直しはできません"));
        // The access-key ampersands are stripped and the list is sorted, so only the captions are
        // compared, whatever their order.
        seen.buttons.replaceInStrings(QStringLiteral("&"), QString());
        seen.buttons.sort();
        QCOMPARE(seen.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("キャンセル")}));
    }

    void quitEndsAlsoFromAnOpenDialog()
    {
        WindowFixture f;
        QSignalSpy quit(&f.window, &tabulo::MainWindow::quitRequested);
        f.window.action(QStringLiteral("mnQuit"))->trigger();
        // Each way of quitting (the menu action, Ctrl+Q inside an open dialog, closing the window)
        // emits quitRequested once, so the count rises by one each time.
        QCOMPARE(quit.count(), 1);

        QVERIFY(f.showActive());
        QDialog dialog(&f.window);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(quit.count(), 2);

        f.window.close();
        QCOMPARE(quit.count(), 3);
    }
};

QTEST_MAIN(HelpVersionQuitTest)
#include "help_version_quit_test.moc"
