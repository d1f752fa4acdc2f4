/*
 * Exercises the main window's file chooser and clipboard exchange through Qt Test, each case in a
 * fresh temporary current directory that init fills and cleanup removes. Helpers at the top write
 * files, collect list texts, and send clicks and a four-event double-click. A second group goes
 * through POSIX calls to list, read, create and remove files by the raw bytes of their names, so
 * names that Qt would decode can be checked as they are stored. Cases open the chooser through the
 * mnFile actions, find its widgets by object name and act on them, then wait for the chooser to be
 * deleted before checking the worksheet, the recorded messages, the file state and the files on
 * disk.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/translations.h"
#include "app/dialogs/file_chooser_window.h"
#include "app/grid/cell_grid_widget.h"
#include "app/grid/qt_platform.h"
#include "current_directory.h"
#include "session/remembered_settings.h"
#include "window_fixture.h"
#include "worksheet/messages.h"

using tabulo::testing::WindowFixture;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The QFile destructor closes the file at the end of the function, so the bytes are on disk
    // before the caller goes on to open the chooser.
    QFile file(path);
    // A failed QVERIFY here returns only from this helper; the failure is still recorded against
    // the running test, but the caller's next lines still run.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList texts(const QListWidget* list)
{
    // Item texts in row order, row 0 first; an empty list gives an empty QStringList, which the
    // save test relies on.
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

QString qs(std::u32string_view text)
{
    // Turns worksheet and message texts, held as UTF-32, into QString so QCOMPARE can compare them
    // with QString literals.
    return tabulo::toQString(text);
}

// The chooser of the window, if one is open.
tabulo::FileChooserWindow* chooserOf(tabulo::MainWindow& window)
{
    // findChild searches recursively by object name, so this returns null as soon as the chooser
    // has been deleted, which is what chooserGone waits for.
    return window.findChild<tabulo::FileChooserWindow*>(QStringLiteral("formFile"));
}

void clickItem(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    // The click needs exactly one exact match; with none or several, the failed QCOMPARE returns
    // from the helper before any click is sent.
    QCOMPARE(found.size(), 1);
    // Scrolling first keeps the item's rectangle inside the viewport, so the centre point below
    // lands on the item rather than outside the visible area.
    list->scrollToItem(found[0]);
    // The click goes to the viewport, not the list itself, because the viewport is the widget that
    // receives an item view's mouse events.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
}

// What a widget gets from a real double-click: press, release, the
// double-click event in place of the second press, release (QTest's
// mouseDClick on a widget sends the double-click event alone). The
// chooser may close at the double-click; the last release then has no
// receiver.
void doubleClick(QWidget* widget, QPoint at)
{
    // Both positions are worked out before any event is sent, because mapToGlobal cannot be called
    // on the widget once the chooser has closed and deleted it.
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    // The QPointer becomes null when the widget is destroyed; send checks it before each event, so
    // events that come after a close are dropped rather than sent to a deleted object.
    const QPointer<QWidget> target(widget);
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        if (target.isNull())
            return;
        QMouseEvent event(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    // Each release reports NoButton, because the buttons argument is the state after the event and
    // no button is then held.
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
}

// Names in a directory as the system's bytes: Qt's own listing would decode
// them.
QList<QByteArray> namesIn(const std::string& directory)
{
    QList<QByteArray> names;
    // An unreadable or missing directory gives an empty list; the names come in readdir order,
    // without sorting.
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (QByteArray name = entry->d_name; name != "." && name != "..")
                names.push_back(name);
        ::closedir(dir);
    }
    return names;
}

QByteArray readAll(const std::string& path)
{
    QByteArray bytes;
    // A file that cannot be opened gives an empty array, the same result as an empty file.
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return bytes;
    char buffer[4096];
    // The loop stops at end of file (read returns 0) or at an error (read returns -1), keeping
    // whatever was read before that.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<qsizetype>(n));
    ::close(fd);
    return bytes;
}

std::string realPath(const std::string& path)
{
    char resolved[PATH_MAX];
    // An empty string stands for a path that could not be resolved; otherwise the result has every
    // symbolic link and relative step removed, so two spellings of one directory compare equal.
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// A directory and a file made with the raw bytes of their names, removed the
// same way (Qt's removal would not find them by a decoded name).
struct RawNamedFile {
    // directory is declared before file, so it is initialized first; file's initializer then reads
    // the already-moved directory member rather than the moved-from parameter.
    std::string directory, file;
    RawNamedFile(std::string dir, std::string name, const std::string& content)
        : directory(std::move(dir)), file(directory + "/" + std::move(name))
    {
        // When mkdir fails, for example because the directory already exists, no file is created.
        if (::mkdir(directory.c_str(), 0755) != 0)
            return;
        // O_EXCL makes the open fail if the file already exists, and then nothing is written.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            // The byte count is not checked; [[maybe_unused]] only keeps the ignored result from
            // raising a warning.
            [[maybe_unused]] const ssize_t written = ::write(fd, content.data(), content.size());
            ::close(fd);
        }
    }
    ~RawNamedFile()
    {
        // Every entry is removed through its raw name, the one form in which unlink can find it,
        // before rmdir removes the emptied directory.
        for (const QByteArray& name : namesIn(directory))
            ::unlink((directory + "/" + name.toStdString()).c_str());
        ::rmdir(directory.c_str());
    }
};

// Closing deletes the chooser later; let that happen.
bool chooserGone(tabulo::MainWindow& window)
{
    // qWaitFor keeps processing events, including deferred deletions, so the deleteLater that
    // follows a close can run; it returns false if the chooser is still there after 2000 ms.
    return QTest::qWaitFor([&] { return chooserOf(window) == nullptr; }, 2000);
}

}  // namespace

// m_directory owns the temporary directory that is current while a case runs; init replaces it and
// cleanup destroys it.
class ExchangeChooserTest : public QObject {
    Q_OBJECT

    std::unique_ptr<tabulo::testing::CurrentTemporaryDirectory> m_directory;

private slots:
    // The captions compared below, such as the titles and the Cancel button text, come from these
    // translations, which are installed once for every case.
    void initTestCase() { QVERIFY(tabulo::InstallJapaneseTranslations(*qApp)); }

    // Each case browses a fresh directory: a.txt, B.TXT, notes.dat and a subdirectory.
    void init()
    {
        m_directory = std::make_unique<tabulo::testing::CurrentTemporaryDirectory>();
        // Every relative path used by the chooser and by QDir::current() below resolves against
        // this directory, so the case is meaningless unless it really is current.
        QVERIFY(m_directory->isCurrent());
        QDir dir(m_directory->path());
        writeFile(dir.filePath(QStringLiteral("a.txt")), "abcd\r\n");
        // B.TXT matches the *.txt pattern and is listed, which shows that matching ignores case;
        // notes.dat never appears in File1.
        writeFile(dir.filePath(QStringLiteral("B.TXT")), "");
        writeFile(dir.filePath(QStringLiteral("notes.dat")), "");
        // sub is the only subdirectory, which makes it the last entry of Dir1 in the cases below.
        QVERIFY(dir.mkdir(QStringLiteral("sub")));
    }

    void cleanup() { m_directory.reset(); }

    void firstOpeningShowsTheTextFilesOfTheCurrentDirectory()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // mnFile(0) opens the chooser in open mode; mnFile(1) opens it in save mode.
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        auto* chooser = chooserOf(f.window);
        QVERIFY(chooser != nullptr);
        QVERIFY(chooser->isVisible());
        // Not modal: the main window keeps taking input while the chooser is shown, which later
        // cases rely on when they change the sheet with the chooser open.
        QVERIFY(!chooser->isModal());
        QCOMPARE(chooser->windowTitle(), QStringLiteral("ﾌｧｲﾙを開く"));
        QCOMPARE(chooser->findChild<QLineEdit*>(QStringLiteral("Text4"))->text(), QStringLiteral("*.txt"));
        // B.TXT comes before a.txt because 'B' (0x42) sorts below 'a' (0x61) by byte value.
        QCOMPARE(texts(chooser->findChild<QListWidget*>(QStringLiteral("File1"))),
                 (QStringList{QStringLiteral("B.TXT"), QStringLiteral("a.txt")}));
        // Dir1 entries may carry leading padding, so they are trimmed before comparing.
        QVERIFY(texts(chooser->findChild<QListWidget*>(QStringLiteral("Dir1"))).last().trimmed() ==
                QStringLiteral("sub"));
        QCOMPARE(chooser->findChild<QComboBox*>(QStringLiteral("Drive1"))->currentText(), QStringLiteral("/"));
        QCOMPARE(chooser->findChild<QPushButton*>(QStringLiteral("Command1(0)"))->text(), QStringLiteral("OK"));
        QCOMPARE(chooser->findChild<QPushButton*>(QStringLiteral("Command1(1)"))->text(), QStringLiteral("ｷｬﾝｾﾙ"));

        // The other menu item while it is open: the same chooser, now naming the save.
        f.window.action(QStringLiteral("mnFile(1)"))->trigger();
        // Triggering the second item does not create a second window; the open chooser is reused,
        // and only its title and the pending FileMode change.
        QCOMPARE(chooserOf(f.window), chooser);
        QCOMPARE(f.window.findChildren<tabulo::FileChooserWindow*>().size(), 1);
        QCOMPARE(chooser->windowTitle(), QStringLiteral("ﾌｧｲﾙに保存"));
        QCOMPARE(f.window.state().file.FileMode, tabulo::FileMode::Save);
    }

    void openingASubdirectoryListsItsFiles()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // The inner file is written before the chooser opens, so it has to be found by reading sub
        // when it is entered, not from an earlier listing.
        writeFile(QDir(m_directory->path()).filePath(QStringLiteral("sub/inner.txt")), "");
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        auto* chooser = chooserOf(f.window);
        auto* dirs = chooser->findChild<QListWidget*>(QStringLiteral("Dir1"));
        QListWidgetItem* sub = dirs->item(dirs->count() - 1);
        QCOMPARE(sub->text().trimmed(), QStringLiteral("sub"));
        dirs->setFocus();
        dirs->setCurrentItem(sub);
        // Return on the current Dir1 item enters that directory, which changes the process's
        // current directory as well as the file list.
        QTest::keyClick(dirs, Qt::Key_Return);
        QCOMPARE(texts(chooser->findChild<QListWidget*>(QStringLiteral("File1"))),
                 QStringList{QStringLiteral("inner.txt")});
        // Canonical paths are compared because the temporary directory's path may run through a
        // symbolic link.
        QCOMPARE(QDir::current().canonicalPath(), QDir(m_directory->path() + QStringLiteral("/sub")).canonicalPath());
    }

    // A directory typed into the name box and entered with OK is where the
    // lists go, as Dir1 would take them; the name box offers the pattern.
    void aTypedDirectoryIsEnteredWithOk()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        writeFile(QDir(m_directory->path()).filePath(QStringLiteral("sub/inner.txt")), "");
        f.window.action(QStringLiteral("mnFile(1)"))->trigger();
        auto* chooser = chooserOf(f.window);
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("Text4"));
        // selectAll makes the typed text replace the offered pattern instead of being appended to
        // it.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("sub/"));
        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
        QVERIFY(f.messages.shown.empty());
        QCOMPARE(chooserOf(f.window), chooser);
        QVERIFY(chooser->isVisible());
        // After entering the directory, the name box is set back to the pattern, so the next OK
        // lists files rather than naming one.
        QCOMPARE(name->text(), QStringLiteral("*.txt"));
        QCOMPARE(texts(chooser->findChild<QListWidget*>(QStringLiteral("File1"))),
                 QStringList{QStringLiteral("inner.txt")});
        QCOMPARE(texts(chooser->findChild<QListWidget*>(QStringLiteral("Dir1"))).last().trimmed(),
                 QStringLiteral("sub"));
        QCOMPARE(QDir::current().canonicalPath(), QDir(m_directory->path() + QStringLiteral("/sub")).canonicalPath());
    }

    void aSavedNameIsOfferedAtTheNextOpening()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        tabulo::Worksheet& sheet = f.window.state().worksheet;
        sheet.setText(1, 1, U"ab");
        sheet.setText(1, 2, U"┌");
        sheet.setSelection({1, 2, 1, 2});

        f.window.action(QStringLiteral("mnFile(1)"))->trigger();
        QPointer<tabulo::FileChooserWindow> chooser = chooserOf(f.window);
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("Text4"));
        name->clear();
        QTest::keyClicks(name, QStringLiteral("out.txt"));
        // Typing a name narrows File1 to matching files, and out.txt does not exist yet, so the
        // list is empty before the save.
        QVERIFY(texts(chooser->findChild<QListWidget*>(QStringLiteral("File1"))).isEmpty());
        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
        QVERIFY(chooserGone(f.window));
        QVERIFY(f.messages.shown.empty());
        QFile saved(QDir(m_directory->path()).filePath(QStringLiteral("out.txt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The whole file is compared byte for byte, including both CR LF line endings.
        QCOMPARE(saved.readAll(), QByteArray("ab\x84\xa1\r\n    \r\n"));

        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        chooser = chooserOf(f.window);
        name = chooser->findChild<QLineEdit*>(QStringLiteral("Text4"));
        auto* files = chooser->findChild<QListWidget*>(QStringLiteral("File1"));
        // The next opening offers the saved name, and the list is narrowed to that one name.
        QCOMPARE(name->text(), QStringLiteral("out.txt"));
        QCOMPARE(texts(files), QStringList{QStringLiteral("out.txt")});
        // Typing the pattern again brings the whole list back.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("*.txt"));
        QCOMPARE(texts(files),
                 (QStringList{QStringLiteral("B.TXT"), QStringLiteral("a.txt"), QStringLiteral("out.txt")}));
    }

    // Saving offers the encoding in a box under the file list, beside the
    // buttons; opening finds out the file's own and hides the box. What the
    // user picks there is what OK writes.
    void theEncodingBoxShowsInSaveModeOnlyAndOkWritesItsChoice()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // The preset value shows that the box's first choice comes from the file state, not from a
        // fixed default.
        f.window.state().file.SaveEncoding = tabulo::SaveEncoding::Utf8Bom;
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        QPointer<tabulo::FileChooserWindow> chooser = chooserOf(f.window);
        auto* encoding = chooser->findChild<QComboBox*>(QStringLiteral("Combo1"));
        QVERIFY(encoding != nullptr);
        // The encoding box exists in open mode too, but it is hidden there.
        QVERIFY(!encoding->isVisible());

        // Drawn while the chooser is open, and saved from it.
        tabulo::Worksheet& sheet = f.window.state().worksheet;
        sheet.setText(1, 1, U"〜");
        sheet.setText(1, 2, U"ｱ");
        sheet.setSelection({1, 1, 1, 2});
        // Switching to save mode while the chooser is open is enough to show the box.
        f.window.action(QStringLiteral("mnFile(1)"))->trigger();
        QVERIFY(encoding->isVisible());
        QStringList choices;
        for (int i = 0; i < encoding->count(); ++i)
            choices << encoding->itemText(i);
        QCOMPARE(choices,
                 (QStringList{QStringLiteral("Shift_JIS"), QStringLiteral("UTF-8"), QStringLiteral("UTF-8 (BOM)")}));
        QCOMPARE(encoding->currentText(), QStringLiteral("UTF-8 (BOM)"));
        auto* files = chooser->findChild<QListWidget*>(QStringLiteral("File1"));
        auto* ok = chooser->findChild<QPushButton*>(QStringLiteral("Command1(0)"));
        // These checks hold the layout: inside the chooser, below the file list, level with OK,
        // right-aligned with the list, and to the right of Cancel.
        QVERIFY(chooser->rect().contains(encoding->geometry()));
        QVERIFY(encoding->geometry().top() >= files->geometry().bottom());
        QCOMPARE(encoding->geometry().top(), ok->geometry().top());
        QCOMPARE(encoding->geometry().right(), files->geometry().right());
        QVERIFY(encoding->geometry().left() >
                chooser->findChild<QPushButton*>(QStringLiteral("Command1(1)"))->geometry().right());
        QVERIFY2(encoding->sizeHint().width() <= encoding->width(), "UTF-8 (BOM) shows whole");

        // Tab goes from the file list to the box and on to OK; the keys
        // choose there.
        // A dialog counts as active while its main window is: wait for the
        // dialog's own window to have the focus.
        chooser->activateWindow();
        // The activateWindow call is asynchronous, so key clicks sent before the chooser's own
        // window has the focus could go astray.
        QVERIFY(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == chooser->windowHandle(); }));
        files->setFocus();
        QTest::keyClick(files, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), encoding);
        // Up moves from UTF-8 (BOM) at index 2 to UTF-8 at index 1.
        QTest::keyClick(encoding, Qt::Key_Up);
        QCOMPARE(encoding->currentText(), QStringLiteral("UTF-8"));
        QTest::keyClick(encoding, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);

        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("Text4"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("u.txt"));
        // Typing a name keeps the choice.
        QCOMPARE(encoding->currentText(), QStringLiteral("UTF-8"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(chooserGone(f.window));
        QVERIFY(f.messages.shown.empty());
        QCOMPARE(readAll(QFile::encodeName(QDir(m_directory->path()).filePath(QStringLiteral("u.txt"))).toStdString()),
                 QByteArray("\xE3\x80\x9C\xEF\xBD\xB1 \r\n"));
        // OK also stores the choice in the file state, so it replaces the Utf8Bom value set at the
        // start.
        QCOMPARE(f.window.state().file.SaveEncoding, tabulo::SaveEncoding::Utf8);
    }

    // Opening offers its own encodings in a box of its own, 自動判別 first;
    // a choice reads the file as it says and is there at the next opening.
    void theOpenEncodingBoxReadsWithItsChoiceAndKeepsIt()
    {
        // The file is written into the current directory, which init made the temporary one,
        // before the window and chooser exist.
        writeFile(QDir::current().filePath(QStringLiteral("kanji.txt")), "\x95\x5C\r\n");  // "表" in code page 932
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        QPointer<tabulo::FileChooserWindow> chooser = chooserOf(f.window);
        auto* encoding = chooser->findChild<QComboBox*>(QStringLiteral("Combo2"));
        QVERIFY(encoding != nullptr);
        QVERIFY(encoding->isVisible());
        // In open mode only Combo2 shows; Combo1 stays hidden.
        QVERIFY(!chooser->findChild<QComboBox*>(QStringLiteral("Combo1"))->isVisible());
        QStringList choices;
        for (int i = 0; i < encoding->count(); ++i)
            choices << encoding->itemText(i);
        QCOMPARE(choices, (QStringList{QStringLiteral("自動判別"), QStringLiteral("Shift_JIS"), QStringLiteral("UTF-8"),
                                       QStringLiteral("UTF-16")}));
        QCOMPARE(encoding->currentText(), QStringLiteral("自動判別"));
        QVERIFY2(encoding->sizeHint().width() <= encoding->width(), "自動判別 shows whole");

        chooser->activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == chooser->windowHandle(); }));
        auto* files = chooser->findChild<QListWidget*>(QStringLiteral("File1"));
        files->setFocus();
        QTest::keyClick(files, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), encoding);
        // Two Down presses move from 自動判別 at index 0 to UTF-8 at index 2.
        QTest::keyClick(encoding, Qt::Key_Down);
        QTest::keyClick(encoding, Qt::Key_Down);
        QCOMPARE(encoding->currentText(), QStringLiteral("UTF-8"));
        clickItem(files, QStringLiteral("kanji.txt"));
        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
        QVERIFY(chooserGone(f.window));

        // 0x95 is no UTF-8: a geta mark, the backslash after it, and the count.
        const tabulo::Worksheet& sheet = f.window.state().worksheet;
        QCOMPARE(qs(sheet.text(1, 1)), QStringLiteral("〓"));
        QCOMPARE(qs(sheet.text(1, 2)), QStringLiteral("\\"));
        // Exactly one message, the one about unreadable bytes; the open itself is not refused.
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        QCOMPARE(qs(f.messages.shown[0].text),
                 QStringLiteral("文字として読めないﾊﾞｲﾄが1個ありました。\r読めない箇所は「〓」で表示しています。"));
        // The open choice also sets the save encoding, so a later save writes the file back the
        // way it was read.
        QCOMPARE(f.window.state().file.SaveEncoding, tabulo::SaveEncoding::Utf8);
        // The choice is also part of the remembered settings, which is where the next opening
        // takes it from.
        QCOMPARE(tabulo::RememberSettings(f.window.state(), "").openEncoding, tabulo::OpenEncoding::Utf8);

        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        chooser = chooserOf(f.window);
        QCOMPARE(chooser->findChild<QComboBox*>(QStringLiteral("Combo2"))->currentText(), QStringLiteral("UTF-8"));
    }

    void clickingAFileFillsTheNameBoxAndOkOpensIt()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        auto* chooser = chooserOf(f.window);
        auto* files = chooser->findChild<QListWidget*>(QStringLiteral("File1"));
        // A click alone fills the name box and narrows the list to that name; nothing is opened
        // until OK.
        clickItem(files, QStringLiteral("a.txt"));
        QCOMPARE(chooser->findChild<QLineEdit*>(QStringLiteral("Text4"))->text(), QStringLiteral("a.txt"));
        QCOMPARE(texts(files), QStringList{QStringLiteral("a.txt")});

        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
        QVERIFY(chooserGone(f.window));
        const tabulo::Worksheet& sheet = f.window.state().worksheet;
        // The six bytes of a.txt end up as two cells, split after the second character.
        QCOMPARE(qs(sheet.text(1, 1)), QStringLiteral("ab"));
        QCOMPARE(qs(sheet.text(1, 2)), QStringLiteral("cd"));
        // A finished open clears the pending mode, and the load can be undone.
        QCOMPARE(f.window.state().file.FileMode, tabulo::FileMode::NothingPending);
        QVERIFY(f.window.action(QStringLiteral("mnUndo"))->isEnabled());
    }

    void doubleClickOrEnterInTheFileListOpensTheFile_data()
    {
        QTest::addColumn<QString>("name");
        // When offered is true, LastFileName is set before the chooser opens, so the list starts
        // narrowed to that single name.
        QTest::addColumn<bool>("offered");  // the name box offers it at opening, as after an earlier open
        QTest::addColumn<bool>("byDoubleClick");
        QTest::addColumn<QString>("firstCell");
        // The list: 0.txt, B.TXT, a.txt, c.txt. The first click narrows it
        // down to the name: the first name stays under the pointer, a name
        // further down moves away from it.
        QTest::newRow("double-click on the first name")
            << QStringLiteral("0.txt") << false << true << QStringLiteral("01");
        QTest::newRow("double-click on a name in the middle")
            << QStringLiteral("a.txt") << false << true << QStringLiteral("ab");
        QTest::newRow("double-click on the name offered again")
            << QStringLiteral("c.txt") << true << true << QStringLiteral("xy");
        QTest::newRow("Enter on a name in the middle")
            << QStringLiteral("a.txt") << false << false << QStringLiteral("ab");
    }
    // As a click and then OK.
    void doubleClickOrEnterInTheFileListOpensTheFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, offered);
        QFETCH(bool, byDoubleClick);
        QFETCH(QString, firstCell);
        // The name 0.txt sorts first because '0' (0x30) is below 'B' (0x42); c.txt sorts last.
        writeFile(QDir::current().filePath(QStringLiteral("0.txt")), "0123\r\n");
        writeFile(QDir::current().filePath(QStringLiteral("c.txt")), "xyzw\r\n");
        WindowFixture f;
        QVERIFY(f.showActive());
        if (offered)
            f.window.state().file.LastFileName = tabulo::fromQString(name);
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        auto* chooser = chooserOf(f.window);
        // Waiting until the chooser is the active window makes the synthesized mouse and key
        // events go to it rather than to the main window.
        QVERIFY(QTest::qWaitForWindowActive(chooser));
        auto* files = chooser->findChild<QListWidget*>(QStringLiteral("File1"));
        QCOMPARE(texts(files), offered ? QStringList{name}
                                       : (QStringList{QStringLiteral("0.txt"), QStringLiteral("B.TXT"),
                                                      QStringLiteral("a.txt"), QStringLiteral("c.txt")}));
        const QList<QListWidgetItem*> found = files->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        if (byDoubleClick) {
            // The point is taken from the list before the first press narrows it, as a user would
            // point at the full list.
            doubleClick(files->viewport(), files->visualItemRect(found[0]).center());
        } else {
            files->setFocus();
            files->setCurrentItem(found[0]);
            QTest::keyClick(files, Qt::Key_Return);
        }
        QVERIFY(chooserGone(f.window));
        QCOMPARE(qs(f.window.state().worksheet.text(1, 1)), firstCell);
        QVERIFY(f.messages.shown.empty());
        // The opened name is remembered, and it is what a later opening offers.
        QCOMPARE(qs(f.window.state().file.LastFileName), name);
    }

    // A name clicked earlier is not what a double-click on the list's empty
    // space chose.
    void aDoubleClickBelowTheNamesOpensNothing()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        QPointer<tabulo::FileChooserWindow> chooser = chooserOf(f.window);
        auto* files = chooser->findChild<QListWidget*>(QStringLiteral("File1"));
        clickItem(files, QStringLiteral("a.txt"));
        QCOMPARE(texts(files), QStringList{QStringLiteral("a.txt")});
        // Half the viewport height below the first row's centre is empty space, since the list
        // holds only one item after the click; the next line checks this.
        const QPoint below =
            files->visualItemRect(files->item(0)).center() + QPoint(0, files->viewport()->height() / 2);
        QVERIFY(files->itemAt(below) == nullptr);
        doubleClick(files->viewport(), below);
        // processEvents lets a deferred deletion happen, so a chooser that had closed would show
        // as a null pointer here.
        QCoreApplication::processEvents();
        QVERIFY(!chooser.isNull());
        QVERIFY(chooser->isVisible());
        QCOMPARE(qs(f.window.state().worksheet.text(1, 1)), QString());
    }

    void okWithThePatternInOpenModeShowsTheFileErrorAndCancelKeepsTheChooser()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        QPointer<tabulo::FileChooserWindow> chooser = chooserOf(f.window);
        // The recorded message box answers Cancel to the next question it is asked.
        f.messages.answers = {tabulo::Answer::Cancel};
        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        QCOMPARE(qs(f.messages.shown[0].text), qs(tabulo::msg::kFileError));
        QCOMPARE(qs(f.messages.shown[0].title), QStringLiteral("ｴﾗｰ"));
        // The error offers OK and Cancel; Cancel leaves the chooser open with nothing loaded.
        QCOMPARE(f.messages.shown[0].buttons, tabulo::Buttons::OkCancel);
        QCoreApplication::processEvents();
        QVERIFY(!chooser.isNull());
        QVERIFY(chooser->isVisible());
        QCOMPARE(qs(f.window.state().worksheet.text(1, 1)), QString());

        // Its own Cancel closes it and leaves the mode as it was.
        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Command1(1)")), Qt::LeftButton);
        QVERIFY(chooserGone(f.window));
        // Cancelling the chooser does not clear the pending mode the way a finished open does.
        QCOMPARE(f.window.state().file.FileMode, tabulo::FileMode::Open);
    }

    // Windows left "図面" with "表示.txt" ("┌─") in it, both named in code
    // page 932.
    void aDirectoryAndAFileNamedInCodePage932AreEnteredOpenedAndSavedOver()
    {
        // Declared before the fixture, so the window is destroyed first and the raw-named files
        // are removed only after it is gone.
        const RawNamedFile windows(QFile::encodeName(m_directory->path()).toStdString() + "/\x90\x7D\x96\xCA",
                                   "\x95\x5C\x8E\xA6.txt", "\x84\xA1\x84\x9F\r\n");
        // Checks the raw file really exists with its content before the chooser is asked to find
        // it.
        QCOMPARE(readAll(windows.file), QByteArray("\x84\xA1\x84\x9F\r\n"));
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        QPointer<tabulo::FileChooserWindow> chooser = chooserOf(f.window);
        auto* dirs = chooser->findChild<QListWidget*>(QStringLiteral("Dir1"));
        // Listed legibly, after "sub" (the list keeps the order of the bytes).
        QListWidgetItem* entered = dirs->item(dirs->count() - 1);
        QCOMPARE(entered->text().trimmed(), QStringLiteral("図面"));
        dirs->setFocus();
        dirs->setCurrentItem(entered);
        f.messages.answers = {tabulo::Answer::Cancel};  // should the drive box come
        QTest::keyClick(dirs, Qt::Key_Return);
        QVERIFY(f.messages.shown.empty());
        f.messages.answers.clear();
        QCOMPARE(texts(dirs).last().trimmed(), QStringLiteral("図面"));
        // Paths are compared as raw bytes through realpath, so no Qt decoding can make two
        // different names look equal.
        QCOMPARE(QByteArray::fromStdString(realPath(".")), QByteArray::fromStdString(realPath(windows.directory)));

        auto* files = chooser->findChild<QListWidget*>(QStringLiteral("File1"));
        // Only the raw-named file is in that directory, so the list holds that single entry.
        QCOMPARE(texts(files), QStringList{QStringLiteral("表示.txt")});
        clickItem(files, QStringLiteral("表示.txt"));
        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
        QVERIFY(chooserGone(f.window));
        QVERIFY(f.messages.shown.empty());
        tabulo::Worksheet& sheet = f.window.state().worksheet;
        QCOMPARE(qs(sheet.text(1, 1)), QStringLiteral("┌"));
        QCOMPARE(qs(sheet.text(1, 2)), QStringLiteral("─"));

        // Saving offers the same name and writes over that file, beside
        // which no other appears.
        sheet.setText(1, 1, U"表");
        // With the chooser closed, the sheet is changed before saving, so the written bytes show
        // the new first cell.
        sheet.setSelection({1, 1, 1, 2});
        f.window.action(QStringLiteral("mnFile(1)"))->trigger();
        chooser = chooserOf(f.window);
        QCOMPARE(chooser->findChild<QLineEdit*>(QStringLiteral("Text4"))->text(), QStringLiteral("表示.txt"));
        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
        QVERIFY(chooserGone(f.window));
        QVERIFY(f.messages.shown.empty());
        // The directory still holds exactly one name with its original bytes, so the save wrote
        // through the raw name rather than adding a re-encoded second file.
        QCOMPARE(namesIn(windows.directory), QList<QByteArray>{"\x95\x5C\x8E\xA6.txt"});
        QCOMPARE(readAll(windows.file), QByteArray("\x95\x5C\x84\x9F\r\n"));
    }

    void ctrlRImportsAndCtrlSExportsThroughTheShortcuts()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // Ctrl+R and Ctrl+S are sent to the grid, so it needs the focus for the shortcuts to reach
        // the window's actions.
        f.window.grid().setFocus();
        // The newline splits the text into worksheet rows, and the text within a row is split into
        // cells, as the checks below show.
        QGuiApplication::clipboard()->setText(QStringLiteral("ab┌─\nｱ"));
        QTest::keyClick(&f.window.grid(), Qt::Key_R, Qt::ControlModifier);
        const tabulo::Worksheet& sheet = f.window.state().worksheet;
        QCOMPARE(qs(sheet.text(1, 1)), QStringLiteral("ab"));
        QCOMPARE(qs(sheet.text(1, 2)), QStringLiteral("┌"));
        QCOMPARE(qs(sheet.text(1, 3)), QStringLiteral("─"));
        QCOMPARE(qs(sheet.text(2, 1)), QStringLiteral("ｱ"));

        f.window.state().worksheet.setSelection({1, 2, 1, 3});
        // Clearing first means the text compared below can only have come from Ctrl+S.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&f.window.grid(), Qt::Key_S, Qt::ControlModifier);
        // Every exported row ends with a newline, and the shorter second row is padded with
        // spaces.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ab┌─\nｱ     \n"));
    }

    void theButtonsDoTheSame()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
        // Command4 imports the clipboard just as Ctrl+R does, and Command3 exports the selection
        // just as Ctrl+S does.
        QTest::mouseClick(f.window.control<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
        QCOMPARE(qs(f.window.state().worksheet.text(1, 1)), QStringLiteral("xy"));
        f.window.state().worksheet.setSelection({1, 1, 1, 2});
        QTest::mouseClick(f.window.control<QPushButton>(QStringLiteral("Command3")), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("xy  \n"));
    }
};

// QTEST_MAIN supplies main() with an application object; the moc file included next holds the
// meta-code that Q_OBJECT needs, because the class is defined in this .cpp file.
QTEST_MAIN(ExchangeChooserTest)
#include "exchange_chooser_test.moc"
