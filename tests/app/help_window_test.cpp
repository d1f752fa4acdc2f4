/*
 * Checks the help window: F1 opens one non-modal window, a second F1 brings it forward, and Escape
 * destroys it. A missing page gives an error box instead of a window. Links to the page's own
 * anchors move inside it, while every other link goes to a handler given to the window.
 * HelpWindowPlace places the window beside the main window on screen. LinkPage writes a long
 * temporary page with such links and a small picture, and ShownLinkPage shows it in a HelpWindow
 * whose handler records each URL it receives.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "app/desktop/translations.h"
#include "app/dialogs/help_window.h"
#include "window_fixture.h"

using tabulo::HelpWindow;
using tabulo::testing::WindowFixture;

namespace {

// The help windows open now; there is never more than one.
QList<HelpWindow*> openHelpWindows()
{
    // Only visible top-level HelpWindow instances count, so a closed window that has not yet been
    // deleted is not included.
    QList<HelpWindow*> open;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(top); help && help->isVisible())
            open << help;
    return open;
}

// A page long enough to scroll, with a link to its own end, links that
// leave it and a picture beside it.
struct LinkPage {
    QTemporaryDir dir;
    QString path;

    LinkPage()
    {
        path = QDir(dir.path()).filePath(QStringLiteral("page.html"));
        QString html = QStringLiteral(
            "<html><head><title>リンクの試験</title></head><body>"
            "<p><a href=\"#end\">末尾へ</a> <a href=\"https://example.org/tabulo\">外のページ</a> "
            "<a href=\"mailto:help@example.org\">メール</a> <a href=\"other.html\">別のファイル</a></p>");
        // Two hundred paragraphs make the page much taller than the 400 × 300 window, so the jump
        // to "#end" has to scroll.
        for (int i = 0; i < 200; ++i)
            html += QStringLiteral("<p>段落 %1</p>").arg(i);
        html += QStringLiteral("<h2 id=\"end\">末尾</h2><p><img src=\"dot.png\"></p></body></html>");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(html.toUtf8());
        // The odd size, 7 × 5, lets picturesBesideThePageShow tell this picture from any default
        // image.
        QImage dot(7, 5, QImage::Format_RGB32);
        dot.fill(Qt::red);
        dot.save(QDir(dir.path()).filePath(QStringLiteral("dot.png")));
    }
};

// The link page in a help window of its own, shown and exposed; what it
// hands to the desktop is kept in `handedOver`.
struct ShownLinkPage {
    LinkPage page;
    QWidget main;
    QList<QUrl> handedOver;
    // `page` and `main` are declared before `help`, so they are built before it and destroyed
    // after it. The handler records the URL and returns true.
    HelpWindow help{main, page.path, [this](const QUrl& url) {
                        handedOver << url;
                        return true;
                    }};

    bool show()
    {
        help.resize(400, 300);
        help.bringToFront();
        return QTest::qWaitForWindowExposed(&help);
    }
};

// Clicks the link whose text is `text`, with the mouse, where it is shown.
void clickLink(QTextBrowser& browser, const QString& text)
{
    // find() returns a cursor that selects the whole link text.
    const QTextCursor found = browser.document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    QTextCursor inside(browser.document());
    // One character past the start puts the cursor inside the link, so its rectangle lies on the
    // link and not on the text before it.
    inside.setPosition(found.selectionStart() + 1);
    browser.setTextCursor(inside);
    // The link is scrolled into view first, so the rectangle from cursorRect is one the viewport
    // shows and can be clicked.
    browser.ensureCursorVisible();
    const QPoint at = browser.cursorRect(inside).center();
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(tabulo::InstallJapaneseTranslations(*qApp)); }

    void f1ShowsOneHelpWindowBesideTheWorksheet()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        const QFileInfo shipped(QStringLiteral(TABULO_HELP_PAGE));
        // With the start directory set to the shipped page's directory, the lookup finds that page
        // before any other place.
        f.window.state().file.StartDirectory = QFile::encodeName(shipped.absolutePath()).toStdString();

        QTest::keyClick(&f.window, Qt::Key_F1);
        QList<HelpWindow*> open = openHelpWindows();
        QCOMPARE(open.size(), 1);
        // The QPointer becomes null once the window is deleted; the Escape step below waits for
        // exactly that.
        QPointer<HelpWindow> help = open[0];
        QVERIFY(QTest::qWaitForWindowActive(help));
        QCOMPARE(help->windowTitle(), QStringLiteral("Tabulo ﾍﾙﾌﾟ"));
        QVERIFY(!help->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(help->browser().source(), QUrl::fromLocalFile(shipped.canonicalFilePath()));
        QCOMPARE(help->browser().documentTitle(), QStringLiteral("Tabulo ヘルプ"));
        QVERIFY(help->browser().toPlainText().contains(QStringLiteral("目次")));

        // The worksheet stays in use: its own F1 comes through again and
        // brings the same window forward.
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTest::keyClick(&f.window, Qt::Key_F1);
        QVERIFY(QTest::qWaitForWindowActive(help));
        open = openHelpWindows();
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0], help.data());

        // Escape closes it for good; F1 then opens a fresh one.
        QTest::keyClick(&help->browser(), Qt::Key_Escape);
        // QTRY_VERIFY waits, because the window is deleted later through the event loop and not
        // during the key press.
        QTRY_VERIFY(help.isNull());
        QVERIFY(openHelpWindows().isEmpty());
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.window.action(QStringLiteral("mnHelpOpen"))->trigger();
        QCOMPARE(openHelpWindows().size(), 1);
        // No error box was shown for any of the three openings.
        QVERIFY(f.messages.shown.empty());
        openHelpWindows()[0]->close();
    }

    void withoutAPageTheUserIsTold()
    {
        WindowFixture f;
        QTemporaryDir start;
        QTemporaryDir installed;
        f.window.state().file.StartDirectory = QFile::encodeName(start.path()).toStdString();
        tabulo::SingleDialog<HelpWindow> help;
        // Both directories are empty temporary directories, so no page is found and OpenHelp
        // reports an error instead of opening a window.
        tabulo::OpenHelp(f.window, help, installed.path());
        QCOMPARE(f.messages.shown.size(), std::size_t(1));
        QVERIFY(f.messages.shown[0].text == U"ヘルプを表示できませんでした。");
        QVERIFY(f.messages.shown[0].title == U"ｴﾗｰ");
        QVERIFY(!help.open());
        QVERIFY(openHelpWindows().isEmpty());
    }

    // Both ways back a browser offers.
    void aLinkWithinThePageMovesInsideIt_data()
    {
        QTest::addColumn<int>("backKey");
        QTest::addColumn<int>("backModifiers");
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
    }

    void aLinkWithinThePageMovesInsideIt()
    {
        QFETCH(int, backKey);
        QFETCH(int, backModifiers);
        ShownLinkPage shown;
        QVERIFY(shown.show());
        QTextBrowser& browser = shown.help.browser();
        const QUrl source = browser.source();
        QCOMPARE(browser.verticalScrollBar()->value(), 0);

        clickLink(browser, QStringLiteral("末尾へ"));
        QCOMPARE(browser.source().fragment(), QStringLiteral("end"));
        // Only the fragment changed; without it the source is the same page.
        QCOMPARE(browser.source().adjusted(QUrl::RemoveFragment), source);
        QVERIFY(browser.verticalScrollBar()->value() > 0);
        QVERIFY(shown.handedOver.isEmpty());

        QTest::keyClick(&browser, Qt::Key(backKey), Qt::KeyboardModifiers(backModifiers));
        QCOMPARE(browser.source(), source);
        // Going back returns to the page's top, where it started.
        QCOMPARE(browser.verticalScrollBar()->value(), 0);
        // Alt+Right goes forward again to the anchor, showing the history kept both steps.
        QTest::keyClick(&browser, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(browser.source().fragment(), QStringLiteral("end"));
    }

    void aLinkThatLeavesThePageGoesToTheDesktop_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("handedOver");
        QTest::newRow("a web page") << QStringLiteral("外のページ") << QStringLiteral("https://example.org/tabulo");
        QTest::newRow("mail") << QStringLiteral("メール") << QStringLiteral("mailto:help@example.org");
        QTest::newRow("another file") << QStringLiteral("別のファイル") << QStringLiteral("other.html");
    }

    void aLinkThatLeavesThePageGoesToTheDesktop()
    {
        QFETCH(QString, link);
        QFETCH(QString, handedOver);
        ShownLinkPage shown;
        QVERIFY(shown.show());
        HelpWindow& help = shown.help;
        const QUrl source = help.browser().source();

        clickLink(help.browser(), link);
        // The relative link "other.html" is resolved against the page's own file URL. Exactly one
        // URL reaches the handler, and the browser stays on its page.
        QCOMPARE(shown.handedOver, QList<QUrl>{QUrl::fromLocalFile(shown.page.path).resolved(QUrl(handedOver))});
        QCOMPARE(help.browser().source(), source);
        QCOMPARE(help.browser().documentTitle(), QStringLiteral("リンクの試験"));
    }

    void picturesBesideThePageShow()
    {
        LinkPage page;
        QWidget main;
        HelpWindow help(main, page.path, [](const QUrl&) { return true; });
        // The document resolves the relative name "dot.png" against the page's location, so the
        // picture beside the page loads with its real size.
        const QImage dot = qvariant_cast<QImage>(
            help.browser().document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("dot.png"))));
        QCOMPARE(dot.size(), QSize(7, 5));
    }

    // Frames on a screen of 1000 × 800 at 0, 0, the help window 300 × 400.
    void placeBesideTheMainWindow_data()
    {
        QTest::addColumn<QRect>("mainFrame");
        QTest::addColumn<QRect>("expected");
        // The window goes to the right when it fits. Here 100 + 500 = 600, and 600 + 300 = 900 is
        // within the 1000-pixel screen.
        QTest::newRow("room on the right") << QRect(100, 50, 500, 400) << QRect(600, 50, 300, 400);
        // On the right, 900 + 300 would pass 1000, so it goes to the left at 400 − 300 = 100.
        QTest::newRow("room on the left only") << QRect(400, 50, 500, 400) << QRect(100, 50, 300, 400);
        // Neither side fits. There are 200 pixels on the left and 100 on the right, so the window
        // goes against the left edge at 0.
        QTest::newRow("room on neither side: against the roomier edge")
            << QRect(200, 50, 700, 400) << QRect(0, 50, 300, 400);
        // With 100 pixels on the left and 200 on the right, the window goes against the right edge
        // at 1000 − 300 = 700.
        QTest::newRow("more room on the right: against that edge")
            << QRect(100, 50, 700, 400) << QRect(700, 50, 300, 400);
        // A top at 600 would end at 1000, past 800, so it is lifted to 800 − 400 = 400.
        QTest::newRow("low on the screen: lifted onto it") << QRect(100, 600, 500, 150) << QRect(600, 400, 300, 400);
        // A main window wider than the screen leaves no room beside it. The window stays on the
        // screen, against the right edge at 700, with a top of −20 raised to 0.
        QTest::newRow("partly off the screen: kept on it") << QRect(-300, -20, 1500, 400) << QRect(700, 0, 300, 400);
    }

    void placeBesideTheMainWindow()
    {
        QFETCH(QRect, mainFrame);
        QFETCH(QRect, expected);
        QCOMPARE(tabulo::HelpWindowPlace(mainFrame, QSize(300, 400), QRect(0, 0, 1000, 800)), expected);
    }

    void aSmallScreenMakesTheWindowSmaller()
    {
        // A requested size of 900 × 700 does not fit a 640 × 480 screen, so the window takes the
        // whole screen.
        QCOMPARE(tabulo::HelpWindowPlace(QRect(0, 0, 300, 200), QSize(900, 700), QRect(0, 0, 640, 480)),
                 QRect(0, 0, 640, 480));
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
