/*
 * Checks how the main window guards unsaved changes: the question asked before quitting, closing,
 * opening a file or starting a new sheet, the caption that marks changes, overwrite questions and
 * the periodic recovery copy. Each case runs in a fresh current directory holding a.txt, and
 * changes are made by importing the clipboard's text through the Command4 button. Answers to the
 * window's questions are queued in the fixture's messages, which also record each question shown.
 * File choosers are driven through their name box and buttons; a chooser stays a child after
 * closing, so helpers look only at visible ones. The last cases show the real message box and
 * answer it by key.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include <sys/stat.h>

#include "app/desktop/translations.h"
#include "app/dialogs/file_chooser_window.h"
#include "app/grid/cell_grid_widget.h"
#include "app/grid/qt_platform.h"
#include "current_directory.h"
#include "dialog_steps.h"
#include "session/recovery_copy.h"
#include "session/recovery_store.h"
#include "window_fixture.h"
#include "worksheet/document.h"
#include "worksheet/messages.h"

using tabulo::Answer;
using tabulo::testing::answerNextBox;
using tabulo::testing::SeenBox;
using tabulo::testing::WindowFixture;

namespace {

QString qs(std::u32string_view text)
{
    // Converts the worksheet's UTF-32 text for comparison with Qt strings.
    return tabulo::toQString(text);
}

// The chooser that is open, not one that closed and waits to be deleted.
tabulo::FileChooserWindow* openChooser(tabulo::MainWindow& window)
{
    // Returns the first visible chooser, or null when none is open.
    for (auto* chooser : window.findChildren<tabulo::FileChooserWindow*>())
        if (chooser->isVisible())
            return chooser;
    return nullptr;
}

// Writes a name into the open chooser's name box and presses its OK.
void chooseAndOk(tabulo::MainWindow& window, const QString& name)
{
    tabulo::FileChooserWindow* chooser = openChooser(window);
    QVERIFY(chooser);
    auto* box = chooser->findChild<QLineEdit*>(QStringLiteral("Text4"));
    // Selects the old name so the typed name replaces it.
    box->selectAll();
    // Key by key, as a keyboard (or an input method) types; the name may
    // be Japanese, which QTest::keyClicks cannot type.
    for (const QChar ch : name)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    // OK is clicked even when the name is bad, so the case can check the error that follows.
    QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
}

void pressCancelInChooser(tabulo::MainWindow& window)
{
    tabulo::FileChooserWindow* chooser = openChooser(window);
    QVERIFY(chooser);
    QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Command1(1)")), Qt::LeftButton);
}

// A change as the user makes one: the clipboard's text imported with 取込.
void changeACell(tabulo::MainWindow& window, const QString& text = QStringLiteral("ab"))
{
    // The clipboard's text is the content imported into the sheet by the 取込 button.
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(window.control<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
}

// A shown window with one change made, as every question about unsaved
// changes starts; the question gets `answer`, and `quit` counts the
// program's requests to end.
struct ChangedWindow : WindowFixture {
    // Made when the fixture is, so it counts every quit request from the start of the case.
    QSignalSpy quit{&window, &tabulo::MainWindow::quitRequested};

    bool showChanged(Answer answer)
    {
        if (!showActive())
            return false;
        changeACell(window);
        // Queued after the change, ready for the next question the window asks.
        messages.answers = {answer};
        return true;
    }
};

}  // namespace

class UnsavedChangesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<tabulo::testing::CurrentTemporaryDirectory> m_directory;

private slots:
    void initTestCase() { QVERIFY(tabulo::InstallJapaneseTranslations(*qApp)); }

    // Each case works in a fresh current directory holding a.txt.
    void init()
    {
        // Replaces the previous case's directory, which is removed when the old object goes.
        m_directory = std::make_unique<tabulo::testing::CurrentTemporaryDirectory>();
        QVERIFY(m_directory->isCurrent());
        QFile file(QDir(m_directory->path()).filePath(QStringLiteral("a.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file holds one row whose first cell is cd.
        file.write("cd\r\n");
        file.close();
    }

    void cleanup() { m_directory.reset(); }

    void withoutChangesQuitEndsAtOnce()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        QSignalSpy quit(&f.window, &tabulo::MainWindow::quitRequested);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&f.window.grid(), Qt::Key_S, Qt::ControlModifier);  // an export changes nothing
        QTest::keyClick(&f.window.grid(), Qt::Key_Q, Qt::ControlModifier);
        // Without changes, a single quit request comes at once and nothing is asked.
        QCOMPARE(quit.count(), 1);
        QVERIFY(f.messages.shown.empty());
    }

    void quitWithChangesAsksFirst_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("ends");
        // Discard lets the program end; Cancel keeps it running.
        QTest::newRow("破棄") << Answer::Discard << true;
        QTest::newRow("キャンセル") << Answer::Cancel << false;
    }

    void quitWithChangesAsksFirst()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, ends);
        ChangedWindow f;
        QVERIFY(f.showChanged(answer));
        QTest::keyClick(&f.window.grid(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        // The recorded question separates its two lines with a carriage return.
        QCOMPARE(qs(f.messages.shown[0].text), QStringLiteral("変更が保存されていません。\r保存しますか?"));
        QCOMPARE(qs(f.messages.shown[0].title), QStringLiteral("確認"));
        QCOMPARE(f.messages.shown[0].buttons, tabulo::Buttons::SaveDiscardCancel);
        QCOMPARE(f.quit.count(), ends ? 1 : 0);
        // The change is kept whatever the answer.
        QCOMPARE(qs(f.window.state().worksheet.text(1, 1)), QStringLiteral("ab"));
        // Neither answer opens a chooser.
        QVERIFY(!openChooser(f.window));
    }

    // Reuses the quit rows, since closing from the frame must behave the same.
    void closingFromTheFrameAsksTheSame_data() { quitWithChangesAsksFirst_data(); }

    void closingFromTheFrameAsksTheSame()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, ends);
        ChangedWindow f;
        QVERIFY(f.showChanged(answer));
        // close() returns whether the window accepted the close, which here follows the answer.
        QCOMPARE(f.window.close(), ends);
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        QCOMPARE(f.messages.shown[0].buttons, tabulo::Buttons::SaveDiscardCancel);
        QCOMPARE(f.quit.count(), ends ? 1 : 0);
        QCOMPARE(f.window.isVisible(), !ends);
    }

    void saveFromTheQuestionQuitsOnlyAfterTheSaveSucceeded()
    {
        ChangedWindow f;
        QVERIFY(f.showChanged(Answer::Save));
        f.window.action(QStringLiteral("mnQuit"))->trigger();
        tabulo::FileChooserWindow* chooser = openChooser(f.window);
        QVERIFY(chooser);
        // Save opens a save chooser and the quit waits for it.
        QCOMPARE(chooser->windowTitle(), QStringLiteral("ﾌｧｲﾙに保存"));
        QCOMPARE(f.quit.count(), 0);

        // A save that fails and is given up keeps the chooser and the program.
        f.messages.answers = {Answer::Cancel};
        // A wildcard name cannot be written, so the save fails with the file error.
        chooseAndOk(f.window, QStringLiteral("*.txt"));
        QCOMPARE(qs(f.messages.shown.back().text), qs(tabulo::msg::kFileError));
        // After the failure the chooser stays open and no quit is requested.
        QVERIFY(openChooser(f.window));
        QCOMPARE(f.quit.count(), 0);

        chooseAndOk(f.window, QStringLiteral("out.txt"));
        // The quit is requested only once the file is written.
        QCOMPARE(f.quit.count(), 1);
        QFile saved(QDir(m_directory->path()).filePath(QStringLiteral("out.txt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Cells are written padded, so the file begins with the content followed by spaces.
        QVERIFY(saved.readAll().startsWith("ab  "));
    }

    void aBlockSavedOnItsOwnLeavesTheRestUnsaved()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        changeACell(f.window, QStringLiteral("abcd"));
        // Selection is first row, first column, last row, last column: row 1, columns 1 and 2.
        f.window.state().worksheet.setSelection({1, 1, 1, 2});  // row 1, columns 1 and 2
        // mnFile(1) saves the selection on its own.
        f.window.action(QStringLiteral("mnFile(1)"))->trigger();
        chooseAndOk(f.window, QStringLiteral("block.txt"));
        QVERIFY(QFile::exists(QDir(m_directory->path()).filePath(QStringLiteral("block.txt"))));
        // Saving only a block leaves the sheet marked as changed.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("*Tabulo"));

        // The question's 保存 saves the whole worksheet, whatever is selected.
        QVERIFY(QTest::qWaitFor([&] { return openChooser(f.window) == nullptr; }));
        QSignalSpy quit(&f.window, &tabulo::MainWindow::quitRequested);
        f.messages.answers = {Answer::Save};
        f.window.action(QStringLiteral("mnQuit"))->trigger();
        chooseAndOk(f.window, QStringLiteral("whole.txt"));
        QCOMPARE(quit.count(), 1);
        QFile whole(QDir(m_directory->path()).filePath(QStringLiteral("whole.txt")));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        // 79 line breaks show the whole sheet was written, not the one selected row.
        QCOMPARE(bytes.count("\r\n"), 79);
        QVERIFY(bytes.startsWith("abcd  "));
    }

    void cancellingTheSaveChooserKeepsTheProgramAndItsChanges()
    {
        ChangedWindow f;
        QVERIFY(f.showChanged(Answer::Save));
        // With Save chosen, close() returns false and waits for the chooser.
        QCOMPARE(f.window.close(), false);
        pressCancelInChooser(f.window);
        QVERIFY(QTest::qWaitFor([&] { return openChooser(f.window) == nullptr; }));
        QCOMPARE(f.quit.count(), 0);
        QVERIFY(f.window.isVisible());
        // The sheet is still marked as changed.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("*Tabulo"));

        // The next quit asks again.
        f.messages.answers = {Answer::Discard};
        f.window.action(QStringLiteral("mnQuit"))->trigger();
        // A second question is recorded, and Discard then ends the program.
        QCOMPARE(f.messages.shown.size(), std::size_t{2});
        QCOMPARE(f.quit.count(), 1);
    }

    void openingAnotherFileAsksFirst_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("opens");
        // Without changes no question is asked and the answer is never used.
        QTest::newRow("no changes") << false << Answer::Cancel << true;
        QTest::newRow("破棄") << true << Answer::Discard << true;
        QTest::newRow("キャンセル") << true << Answer::Cancel << false;
    }

    void openingAnotherFileAsksFirst()
    {
        QFETCH(bool, changed);
        QFETCH(Answer, answer);
        QFETCH(bool, opens);
        WindowFixture f;
        QVERIFY(f.showActive());
        if (changed)
            changeACell(f.window);
        f.messages.answers = {answer};
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        // A question is shown only when there are changes.
        QCOMPARE(f.messages.shown.size(), std::size_t{changed ? 1u : 0u});
        tabulo::FileChooserWindow* chooser = openChooser(f.window);
        // The open chooser appears unless the question was cancelled.
        QCOMPARE(chooser != nullptr, opens);
        if (chooser)
            QCOMPARE(chooser->windowTitle(), QStringLiteral("ﾌｧｲﾙを開く"));
        // Saving loses nothing and never asks.
        f.messages.answers = {Answer::Cancel};
        f.window.action(QStringLiteral("mnFile(1)"))->trigger();
        // Saving adds no question.
        QCOMPARE(f.messages.shown.size(), std::size_t{changed ? 1u : 0u});
        QCOMPARE(openChooser(f.window)->windowTitle(), QStringLiteral("ﾌｧｲﾙに保存"));
    }

    void changesMadeWhileTheOpenChooserWaitsStayUnsaved()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        // Opening without changes asks nothing.
        QVERIFY(f.messages.shown.empty());
        // The chooser does not block the window.
        changeACell(f.window, QStringLiteral("xy\nzw"));
        chooseAndOk(f.window, QStringLiteral("a.txt"));
        // The opened file replaces row 1's first cell, while row 2, which the file does not cover,
        // keeps its imported text.
        QCOMPARE(qs(f.window.state().worksheet.text(1, 1)), QStringLiteral("cd"));
        QCOMPARE(qs(f.window.state().worksheet.text(2, 1)), QStringLiteral("zw"));
        // The sheet no longer matches the file, so it stays marked.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("*Tabulo"));
        f.messages.answers = {Answer::Cancel};
        // quit() returns false when the question is cancelled.
        QVERIFY(!f.window.quit());
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
    }

    void saveBeforeOpeningOpensOnlyAfterTheSave()
    {
        ChangedWindow f;
        QVERIFY(f.showChanged(Answer::Save));
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        // Save before opening shows the save chooser first.
        QCOMPARE(openChooser(f.window)->windowTitle(), QStringLiteral("ﾌｧｲﾙに保存"));
        chooseAndOk(f.window, QStringLiteral("out.txt"));
        QVERIFY(QFile::exists(QDir(m_directory->path()).filePath(QStringLiteral("out.txt"))));
        // The open chooser appears only after the save has finished.
        QVERIFY(QTest::qWaitFor([&] {
            tabulo::FileChooserWindow* chooser = openChooser(f.window);
            return chooser && chooser->windowTitle() == QStringLiteral("ﾌｧｲﾙを開く");
        }));
        // Only the one unsaved-changes question was asked along the way.
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        // The caption names the saved file, not the one still to be opened.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("out.txt - Tabulo"));
    }

    void theCaptionNamesTheFileAndMarksUnsavedChanges()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // A new sheet's caption has no file name and no mark.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Tabulo"));
        changeACell(f.window);
        QCOMPARE(f.window.windowTitle(), QStringLiteral("*Tabulo"));

        f.window.action(QStringLiteral("mnFile(1)"))->trigger();
        chooseAndOk(f.window, QStringLiteral("表.txt"));
        // Saving to a file puts its name into the caption and clears the mark.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("表.txt - Tabulo"));
        changeACell(f.window, QStringLiteral("xy"));
        // A later change brings back the leading asterisk.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("*表.txt - Tabulo"));

        f.messages.answers = {Answer::Discard};
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        chooseAndOk(f.window, QStringLiteral("a.txt"));
        QCOMPARE(qs(f.window.state().worksheet.text(1, 1)), QStringLiteral("cd"));
        // Opening after discarding names the opened file, unmarked.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("a.txt - Tabulo"));
    }

    void discardingBeforeAnOpenLeavesOnlyTheFile()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // Imports two cells in row 1 and one in row 2.
        changeACell(f.window, QStringLiteral("abef\nxy"));
        f.messages.answers = {Answer::Discard};
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        chooseAndOk(f.window, QStringLiteral("a.txt"));
        const tabulo::Worksheet& ws = f.window.state().worksheet;
        // After discarding, only what the file holds remains: row 1's second cell and row 2 are
        // empty.
        QCOMPARE(qs(ws.text(1, 1)), QStringLiteral("cd"));
        QCOMPARE(qs(ws.text(1, 2)), QString());
        QCOMPARE(qs(ws.text(2, 1)), QString());
        QCOMPARE(f.window.windowTitle(), QStringLiteral("a.txt - Tabulo"));
    }

    void openingOverCellsTheFileDoesNotCoverLeavesThemUnsaved()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        changeACell(f.window, QStringLiteral("ab\nzw"));
        f.window.action(QStringLiteral("mnFile(1)"))->trigger();
        chooseAndOk(f.window, QStringLiteral("s.txt"));
        QCOMPARE(f.window.windowTitle(), QStringLiteral("s.txt - Tabulo"));
        QVERIFY(QTest::qWaitFor([&] { return openChooser(f.window) == nullptr; }));

        // Nothing unsaved, so no question: the file is laid over the sheet.
        f.window.state().worksheet.setSelection({1, 1, 1, 1});
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        chooseAndOk(f.window, QStringLiteral("a.txt"));
        // The sheet was saved, so opening asks nothing.
        QVERIFY(f.messages.shown.empty());
        QCOMPARE(qs(f.window.state().worksheet.text(1, 1)), QStringLiteral("cd"));
        // The file does not reach row 2, so the saved zw remains.
        QCOMPARE(qs(f.window.state().worksheet.text(2, 1)), QStringLiteral("zw"));
        // The sheet differs from the opened file, so the caption is marked.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("*a.txt - Tabulo"));
    }

    void ctrlNStartsANewSheetOnceUnsavedWorkIsAskedAbout_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("破棄") << Answer::Discard << true;
        QTest::newRow("キャンセル") << Answer::Cancel << false;
    }

    void ctrlNStartsANewSheetOnceUnsavedWorkIsAskedAbout()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, cleared);
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        chooseAndOk(f.window, QStringLiteral("a.txt"));
        changeACell(f.window, QStringLiteral("xy"));
        // A sheet with a file of its own and a change since it was opened.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("*a.txt - Tabulo"));

        f.messages.answers = {answer};
        // Ctrl+N asks the same three-button question as quitting.
        QTest::keyClick(&f.window.grid(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        QCOMPARE(f.messages.shown[0].buttons, tabulo::Buttons::SaveDiscardCancel);
        QCOMPARE(qs(f.window.state().worksheet.text(1, 1)), cleared ? QString() : QStringLiteral("xy"));
        // Discard clears the sheet and the caption's file name; Cancel keeps both.
        QCOMPARE(f.window.windowTitle(), cleared ? QStringLiteral("Tabulo") : QStringLiteral("*a.txt - Tabulo"));
        // The row count is 80 in either case.
        QCOMPARE(f.window.state().RowCount(), 80);
    }

    void saveBeforeANewSheetClearsOnlyAfterTheSave()
    {
        ChangedWindow f;
        QVERIFY(f.showChanged(Answer::Save));
        QTest::keyClick(&f.window.grid(), Qt::Key_N, Qt::ControlModifier);
        // The sheet is not cleared while the save chooser waits.
        QCOMPARE(qs(f.window.state().worksheet.text(1, 1)), QStringLiteral("ab"));
        chooseAndOk(f.window, QStringLiteral("before-new.txt"));
        // Clearing happens only after the save, which may finish after the click returns.
        QVERIFY(QTest::qWaitFor([&] { return f.window.state().worksheet.text(1, 1).empty(); }));
        // The new sheet drops the saved file's name from the caption.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Tabulo"));
        QFile saved(QDir(m_directory->path()).filePath(QStringLiteral("before-new.txt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith("ab  "));
    }

    void overwriteSaveWritesTheCaptionsFileWithoutAsking()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        // Without a file of its own, the sheet is saved through the chooser.
        changeACell(f.window, QStringLiteral("表"));
        // Ctrl+Shift+S saves over the sheet's own file and, without one, opens the save chooser.
        QTest::keyClick(&f.window.grid(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(openChooser(f.window));
        QCOMPARE(openChooser(f.window)->windowTitle(), QStringLiteral("ﾌｧｲﾙに保存"));
        chooseAndOk(f.window, QStringLiteral("表.txt"));
        QVERIFY(QTest::qWaitFor([&] { return openChooser(f.window) == nullptr; }));
        QCOMPARE(f.window.windowTitle(), QStringLiteral("表.txt - Tabulo"));

        changeACell(f.window, QStringLiteral("xy"));
        // Selection is first row, first column, last row, last column: one cell, which the
        // overwrite must ignore.
        f.window.state().worksheet.setSelection({1, 2, 1, 2});
        QCOMPARE(f.window.windowTitle(), QStringLiteral("*表.txt - Tabulo"));
        QTest::keyClick(&f.window.grid(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // With a file of its own, no chooser and no question come up.
        QVERIFY(!openChooser(f.window));
        QVERIFY(f.messages.shown.empty());
        // The mark is cleared after writing.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("表.txt - Tabulo"));
        QFile saved(QDir(m_directory->path()).filePath(QStringLiteral("表.txt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QCOMPARE(bytes.count("\r\n"), 79);  // the whole sheet, not the selection
        QVERIFY(bytes.startsWith("xy  "));
    }

    void undoingBackToTheSavedSheetShowsItSaved()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.action(QStringLiteral("mnDeepUndo"))->trigger();
        // The change after mnDeepUndo is what gets saved below.
        changeACell(f.window, QStringLiteral("ab"));
        f.window.action(QStringLiteral("mnFile(1)"))->trigger();
        chooseAndOk(f.window, QStringLiteral("u.txt"));
        QCOMPARE(f.window.windowTitle(), QStringLiteral("u.txt - Tabulo"));
        changeACell(f.window, QStringLiteral("xy"));
        QCOMPARE(f.window.windowTitle(), QStringLiteral("*u.txt - Tabulo"));
        // Undoing the change since the save returns the sheet to its saved state, and the mark
        // goes.
        QTest::keyClick(&f.window.grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(qs(f.window.state().worksheet.text(1, 1)), QStringLiteral("ab"));
        QCOMPARE(f.window.windowTitle(), QStringLiteral("u.txt - Tabulo"));
        QTest::keyClick(&f.window.grid(), Qt::Key_Z, Qt::ControlModifier);
        // Undoing past the saved state marks the sheet again.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("*u.txt - Tabulo"));
        QTest::keyClick(&f.window.grid(), Qt::Key_Y, Qt::ControlModifier);
        // Redoing back to the saved state clears the mark.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("u.txt - Tabulo"));
    }

    // The caption names the worksheet's file: saving over it asks nothing,
    // saving over any other existing file asks first. いいえ keeps that file
    // and leaves its name selected in the name box, to be typed over.
    void savingOverAnotherFileAsksAndTheCaptionsFileDoesNot()
    {
        // b.txt is made before the window, as a file that is not the worksheet's.
        const QString other = QDir(m_directory->path()).filePath(QStringLiteral("b.txt"));
        {
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("other\r\n");
        }
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.action(QStringLiteral("mnFile(0)"))->trigger();
        chooseAndOk(f.window, QStringLiteral("a.txt"));
        QCOMPARE(f.window.windowTitle(), QStringLiteral("a.txt - Tabulo"));
        // Waits for the open chooser to go, so the save below finds its own chooser.
        QVERIFY(QTest::qWaitFor([&] { return openChooser(f.window) == nullptr; }));
        changeACell(f.window, QStringLiteral("xy"));

        f.window.action(QStringLiteral("mnFile(1)"))->trigger();
        // No keeps the existing file.
        f.messages.answers = {Answer::No};
        chooseAndOk(f.window, QStringLiteral("b.txt"));
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        QCOMPARE(qs(f.messages.shown[0].text), QStringLiteral("b.txt は既にあります。\r上書きしますか?"));
        QCOMPARE(qs(f.messages.shown[0].title), QStringLiteral("確認"));
        // The overwrite question offers only Yes and No.
        QCOMPARE(f.messages.shown[0].buttons, tabulo::Buttons::YesNo);
        QFile kept(other);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The other file's content is unchanged.
        QCOMPARE(kept.readAll(), QByteArray("other\r\n"));
        tabulo::FileChooserWindow* chooser = openChooser(f.window);
        QVERIFY(chooser);
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("Text4"));
        // The chooser stays open with the focus in its name box and the name selected.
        QCOMPARE(chooser->focusWidget(), name);
        QCOMPARE(name->selectedText(), QStringLiteral("b.txt"));
        // The caption still names a.txt and keeps the mark.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("*a.txt - Tabulo"));

        // The caption's own file: no question.
        chooseAndOk(f.window, QStringLiteral("a.txt"));
        // Saving over the caption's own file adds no question.
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        QCOMPARE(f.window.windowTitle(), QStringLiteral("a.txt - Tabulo"));
        QFile saved(QDir(m_directory->path()).filePath(QStringLiteral("a.txt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith("xy  "));

        // はい replaces the other file, which the worksheet then belongs to.
        QVERIFY(QTest::qWaitFor([&] { return openChooser(f.window) == nullptr; }));
        f.window.action(QStringLiteral("mnFile(1)"))->trigger();
        // Yes replaces the file.
        f.messages.answers = {Answer::Yes};
        chooseAndOk(f.window, QStringLiteral("b.txt"));
        QCOMPARE(f.messages.shown.size(), std::size_t{2});
        QCOMPARE(qs(f.messages.shown[1].text), QStringLiteral("b.txt は既にあります。\r上書きしますか?"));
        // The caption moves to the replaced file.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("b.txt - Tabulo"));
        QFile replaced(other);  // a new file in the old one's place
        QVERIFY(replaced.open(QIODevice::ReadOnly));
        QVERIFY(replaced.readAll().startsWith("xy  "));
    }

    void unsavedWorkIsCopiedSoonAndTheCopyGoesWhenItIsSaved()
    {
        QTemporaryDir state;
        // The store works in a directory under a fresh temporary one.
        tabulo::RecoveryStore store(QDir(state.path()).filePath(QStringLiteral("tabulo")).toStdString());
        QVERIFY(store.usable());
        // The path the copy is written to, checked for below.
        const QString copy = QString::fromStdString(store.copyPath());
        WindowFixture f;
        QVERIFY(f.showActive());
        // A 20 ms delay before a copy is written after a change.
        f.window.keepRecoveryCopies(store, std::chrono::milliseconds(20));
        changeACell(f.window, QStringLiteral("┌─"));
        // Waits up to ten seconds for the copy to appear.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), 10000);
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<tabulo::RecoveryCopy> read = tabulo::DecodeRecoveryCopy(file.readAll().toStdString());
        QVERIFY(read.has_value());
        // The decoded copy holds exactly the sheet's current cells.
        QVERIFY(read->cells == f.window.state().worksheet.cells());

        f.window.action(QStringLiteral("mnFile(1)"))->trigger();
        chooseAndOk(f.window, QStringLiteral("out.txt"));
        // Saving removes the copy.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(copy), 10000);
        // Removes whatever the store still holds.
        store.discard();
    }

    void aCopyThatCannotBeWrittenIsToldOfOncePerRun()
    {
        QTemporaryDir state;
        const QString directory = QDir(state.path()).filePath(QStringLiteral("tabulo"));
        QVERIFY(QDir().mkdir(directory));
        // Makes the directory writable by every user, which the store does not accept.
        QVERIFY(::chmod(QFile::encodeName(directory).constData(), 0777) == 0);
        tabulo::RecoveryStore store(directory.toStdString());
        QVERIFY(!store.usable());
        WindowFixture f;
        QVERIFY(f.showActive());
        f.window.keepRecoveryCopies(store, std::chrono::milliseconds(20));
        QTimer* copying = nullptr;
        // Finds the copy timer as the single-shot timer with the 20 ms interval.
        for (QTimer* timer : f.window.findChildren<QTimer*>())
            if (timer->isSingleShot() && timer->interval() == 20)
                copying = timer;
        QVERIFY(copying);

        // Each change tries again; only the first failure is told.
        const QStringList changes{QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("ef")};
        for (const QString& change : changes) {
            QSignalSpy finished(&f.window, &tabulo::MainWindow::recoveryCopyFinished);
            changeACell(f.window, change);
            // Each change starts the timer again.
            QVERIFY(copying->isActive());
            QVERIFY(finished.wait(10000));
            // The finished signal's first argument reports whether the copy was written; here it
            // is false each time.
            QCOMPARE(finished.takeFirst().at(0).toBool(), false);
            // Only the first failure adds a message; the count stays one after the second and
            // third changes.
            QCOMPARE(f.messages.shown.size(), std::size_t{1});
        }
        // The message names the directory and says other users can write to it.
        QCOMPARE(qs(f.messages.shown[0].text),
                 QStringLiteral("復元用の記録を書けません: ディレクトリ ") + directory +
                     QStringLiteral(" は他のユーザーも書き込めます。作業はこまめに保存して下さい。"));
        QCOMPARE(qs(f.messages.shown[0].title), QStringLiteral("ｴﾗｰ"));
        QCOMPARE(f.messages.shown[0].buttons, tabulo::Buttons::Ok);
        // Nothing was written into the refused directory.
        QVERIFY(QDir(directory).isEmpty());
    }

    void theQuestionBoxOffersSaveDiscardAndCancel_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Answer>("answer");
        // Enter picks Save, D picks Discard, Escape picks Cancel.
        QTest::newRow("Enter saves") << int(Qt::Key_Return) << Answer::Save;
        QTest::newRow("D discards") << int(Qt::Key_D) << Answer::Discard;
        QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << Answer::Cancel;
    }

    void theQuestionBoxOffersSaveDiscardAndCancel()
    {
        QFETCH(int, key);
        QFETCH(Answer, answer);
        // A real box with no parent window, answered by a key.
        tabulo::QtMessageBox box(nullptr);
        SeenBox seen;
        answerNextBox(seen, static_cast<Qt::Key>(key));
        QCOMPARE(box.show(tabulo::msg::kUnsavedChanges, tabulo::msg::kTitleConfirm, tabulo::Buttons::SaveDiscardCancel),
                 answer);
        // The real box shows the line break as a newline.
        QCOMPARE(seen.text, QStringLiteral("変更が保存されていません。\n保存しますか?"));
        // Sorted so the comparison does not depend on the order of the buttons.
        seen.buttons.sort();
        QCOMPARE(seen.buttons,
                 (QStringList{QStringLiteral("キャンセル"), QStringLiteral("保存(&S)"), QStringLiteral("破棄(&D)")}));
    }

    void theReplaceAndLeftWorkBoxesAnswerByTheirButtons_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("captions");
        const QStringList yesNo{QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)")};
        const QStringList leftWork{QStringLiteral("削除(&D)"), QStringLiteral("後で(&L)"), QStringLiteral("復元(&R)")};
        const int yesNoBox = int(tabulo::Buttons::YesNo);
        const int leftWorkBox = int(tabulo::Buttons::RestoreDeleteLater);
        // In the Yes/No box both Enter and Escape give No, so the existing file is kept.
        QTest::newRow("Enter keeps the file") << yesNoBox << int(Qt::Key_Return) << Answer::No << yesNo;
        QTest::newRow("Escape keeps the file") << yesNoBox << int(Qt::Key_Escape) << Answer::No << yesNo;
        QTest::newRow("Y replaces it") << yesNoBox << int(Qt::Key_Y) << Answer::Yes << yesNo;
        // In the left-work box D deletes and Escape answers Later.
        QTest::newRow("D deletes") << leftWorkBox << int(Qt::Key_D) << Answer::Delete << leftWork;
        QTest::newRow("Escape is later") << leftWorkBox << int(Qt::Key_Escape) << Answer::Later << leftWork;
    }

    void theReplaceAndLeftWorkBoxesAnswerByTheirButtons()
    {
        QFETCH(int, buttons);
        QFETCH(int, key);
        QFETCH(Answer, answer);
        QFETCH(QStringList, captions);
        tabulo::QtMessageBox box(nullptr);
        SeenBox seen;
        answerNextBox(seen, static_cast<Qt::Key>(key));
        // The text does not matter here; only the buttons and the key do.
        QCOMPARE(box.show(U"text", tabulo::msg::kTitleConfirm, static_cast<tabulo::Buttons>(buttons)), answer);
        seen.buttons.sort();
        QCOMPARE(seen.buttons, captions);
    }

    void restoringIsTheRecoveryQuestionsDefault()
    {
        tabulo::QtMessageBox box(nullptr);
        SeenBox seen;
        answerNextBox(seen, Qt::Key_Return);
        // Enter gives Restore, so restoring is the default button.
        QCOMPARE(box.show(tabulo::msg::kRecoveryOffer, tabulo::msg::kTitleConfirm, tabulo::Buttons::RestoreDeleteLater),
                 Answer::Restore);
    }
};

QTEST_MAIN(UnsavedChangesTest)
#include "unsaved_changes_test.moc"
