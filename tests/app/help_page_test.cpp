#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "app/desktop/translations.h"
#include "window_fixture.h"

using tabulo::testing::WindowFixture;

namespace {

// The shipped page as the help window reads it: Qt's own parser.
struct ParsedPage {
    QTextDocument document;
    QStringList links;      // every href, in order
    QSet<QString> targets;  // every id and name an href may point at
    QStringList pictures;   // every img src

    ParsedPage()
    {
        QFile file(QStringLiteral(TABULO_HELP_PAGE));
        if (!file.open(QIODevice::ReadOnly))
            return;
        document.setHtml(QString::fromUtf8(file.readAll()));
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.isImageFormat())
                    pictures << format.toImageFormat().name();
                if (!format.anchorHref().isEmpty() && !links.contains(format.anchorHref()))
                    links << format.anchorHref();
                for (const QString& name : format.anchorNames())
                    targets << name;
            }
        }
    }

    // The text a reader sees, every run of blanks one blank.
    QString text() const { return document.toPlainText().simplified(); }
};

const ParsedPage& page()
{
    static const ParsedPage parsed;
    return parsed;
}

// A caption as the page quotes it: without its access key and with one
// blank where the menu has several.
QString quoted(QString caption)
{
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    caption.remove(QLatin1Char('&'));
    return caption.simplified();
}

// Every caption of the menu bar with its submenus, and every shortcut.
void collectMenu(const QList<QAction*>& actions, QStringList& captions, QStringList& shortcuts)
{
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        captions << quoted(action->text());
        if (!action->shortcut().isEmpty())
            shortcuts << action->shortcut().toString(QKeySequence::PortableText);
        if (QMenu* menu = action->menu())
            collectMenu(menu->actions(), captions, shortcuts);
    }
}

// The captions a window shows on its buttons, labels and frames.
void collectControls(const QWidget& window, QStringList& captions)
{
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&window) && !b->text().isEmpty())
            captions << quoted(b->text());
    for (const QLabel* l : window.findChildren<QLabel*>())
        if (l->isVisibleTo(&window) && !l->text().isEmpty())
            captions << quoted(l->text());
    for (const QGroupBox* g : window.findChildren<QGroupBox*>())
        if (!g->title().isEmpty())
            captions << quoted(g->title());
}

}  // namespace

class HelpPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(tabulo::InstallJapaneseTranslations(*qApp));
        QVERIFY(!page().document.isEmpty());
        QCOMPARE(page().document.metaInformation(QTextDocument::DocumentTitle), QStringLiteral("Tabulo ヘルプ"));
    }

    // One row per link of the page.
    void everyLinkLeadsSomewhere_data()
    {
        QTest::addColumn<QString>("href");
        QVERIFY(page().links.size() > 10);
        for (const QString& href : page().links)
            QTest::newRow(qPrintable(href)) << href;
    }

    void everyLinkLeadsSomewhere()
    {
        QFETCH(QString, href);
        const QUrl url(href);
        if (url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("mailto"))
            return;  // the desktop's business
        QVERIFY2(url.isRelative() && url.path().isEmpty(), "a link to another file of the help");
        QVERIFY2(page().targets.contains(url.fragment()), "no section has this name");
    }

    // One row per picture of the page.
    void everyPictureIsBesideThePage_data()
    {
        QTest::addColumn<QString>("source");
        QVERIFY(!page().pictures.isEmpty());
        for (const QString& source : page().pictures)
            QTest::newRow(qPrintable(source)) << source;
    }

    void everyPictureIsBesideThePage()
    {
        QFETCH(QString, source);
        QVERIFY(QUrl(source).isRelative());
        const QDir beside = QFileInfo(QStringLiteral(TABULO_HELP_PAGE)).dir();
        const QImage picture(beside.filePath(source));
        QVERIFY2(!picture.isNull(), "missing or not a picture");
        QVERIFY(picture.width() >= 100 && picture.width() <= 480);
    }

    // Every menu item, every shortcut, every control of the main window and
    // every dialog's title and controls is named in the page as the screen
    // shows it.
    void everyCommandAndControlIsExplained()
    {
        WindowFixture f;
        QStringList captions;
        QStringList shortcuts;
        collectMenu(f.window.menuBar()->actions(), captions, shortcuts);
        collectControls(f.window.innerArea(), captions);
        // Print and pictures ask their options only of a sheet with something on it.
        f.window.state().worksheet.setText(1, 1, std::u32string(U"┼"));
        for (const char* command :
             {"mnChara", "mnTable", "mnWSSChange", "mnFile(0)", "mnFile(1)", "mnPrint", "mnSaveImage"}) {
            f.window.action(QLatin1String(command))->trigger();
            for (QDialog* dialog : f.window.findChildren<QDialog*>()) {
                if (!dialog->isVisible())
                    continue;
                captions << quoted(dialog->windowTitle());
                collectControls(*dialog, captions);
                dialog->close();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(captions.contains(QStringLiteral("文字入力")) && captions.contains(QStringLiteral("ﾌｧｲﾙに保存")));
        QVERIFY(captions.contains(QStringLiteral("印刷の設定")) && captions.contains(QStringLiteral("画像の設定")));

        const QString text = page().text();
        QStringList missing;
        for (const QString& caption : captions + shortcuts)
            if (!text.contains(caption))
                missing << caption;
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" / "))));
    }
};

QTEST_MAIN(HelpPageTest)
#include "help_page_test.moc"
