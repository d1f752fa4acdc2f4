#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "exchange/file_system.h"
#include "session/recovery_offer.h"
#include "session/recovery_writer.h"
#include "session/unsaved_work.h"
#include "worksheet/pixel_scale.h"
#include "worksheet/program_state.h"
#include "worksheet/rect.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QTimer;

namespace tabulo {

class CellGridWidget;
class CommandActions;
class MessageBox;
class RecoveryStore;
class ToolBand;

// What opened the in-cell editor.
enum class EditorOpening { TypedKey, Composition };

// What a keyboard-drawing hook did with its key: whether the key is done
// (the grid must not also move the current cell with it), and the cells it
// changed, which are all the window repaints.
struct KeyOutcome {
    bool taken = false;
    CellRect changed{1, 0, 1, 0};  // none
};

// The worksheet events that the routes take over. Each is empty until its
// route sets it; the window runs it as one operation (see operate).
struct WorksheetHooks {
    // Alt or Ctrl+Alt with a key on the worksheet; the key and the
    // modifiers are in the state's LastKeyCode and LastShift, where the
    // drawing reads them.
    std::function<KeyOutcome()> keyboardDrawing;
    // A key without modifiers that types: open the in-cell editor (Text3).
    // When the hook leaves Text3 visible, the window hands it the key, so
    // the key becomes the editor's first character. For the input method's
    // first text the hook shows Text3 without moving the focus into it; the
    // grid hands the composition on (CellGridWidget::composeIn) and the
    // editor takes the focus when the composition has ended.
    std::function<void(EditorOpening)> openCellEditor;
    // Every mouse-button release over the worksheet, after the grid has
    // finished the selection: button 1 left, 2 right, 4 middle; modifier
    // bits 1 Shift, 2 Ctrl, 4 Alt.
    std::function<void(int button, int shift)> mouseUp;
};

// formMain: the worksheet, the tool band and the menu bar around the one
// ProgramState. It routes Grid4's events, lays itself out on every resize and
// offers the routes what they need (see routes.h).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `argument` is the command line's text (the start directory). Without
    // `messages` the window shows Qt's message boxes.
    explicit MainWindow(const std::string& argument = {}, MessageBox* messages = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    ProgramState& state() { return m_state; }
    MessageBox& messages() { return *m_messages; }
    const PixelScale& scale() const { return m_scale; }

    // A menu item or a menu's own action by design name; throws
    // std::invalid_argument for a name the menu bar does not have.
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // A control of the window by design name ("Text1", "Command6(2)",
    // "Option1(12)"); nullptr when there is none of that type.
    template <class T = QWidget>
    T* control(const QString& name) const
    {
        // The band's controls are known by name; a search through the
        // window's widgets is left for the others (Text3).
        if (auto* known = qobject_cast<T*>(bandControl(name)))
            return known;
        return m_inner->findChild<T*>(name);
    }
    CellGridWidget& grid() { return *m_grid; }
    QLineEdit& cellEditor() { return *m_cellEditor; }  // Text3
    QWidget& innerArea() { return *m_inner; }

    // Connects a menu item or a button (option buttons included) to an
    // operation, run by operate().
    void onAction(const QString& name, std::function<void()> operation);
    void onClicked(const QString& name, std::function<void()> operation);

    // Repaints the worksheet and brings every action's enabled state and
    // check mark and every control up to date from the state. The event's
    // changes become one step of deep undo's history here.
    void refresh();

    // One operation of the user's, whichever way it came (a menu item, a
    // button, a dialog, a worksheet event): deep undo's step opens where
    // the user stands, the operation runs guarded (an exception it lets out
    // is shown as "不正な操作がありました", and the result is false), the
    // step closes and the window shows what changed (refresh()). An
    // operation started inside another is part of it.
    bool operate(const std::function<void()>& operation);

    // Ends the program (mnQuit, closing the window). With unsaved changes
    // it asks first: 破棄 ends at once, 保存 opens the chooser in save mode
    // and ends once that save succeeded, キャンセル stays. True when the
    // program ends now.
    bool quit();
    // Before another file is opened (mnFile(0), or `namedFile` from outside
    // the chooser): true when that may go on now. Asks as quit() does; after
    // 保存 the open follows the successful save by itself.
    bool mayOpenAnotherFile(const std::string& namedFile = {});
    // A file named on the command line or dropped on the window: opened as
    // the chooser opens it, once unsaved work has been asked about.
    void openNamedFile(const std::string& path);
    // An entry of 最近使ったﾌｧｲﾙ: opened as a named file; one whose file has
    // gone is taken off the list, and the user is told.
    void openRecentFile(const std::string& path);
    // The chooser's OK is about to read a file: after 破棄 the sheet is
    // emptied first, unless it changed since (that work was never given up).
    void fileChooserWillRead();
    // mnNew: once unsaved work has been asked about (保存 starts the new
    // sheet after the save succeeded), an empty sheet of no file.
    void newDocument();
    // mnOverwrite: saves the whole sheet to the file in the caption, in its
    // encoding; without one, the chooser saves.
    void saveDocumentFile();

    // The place and size the window had in an earlier run (saveGeometry());
    // false leaves the designed ones, also for a place too small to show
    // the whole window or mostly off the screens.
    bool restorePlace(const QByteArray& geometry);

    // Shows the file chooser to open or to save; the chooser's
    // route sets it. It reports back through the two calls below.
    std::function<void(FileMode mode)> showFileChooser;
    // The chooser's OK opened or saved a file in `directory`; the
    // name is the state's LastFileName.
    void fileChooserCompleted(FileMode mode, const std::string& directory);
    // The chooser closed, after its OK or without.
    void fileChooserClosed();

    // The disk as every open and save of the window reaches it.
    LocalFileSystem& files() { return m_files; }

    // From now on keeps a recovery copy of unsaved work in `store`, written
    // `delay` after the first change since the last copy and removed when
    // the work is saved; the old content of a file saved in place is kept
    // there too until the save is done. The copies are written on a thread
    // of their own. A copy that cannot be written is tried again after the
    // next change; the first failure in the run tells the user why.
    static constexpr std::chrono::milliseconds kRecoveryDelay{5000};
    void keepRecoveryCopies(RecoveryStore& store, std::chrono::milliseconds delay = kRecoveryDelay);
    // Waits for the copy being written, if any, and writes no more; before
    // a clean end removes the copy.
    void stopRecoveryCopies();

    // Lays the window out for its present inner size.
    void layOut();

    WorksheetHooks hooks;

signals:
    void quitRequested();
    // A recovery copy was written or removed (`done`), or that failed.
    void recoveryCopyFinished(bool done);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool placeShowsTheWindow() const;
    // The document's file heads the recent files.
    void noteRecentFile();
    void keepOnScreen();
    QWidget* bandControl(const QString& name) const;
    void createControls();
    void connectGridEvents();
    void showPopup(QPoint globalPosition);
    bool gridKeyDown(QKeyEvent& event, int keyCode, int shift);
    void gridInputMethod(QInputMethodEvent& event);
    bool runGuarded(const std::function<void()>& operation);
    void updateControls();

    bool goOnWithoutLosingWork(AfterSave next);
    // Shows the save chooser where the step asks for it; true to go on now.
    bool carryOn(UnsavedWork::Step step);
    void updateDocument();
    void writeRecoveryCopy();
    void recoveryCopyWritten(const RecoveryWriter::Outcome& outcome);

    ProgramState m_state;
    std::unique_ptr<MessageBox> m_ownMessages;
    MessageBox* m_messages = nullptr;
    PixelScale m_scale;
    QWidget* m_inner = nullptr;
    CellGridWidget* m_grid = nullptr;
    QLineEdit* m_cellEditor = nullptr;
    std::unique_ptr<ToolBand> m_toolBand;
    std::unique_ptr<CommandActions> m_actions;
    bool m_sizedOuterFrame = false;
    bool m_placedOnScreen = false;

    UnsavedWork m_unsavedWork;
    CaptionWatch m_captionWatch;
    LocalFileSystem m_files;
    RecoveryStore* m_recovery = nullptr;
    QTimer* m_recoveryTimer = nullptr;
    RecoveryTroubleNotice m_recoveryTrouble;
    RecoverySchedule m_recoverySchedule;
    // Last of the members: its thread, which reports to the window, ends
    // before anything else of the window goes.
    std::unique_ptr<RecoveryWriter> m_recoveryWriter;
};

}  // namespace tabulo
