/*
 * Qt Test suite for how the program starts. It covers the program icon, the command-line parser
 * and the language of its terminal messages, and the round trip of the settings file, including
 * damaged, unreadable or unusual files in its place. It also covers applying remembered settings
 * to a window, and opening files that are named, dropped or chosen from 最近使ったﾌｧｲﾙ. Each test slot
 * runs in a fresh temporary current directory made by init and dropped by cleanup, so a
 * tabulo.conf written by one test is never seen by another. Window tests build a WindowFixture
 * whose messages member records every message shown and hands out queued answers.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/desktop/application.h"
#include "app/desktop/command_line.h"
#include "app/desktop/settings.h"
#include "app/grid/cell_grid_widget.h"
#include "app/grid/qt_platform.h"
#include "current_directory.h"
#include "window_fixture.h"
#include "worksheet/platform.h"

using tabulo::Answer;
using tabulo::Argument;
using tabulo::CommandLine;
using tabulo::RememberedSettings;
using tabulo::TerminalLanguage;
using tabulo::testing::WindowFixture;

// Registers the vector of Argument as a metatype so QTest::addColumn and QFETCH can carry it as a
// data-driven column.
Q_DECLARE_METATYPE(std::vector<Argument>)

namespace {

// Opens ﾌｧｲﾙ and its 最近使ったﾌｧｲﾙ from the keyboard, as a user does, and
// gives the entries' texts.
QStringList recentEntries(WindowFixture& f)
{
    // Alt+F is sent to the grid widget, and the menu found as mnBase is then expected to open from
    // it.
    QTest::keyClick(&f.window.grid(), Qt::Key_F, Qt::AltModifier);
    QMenu* file = f.window.menu(QStringLiteral("mnBase"));
    // qWaitFor keeps processing events until the menu shows or its default timeout passes. On
    // failure the reason comes back as the only entry, so the caller's QCOMPARE prints it instead
    // of a bare mismatch.
    if (!QTest::qWaitFor([file] { return file->isVisible(); }))
        return {QStringLiteral("the File menu did not open")};
    // R is pressed inside the open menu, and the submenu found as mnRecent must then become
    // visible.
    QTest::keyClick(file, Qt::Key_R);
    QMenu* recent = f.window.menu(QStringLiteral("mnRecent"));
    if (!QTest::qWaitFor([recent] { return recent->isVisible(); }))
        return {QStringLiteral("最近使ったﾌｧｲﾙ did not open")};
    QStringList texts;
    // Every action is listed, separators included: their text is empty, which is why the tests'
    // expected lists hold an empty QString.
    for (const QAction* entry : recent->actions())
        texts << entry->text();
    return texts;
}

// Escape until no menu is open.
void closeMenus()
{
    // Each Escape closes only the innermost popup. The bound of four keeps the loop finite even if
    // a popup keeps coming back.
    for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed QVERIFY here returns only from this helper; the test marks itself failed and its
    // later checks then fail on the missing content.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The QFile closes at the end of the scope and flushes the bytes, so callers can read the path
    // right after the call.
    file.write(bytes);
}

// Each call builds the same value afresh, so tests compare a loaded result with a new call rather
// than with a stored copy.
RememberedSettings everythingChanged()
{
    RememberedSettings settings;
    settings.lineKind = tabulo::LineKind::Thick;
    settings.drawMode = tabulo::DrawMode::Frame;
    settings.mouseMode = false;
    settings.verticalWriting = true;
    settings.reduced = true;
    settings.gridLines = true;
    settings.options = {true, true};
    settings.chooserDirectory = "/srv/\x90\x7D\x96\xCA";  // not UTF-8
    settings.lastFileName = U"見積.txt";
    settings.saveEncoding = tabulo::SaveEncoding::Utf8Bom;
    settings.openEncoding = tabulo::OpenEncoding::Utf8;
    settings.output = {false, true, 3, true};
    return settings;
}

// A drag of these files, dropped on the window.
void drop(tabulo::MainWindow& window, const QList<QUrl>& urls)
{
    // The mime data lives on this stack frame; sendEvent delivers both events synchronously, so
    // the data outlives their handling.
    QMimeData data;
    data.setUrls(urls);
    const QPointF centre = QRectF(window.rect()).center();
    QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    // As in a real drag, a drop follows only if the window accepted the enter event; a refused
    // drag sends nothing more.
    if (!enter.isAccepted())
        return;
    QDropEvent dropped(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &dropped);
    // Any work the drop handler posted runs now, before the caller inspects the sheet.
    QCoreApplication::processEvents();
}

}  // namespace

// Test slots that QTest runs in declaration order. init and cleanup bracket each slot, and each
// slot ending in _data feeds rows to the slot with the same stem.
class StartTest : public QObject {
    Q_OBJECT

    std::unique_ptr<tabulo::testing::CurrentTemporaryDirectory> m_directory;

private slots:
    void init()
    {
        // A new directory object per test, checked to be the current directory before the test
        // body runs.
        m_directory = std::make_unique<tabulo::testing::CurrentTemporaryDirectory>();
        QVERIFY(m_directory->isCurrent());
    }
    void cleanup() { m_directory.reset(); }

    // The window's icon comes with the program in every size a title bar or
    // a task bar shows. The 22 and
    // 24 px pictures are drawn on their own pixel grids: the inner lines are
    // one whole pixel of ink between two of paper, not a blur over two.
    void theProgramIconComesInEverySizeAndStaysSharp()
    {
        const QIcon icon = tabulo::ProgramIcon();
        QList<int> sizes;
        for (const QSize size : icon.availableSizes())
            sizes.append(size.width());
        // Widths are sorted so the check does not depend on the order in which the icon lists its
        // pictures.
        std::sort(sizes.begin(), sizes.end());
        QCOMPARE(sizes, (QList<int>{16, 22, 24, 32, 48, 64}));
        // x of the vertical inner line and a y inside the table's body.
        for (const auto& [size, line, y] : {std::tuple{22, 10, 14}, std::tuple{24, 11, 15}}) {
            // pixmap with an exact size picks that picture; the size check confirms it was not
            // scaled from another.
            const QImage picture = icon.pixmap(size, size).toImage();
            QCOMPARE(picture.size(), QSize(size, size));
            const QColor ink = picture.pixelColor(line, y);
            // The exact colour name: a line smeared over two pixels would mix paper into the ink
            // and give another name.
            QCOMPARE(ink.name(), QStringLiteral("#1c2a48"));
            // Paper on both sides of the line pixel shows the line is exactly one pixel wide at
            // that size.
            QCOMPARE(picture.pixelColor(line - 1, y).name(), QStringLiteral("#fdfbf3"));
            QCOMPARE(picture.pixelColor(line + 1, y).name(), QStringLiteral("#fdfbf3"));
        }
    }

    void commandLine_data()
    {
        QTest::addColumn<std::vector<Argument>>("arguments");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<bool>("error");
        using A = std::vector<Argument>;
        // Columns: the words, then the expected path and flags; error is true when the parser
        // leaves a non-empty error text.
        QTest::newRow("nothing") << A{} << QString() << false << false << false << false;
        QTest::newRow("a directory") << A{{"/srv/work", true}} << "/srv/work" << false << false << false << false;
        // Blanks need no quotes: the words are one path, as they always were.
        QTest::newRow("words") << A{{"/srv/my", false}, {"work", false}} << "/srv/my work" << false << false << false
                               << false;
        QTest::newRow("help") << A{{"--help", false}} << QString() << true << false << false << false;
        QTest::newRow("-h") << A{{"-h", false}} << QString() << true << false << false << false;
        QTest::newRow("version") << A{{"--version", false}} << QString() << false << true << false << false;
        QTest::newRow("-v") << A{{"-v", false}} << QString() << false << true << false << false;
        // An option and a file together: the option is taken and the word marked true still
        // becomes the path.
        QTest::newRow("reset and a file")
            << A{{"--reset-settings", false}, {"a.txt", true}} << "a.txt" << false << false << true << false;
        // Not -r -e -v...: no version for an option Qt did not take.
        QTest::newRow("-reverse unknown") << A{{"-reverse", false}} << QString() << false << false << false << true;
        // The true second member makes a dash-led word a path, so the same -reverse that is an
        // error above opens as a file name here.
        QTest::newRow("-reverse a file") << A{{"-reverse", true}} << "-reverse" << false << false << false << false;
        // After -- every word is part of the path, even one spelled like an option.
        QTest::newRow("after --") << A{{"--", false}, {"--help", false}} << "--help" << false << false << false
                                  << false;
        // An unknown option gives an error and no path.
        QTest::newRow("unknown") << A{{"--frobnicate", false}} << QString() << false << false << false << true;
    }

    void commandLine()
    {
        QFETCH(std::vector<Argument>, arguments);
        QFETCH(QString, path);
        const CommandLine line = tabulo::ParseCommandLine(arguments);
        QCOMPARE(QString::fromStdString(line.path), path);
        QTEST(line.help, "help");
        QTEST(line.version, "version");
        QTEST(line.resetSettings, "reset");
        // Only whether an error exists is checked here; its wording is checked in
        // helpAndErrorsSpeakOneLanguage.
        QTEST(!line.error.isEmpty(), "error");
    }

    void theTerminalLanguageFollowsTheMessagesLocale_data()
    {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("japanese");
        QTest::newRow("LANG ja") << QString() << QString() << "ja_JP.UTF-8" << true;
        QTest::newRow("LANG en") << QString() << QString() << "en_US.UTF-8" << false;
        QTest::newRow("nothing set") << QString() << QString() << QString() << false;
        // C in LC_ALL wins over a Japanese LANG, so the language is English.
        QTest::newRow("C") << "C.UTF-8" << QString() << "ja_JP.UTF-8" << false;
        QTest::newRow("LC_MESSAGES over LANG") << QString() << "ja_JP.UTF-8"
                                               << "de_DE.UTF-8" << true;
        QTest::newRow("LC_ALL over both") << "en_GB.UTF-8"
                                          << "ja_JP.UTF-8"
                                          << "ja_JP.UTF-8" << false;
    }

    void theTerminalLanguageFollowsTheMessagesLocale()
    {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        // An empty column means the variable is unset: the lookup below returns nullptr for it, as
        // getenv does for a missing name.
        const std::map<std::string, std::string> environment{
            {"LC_ALL", lcAll.toStdString()}, {"LC_MESSAGES", lcMessages.toStdString()}, {"LANG", lang.toStdString()}};
        // TerminalLanguageOf asks a lookup function for each variable, so the rows never touch the
        // real process environment.
        const TerminalLanguage language = tabulo::TerminalLanguageOf([&](const char* name) -> const char* {
            const auto it = environment.find(name);
            return it == environment.end() || it->second.empty() ? nullptr : it->second.c_str();
        });
        QFETCH(bool, japanese);
        QCOMPARE(language == TerminalLanguage::Japanese, japanese);
    }

    // Help and errors in one language each, naming the program as `tabulo`.
    void helpAndErrorsSpeakOneLanguage_data()
    {
        QTest::addColumn<bool>("japanese");
        QTest::newRow("Japanese") << true;
        QTest::newRow("English") << false;
    }

    void helpAndErrorsSpeakOneLanguage()
    {
        QFETCH(bool, japanese);
        const TerminalLanguage language = japanese ? TerminalLanguage::Japanese : TerminalLanguage::English;
        // Every UTF-16 unit must be below 0x80 for the text to count as ASCII.
        const auto isAscii = [](const QString& text) {
            return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        };
        const QString help = tabulo::CommandLineHelp(language);
        QVERIFY(help.startsWith(japanese ? QStringLiteral("使い方: tabulo ") : QStringLiteral("Usage: tabulo ")));
        for (const char* option : {"--help", "--version", "--reset-settings"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        // Comparing with !japanese checks both ways: the English help is pure ASCII, and the
        // Japanese help has at least one non-ASCII character.
        QCOMPARE(isAscii(help), !japanese);
        if (japanese)
            QVERIFY(!help.contains(QStringLiteral("Usage")) && !help.contains(QStringLiteral("Options")));

        // unknown is true for words the parser does not know. --help=3 is a known option given a
        // value, so only its message must say the option takes no value.
        for (const auto& [word, unknown] : {std::pair{"--bogus", true}, {"-reverse", true}, {"--help=3", false}}) {
            // false marks the word as an option rather than a path, and the language chooses the
            // error's wording.
            const CommandLine line = tabulo::ParseCommandLine({{word, false}}, language);
            QVERIFY2(line.error.contains(QLatin1String(word)), qPrintable(line.error));
            // CommandLineErrorText wraps the parser's error with the program prefix and a pointer
            // to the help.
            const QString text = tabulo::CommandLineErrorText(line.error, language);
            QVERIFY2(text.startsWith(QStringLiteral("tabulo: ")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("tabulo --help")), qPrintable(text));
            QCOMPARE(isAscii(text), !japanese);
            const QString noValue = japanese ? QStringLiteral("値を取りません") : QStringLiteral("takes no value");
            QCOMPARE(!text.contains(noValue), unknown);
        }
    }

    void aPathKeepsItsBytes()
    {
        // Bytes that are not UTF-8 must reach line.path unchanged, so the path cannot pass through
        // a conversion to text on its way.
        const CommandLine line = tabulo::ParseCommandLine({{"/srv/\x90\x7D\x96\xCA", true}});
        QCOMPARE(line.path, std::string("/srv/\x90\x7D\x96\xCA"));
    }

    void settingsAreReadBackFromTheFile()
    {
        const QString path = QDir::current().filePath(QStringLiteral("tabulo.conf"));
        {
            // The writer lives in its own scope so its destructor syncs the file before the reader
            // below opens it.
            QSettings file(path, QSettings::IniFormat);
            tabulo::StoreSettings(file, everythingChanged());
            tabulo::StoreWindowGeometry(file, QByteArray("\x01\x02geometry"));
        }
        QSettings file(path, QSettings::IniFormat);
        // The non-UTF-8 chooser directory and the Japanese file name must both survive the INI
        // round trip.
        QVERIFY(tabulo::LoadSettings(file) == everythingChanged());
        QCOMPARE(tabulo::LoadWindowGeometry(file), QByteArray("\x01\x02geometry"));
    }

    void aDamagedFileGivesTheStartValues_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The explicit length of 14 is needed because the bytes start with NUL, which would end a
        // C string at once.
        QTest::newRow("binary") << QByteArray("\x00\xFF\xFE[\x01=\n\x89PNG\r\n\x1A\n", 14);
        // Values the loader does not accept, and a group it cannot read, must fall back together
        // with everything else.
        QTest::newRow("wrong values") << QByteArray("[drawing]\nlineKind=7\ndrawMode=frame\n[view]\nreduced=maybe\n");
        QTest::newRow("broken groups") << QByteArray("[drawing\nlineKind\n=\n[[view]]]\n");
        QTest::newRow("empty") << QByteArray();
    }

    void aDamagedFileGivesTheStartValues()
    {
        QFETCH(QByteArray, content);
        const QString path = QDir::current().filePath(QStringLiteral("tabulo.conf"));
        writeFile(path, content);
        QSettings file(path, QSettings::IniFormat);
        // Whatever the content, the result is exactly the start values, not a mix of parsed and
        // default fields.
        QVERIFY(tabulo::LoadSettings(file) == RememberedSettings{});
    }

    void anUnreadableFileGivesTheStartValues()
    {
        // A directory where the file should be cannot be read as one.
        QVERIFY(QDir::current().mkdir(QStringLiteral("tabulo.conf")));
        QSettings file(QDir::current().filePath(QStringLiteral("tabulo.conf")), QSettings::IniFormat);
        QVERIFY(tabulo::LoadSettings(file) == RememberedSettings{});
        // The window geometry also comes back empty when nothing can be read.
        QVERIFY(tabulo::LoadWindowGeometry(file).isEmpty());
    }

    // What stands where the settings file belongs decides whether it is
    // read; whatever it is, the start takes no longer than a moment.
    void onlyARegularSettingsFileIsRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::newRow("missing") << "missing" << true;
        QTest::newRow("a settings file") << "file" << true;
        QTest::newRow("a link to a settings file") << "link" << true;
        QTest::newRow("a FIFO") << "fifo" << false;
        QTest::newRow("a directory") << "directory" << false;
        QTest::newRow("a file of two megabytes") << "huge" << false;
    }

    void onlyARegularSettingsFileIsRead()
    {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        const QString path = QDir::current().filePath(QStringLiteral("tabulo.conf"));
        // encodeName gives the local 8-bit bytes that the POSIX calls below take.
        const QByteArray bytes = QFile::encodeName(path);
        // kept.conf holds a full settings file; the file and link rows copy or link to it, so
        // those rows expect everythingChanged back.
        const QString kept = QDir::current().filePath(QStringLiteral("kept.conf"));
        {
            QSettings file(kept, QSettings::IniFormat);
            tabulo::StoreSettings(file, everythingChanged());
        }
        if (kind == "file")
            QVERIFY(QFile::copy(kept, path));
        else if (kind == "link")
            QVERIFY(QFile::link(kept, path));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(bytes.constData(), 0600), 0);
        else if (kind == "directory")
            QVERIFY(QDir::current().mkdir(QStringLiteral("tabulo.conf")));
        else if (kind == "huge")
            writeFile(path, QByteArray(2 << 20, 'x'));

        // The open runs on another thread so that a read blocked on a FIFO cannot hang the test.
        // The lambda captures path by reference, which is why every branch below waits on the
        // future before returning.
        auto opening = std::async(std::launch::async, [&path] {
            std::unique_ptr<QSettings> file = tabulo::OpenSettingsFile(path);
            // A null pointer from OpenSettingsFile means the place was refused and becomes
            // nullopt; the missing row expects a QSettings anyway, loading start values.
            return file ? std::optional<RememberedSettings>(tabulo::LoadSettings(*file)) : std::nullopt;
        });
        // Ten seconds stands for "a moment"; a blocked open is reported as a failure rather than
        // hanging.
        if (opening.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            // A reader blocked on the FIFO goes on once a writer comes and
            // goes, so the test can end.
            const int writer = ::open(bytes.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            // The thread still refers to path on this stack, so it must finish before QFAIL
            // returns from the slot.
            opening.wait();
            QFAIL("opening the settings file blocked");
        }
        const std::optional<RememberedSettings> loaded = opening.get();
        QCOMPARE(loaded.has_value(), read);
        if (loaded)
            QVERIFY(*loaded == (kind == "missing" ? RememberedSettings{} : everythingChanged()));

        // Nothing but a settings file is ever put in the place of another.
        struct stat st {};
        // Only the FIFO row is checked: after the attempt, the same path must still be a FIFO.
        if (kind == "fifo") {
            QCOMPARE(::stat(bytes.constData(), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
        }
    }

    // The remembered settings show on the controls as if chosen there.
    void appliedSettingsShowOnTheControls()
    {
        WindowFixture f;
        // ApplySettings changes only the state; the checks come after refresh has carried it onto
        // the controls.
        tabulo::ApplySettings(f.window.state(), everythingChanged());
        f.window.refresh();
        QVERIFY(f.window.control<QRadioButton>(QStringLiteral("Option3(1)"))->isChecked());
        QVERIFY(f.window.action(QStringLiteral("mnLSelect(1)"))->isChecked());
        QVERIFY(f.window.control<QRadioButton>(QStringLiteral("Option2(1)"))->isChecked());
        QVERIFY(!f.window.action(QStringLiteral("mnMouse"))->isChecked());
        QVERIFY(f.window.control<QPushButton>(QStringLiteral("Command1"))->isEnabled());
        QCOMPARE(f.window.control<QPushButton>(QStringLiteral("Command5"))->text(), QStringLiteral("拡大"));
        QVERIFY(f.window.action(QStringLiteral("mnGridLine"))->isChecked());
        QVERIFY(f.window.action(QStringLiteral("mnJoinLines"))->isChecked());
        QVERIFY(f.window.action(QStringLiteral("mnDeepUndo"))->isChecked());
        QVERIFY(f.window.state().drawing.VerticalWriting);
        // Nothing to undo: applying the settings made no step.
        QVERIFY(!f.window.action(QStringLiteral("mnUndo"))->isEnabled());
        QVERIFY(f.window.state().file.LastFileName == U"見積.txt");
        QCOMPARE(f.window.state().file.SaveEncoding, tabulo::SaveEncoding::Utf8Bom);
        QCOMPARE(f.window.state().file.OpenEncoding, tabulo::OpenEncoding::Utf8);

        // The picture's and the page's options come up as last chosen.
        f.window.state().worksheet.setText(1, 1, std::u32string(U"┼"));
        // The dialog is found as a child right after trigger, and is closed with reject, the
        // cancel path.
        f.window.action(QStringLiteral("mnSaveImage"))->trigger();
        auto* image = f.window.findChild<QDialog*>(QStringLiteral("formImageOptions"));
        QVERIFY(image);
        QVERIFY(image->findChild<QRadioButton*>(QStringLiteral("optFactor(3)"))->isChecked());
        QVERIFY(image->findChild<QRadioButton*>(QStringLiteral("optTransparent"))->isChecked());
        image->reject();
        f.window.action(QStringLiteral("mnPrint"))->trigger();
        auto* page = f.window.findChild<QDialog*>(QStringLiteral("formPageOptions"));
        QVERIFY(page);
        QVERIFY(page->findChild<QRadioButton*>(QStringLiteral("optActual"))->isChecked());
        QVERIFY(page->findChild<QCheckBox*>(QStringLiteral("chkHeaderFooter"))->isChecked());
        page->reject();
    }

    void theStartValuesChangeNothing()
    {
        // One window stays untouched while the other gets the start values; RememberSettings reads
        // each state back as settings for comparison.
        WindowFixture plain;
        WindowFixture applied;
        tabulo::ApplySettings(applied.window.state(), RememberedSettings{});
        QVERIFY(tabulo::RememberSettings(applied.window.state(), "") ==
                tabulo::RememberSettings(plain.window.state(), ""));
        // Row 1's height is compared directly as well.
        QCOMPARE(applied.window.state().worksheet.rowHeight(1), plain.window.state().worksheet.rowHeight(1));
    }

    // A file named on the command line or dropped on the window opens as
    // the chooser opens it, and the chooser then stands in its folder.
    void aNamedFileOpensAndItsFolderBecomesCurrent()
    {
        QVERIFY(QDir::current().mkdir(QStringLiteral("work")));
        const QString folder = QDir::current().absoluteFilePath(QStringLiteral("work"));
        writeFile(folder + QStringLiteral("/見積.txt"), "見積書\r\n品名と数量を書きます。\r\n");
        // Moving the current directory away makes the later check prove that opening the file
        // moved it into the folder.
        QDir::setCurrent(QDir::tempPath());
        WindowFixture f;
        QVERIFY(f.showActive());
        // The path is passed as encoded bytes in a std::string, the same form the command line
        // gives.
        f.window.openNamedFile(QFile::encodeName(folder + QStringLiteral("/見積.txt")).toStdString());
        QCOMPARE(tabulo::toQString(f.window.state().worksheet.text(1, 1)), QStringLiteral("見"));
        QCOMPARE(f.window.windowTitle(), QStringLiteral("見積.txt - Tabulo"));
        QCOMPARE(QDir::current().absolutePath(), folder);
        // A fresh window has no unsaved work, so opening asks nothing and shows no message.
        QVERIFY(f.messages.shown.empty());
    }

    void aDroppedFileOpensAfterTheQuestionAboutUnsavedWork_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("firstCell");
        // Discard lets the dropped file's cd in; Cancel keeps the ab already in the sheet.
        QTest::newRow("破棄") << Answer::Discard << QStringLiteral("cd");
        QTest::newRow("キャンセル") << Answer::Cancel << QStringLiteral("ab");
    }

    void aDroppedFileOpensAfterTheQuestionAboutUnsavedWork()
    {
        QFETCH(Answer, answer);
        QFETCH(QString, firstCell);
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("dropped.txt"));
        writeFile(path, "cd\r\n");
        WindowFixture f;
        QVERIFY(f.showActive());
        QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
        // As the Cancel row shows, this click brings the clipboard's ab into cell 1,1 and leaves
        // work unsaved, so the drop has to ask first.
        QTest::mouseClick(f.window.control<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
        // The answer is queued before the drop; the fixture hands it to the question that the drop
        // raises.
        f.messages.answers = {answer};
        drop(f.window, {QUrl::fromLocalFile(path)});
        // Exactly one question is asked, with save, discard and cancel.
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        QCOMPARE(f.messages.shown[0].buttons, tabulo::Buttons::SaveDiscardCancel);
        QCOMPARE(tabulo::toQString(f.window.state().worksheet.text(1, 1)), firstCell);
    }

    // 最近使ったﾌｧｲﾙ lists the files opened and saved, newest first, and an
    // entry chosen from the keyboard (Alt+F, R, its number) opens its file
    // after the question about unsaved work.
    void recentFilesListWhatWasOpenedAndSavedAndOpenAgain()
    {
        const QString a = QDir::current().absoluteFilePath(QStringLiteral("a.txt"));
        const QString b = QDir::current().absoluteFilePath(QStringLiteral("b.txt"));
        writeFile(a, "ab\r\n");
        writeFile(b, "cd\r\n");
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.openNamedFile(QFile::encodeName(a).toStdString());
        f.window.openNamedFile(QFile::encodeName(b).toStdString());
        // b.txt is saved as well as opened; the expected list shows it once, at the top.
        f.window.action(QStringLiteral("mnOverwrite"))->trigger();
        // Newest first, with & mnemonics, then a separator and the entry that empties the list.
        QCOMPARE(recentEntries(f), (QStringList{"&1 b.txt", "&2 a.txt", QString(), "一覧を消去"}));
        closeMenus();

        QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
        QTest::mouseClick(f.window.control<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
        f.messages.answers = {Answer::Discard};
        recentEntries(f);
        // 2 picks the second entry, a.txt, through its mnemonic.
        QTest::keyClick(f.window.menu(QStringLiteral("mnRecent")), Qt::Key_2);
        // QTRY_COMPARE waits because the file may open only after the menu closes and the event
        // loop runs.
        QTRY_COMPARE(tabulo::toQString(f.window.state().worksheet.text(1, 1)), QStringLiteral("ab"));
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        QCOMPARE(f.messages.shown[0].buttons, tabulo::Buttons::SaveDiscardCancel);
        QCOMPARE(f.window.windowTitle(), QStringLiteral("a.txt - Tabulo"));
        // Reopening a.txt moves it to the top and pushes b.txt down.
        QCOMPARE(recentEntries(f), (QStringList{"&1 a.txt", "&2 b.txt", QString(), "一覧を消去"}));
        closeMenus();
    }

    // A file that has gone is greyed; chosen all the same (it went while
    // the menu was open), it is taken off with a message. 一覧を消去 empties
    // the list.
    void aRecentFileThatHasGoneIsGreyedAndTakenOff()
    {
        const QString kept = QDir::current().absoluteFilePath(QStringLiteral("kept.txt"));
        writeFile(kept, "ab\r\n");
        const std::string gone =
            QFile::encodeName(QDir::current().absoluteFilePath(QStringLiteral("gone.txt"))).toStdString();
        WindowFixture f;
        QVERIFY(f.showActive());
        // The list is set directly; gone.txt is never written, so it does not exist.
        f.window.state().file.RecentFiles = {gone, QFile::encodeName(kept).toStdString()};
        QCOMPARE(recentEntries(f), (QStringList{"&1 gone.txt", "&2 kept.txt", QString(), "一覧を消去"}));
        QMenu* recent = f.window.menu(QStringLiteral("mnRecent"));
        QVERIFY(!recent->actions().at(0)->isEnabled());
        QVERIFY(recent->actions().at(1)->isEnabled());
        closeMenus();

        // Called directly, because a greyed action cannot be triggered; this is the case of a file
        // that vanishes while the menu is open.
        f.window.openRecentFile(gone);
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        QVERIFY(f.messages.shown[0].text.starts_with(U"gone.txt が見つかりません。"));
        // Only the missing entry is taken off; kept.txt stays.
        QCOMPARE(f.window.state().file.RecentFiles, std::vector<std::string>{QFile::encodeName(kept).toStdString()});
        QVERIFY(f.window.state().worksheet.text(1, 1).empty());

        recentEntries(f);
        // The last action is 一覧を消去.
        recent->actions().constLast()->trigger();
        QVERIFY(f.window.state().file.RecentFiles.empty());
        closeMenus();
        // After clearing, only the separator and the clearing entry remain, and the clearing entry
        // is greyed.
        QCOMPARE(recentEntries(f), (QStringList{QString(), "一覧を消去"}));
        QVERIFY(!recent->actions().constLast()->isEnabled());
        closeMenus();
    }

    void dropsOtherThanAFileAreRefused()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // A web URL and a local directory: neither one opens, and no message appears.
        drop(f.window, {QUrl(QStringLiteral("https://example.com/a.txt")), QUrl::fromLocalFile(QDir::currentPath())});
        QVERIFY(f.window.state().worksheet.text(1, 1).empty());
        QVERIFY(f.messages.shown.empty());
    }
};

// QTEST_MAIN creates the application and runs the slots; the moc include supplies the Q_OBJECT
// code for a class declared in a .cpp file.
QTEST_MAIN(StartTest)
#include "start_test.moc"
