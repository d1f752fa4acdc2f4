#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/help.h"
#include "app/qt_platform.h"
#include "app/translations.h"
#include "dialog_steps.h"
#include "window_fixture.h"

using tabulo::testing::answerNextBox;
using tabulo::testing::FakeMessageBox;
using tabulo::testing::SeenBox;
using tabulo::testing::WindowFixture;

namespace {

void writeHelpPage(const QString& directory)
{
    QFile file(QDir(directory).filePath(QStringLiteral("tabulo.html")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html lang=\"ja\"></html>");
}

}  // namespace

class HelpVersionQuitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(tabulo::InstallJapaneseTranslations(*qApp)); }

    void helpIsLookedForInTheStartDirectoryFirst()
    {
        QTemporaryDir start;
        QTemporaryDir installed;
        writeHelpPage(start.path());
        writeHelpPage(installed.path());
        FakeMessageBox messages;
        QList<QUrl> opened;
        tabulo::OpenHelp(start.path().toStdString(), installed.path(), messages, [&](const QUrl& url) {
            opened << url;
            return true;
        });
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0], QUrl::fromLocalFile(QDir(start.path()).canonicalPath() + QStringLiteral("/tabulo.html")));
        QVERIFY(messages.shown.empty());
    }

    void thenWhereTheProgramIsInstalled()
    {
        QTemporaryDir start;
        QTemporaryDir installed;
        QVERIFY(QDir(installed.path()).mkpath(QStringLiteral("share/tabulo")));
        QVERIFY(QDir(installed.path()).mkpath(QStringLiteral("bin")));
        writeHelpPage(installed.path() + QStringLiteral("/share/tabulo"));
        FakeMessageBox messages;
        QList<QUrl> opened;
        tabulo::OpenHelp(start.path().toStdString(), installed.path() + QStringLiteral("/bin"), messages,
                         [&](const QUrl& url) {
                             opened << url;
                             return true;
                         });
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0].toLocalFile().endsWith(QStringLiteral("share/tabulo/tabulo.html")));
        QVERIFY(messages.shown.empty());
    }

    void theUserIsToldWhenNothingCanShowIt()
    {
        QTemporaryDir start;
        QTemporaryDir installed;
        int calls = 0;
        const auto failing = [&](const QUrl&) {
            ++calls;
            return false;
        };
        FakeMessageBox noPage;
        tabulo::OpenHelp(start.path().toStdString(), installed.path(), noPage, failing);
        QCOMPARE(calls, 0);
        writeHelpPage(start.path());
        FakeMessageBox noViewer;
        tabulo::OpenHelp(start.path().toStdString(), installed.path(), noViewer, failing);
        QCOMPARE(calls, 1);
        for (const FakeMessageBox* m : {&noPage, &noViewer}) {
            QCOMPARE(m->shown.size(), std::size_t(1));
            QVERIFY(m->shown[0].text == U"ヘルプを表示できませんでした。");
            QVERIFY(m->shown[0].title == U"ｴﾗｰ");
        }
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
        QVERIFY(text.size() > 21 && text.find(U'\r', 20) == std::u32string::npos);
        QVERIFY(f.messages.shown[0].title == U"ｳﾞｧｰｼﾞｮﾝ情報");
        QVERIFY(f.messages.shown[0].buttons == tabulo::Buttons::Ok);
    }

    void messageBoxesAreJapaneseAndShowTwoLines()
    {
        tabulo::QtMessageBox box(nullptr);
        SeenBox seen;
        answerNextBox(seen, QMessageBox::Cancel);
        const tabulo::Answer answer =
            box.show(U"この操作を行うと\rやり直しはできません", U"警告!", tabulo::Buttons::OkCancel);
        QVERIFY(answer == tabulo::Answer::Cancel);
        QCOMPARE(seen.text, QStringLiteral("この操作を行うと\nやり直しはできません"));
        seen.buttons.replaceInStrings(QStringLiteral("&"), QString());
        seen.buttons.sort();
        QCOMPARE(seen.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("キャンセル")}));
    }

    void quitEndsAlsoFromAnOpenDialog()
    {
        WindowFixture f;
        QSignalSpy quit(&f.window, &tabulo::MainWindow::quitRequested);
        f.window.action(QStringLiteral("mnQuit"))->trigger();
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
