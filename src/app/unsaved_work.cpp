// The main window's care for unsaved work: the question before quitting,
// closing or opening another file, and the caption that names the file and
// marks unsaved changes.
#include <QTimer>

#include "app/main_window.h"
#include "app/qt_platform.h"
#include "worksheet/document.h"

namespace tabulo {

bool MainWindow::quit()
{
    if (!goOnWithoutLosingWork(AfterSave::Quit))
        return false;
    emit quitRequested();
    return true;
}

bool MainWindow::mayOpenAnotherFile()
{
    return goOnWithoutLosingWork(AfterSave::Open);
}

bool MainWindow::goOnWithoutLosingWork(AfterSave next)
{
    switch (AskAboutUnsavedChanges(m_state, *m_messages)) {
        case UnsavedChoice::GoOn:
            return true;
        case UnsavedChoice::SaveFirst:
            m_afterSave = next;
            m_savedForAfterSave = false;
            if (showFileChooser)
                showFileChooser(1);
            return false;
        case UnsavedChoice::Stay:
            break;
    }
    return false;
}

void MainWindow::fileChooserCompleted(int mode, const std::string& directory)
{
    MarkDocumentSaved(m_state, m_state.LastFileName, directory);
    if (mode == 1)
        m_savedForAfterSave = true;
}

void MainWindow::fileChooserClosed()
{
    const AfterSave next = std::exchange(m_afterSave, AfterSave::Nothing);
    if (!std::exchange(m_savedForAfterSave, false))
        return;
    switch (next) {
        case AfterSave::Quit:
            // Asks again only if the worksheet changed after the save.
            quit();
            break;
        case AfterSave::Open:
            // The closing chooser goes away once this event is over; the
            // open gets a chooser of its own after that.
            QTimer::singleShot(0, this, [this] { action(QStringLiteral("mnFile(0)"))->trigger(); });
            break;
        case AfterSave::Nothing:
            break;
    }
}

void MainWindow::updateDocument()
{
    // Runs after every event, keypad drawing steps included: two comparisons
    // unless something changed.
    const bool unsaved = HasUnsavedChanges(m_state);
    if (unsaved != m_captionUnsaved || m_state.document.fileName != m_captionFileName) {
        m_captionUnsaved = unsaved;
        m_captionFileName = m_state.document.fileName;
        setWindowTitle(toQString(WindowCaption(m_state)));
    }
}

}  // namespace tabulo
