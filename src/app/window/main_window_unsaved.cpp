// The main window's care for unsaved work: the question before quitting,
// closing, opening another file or starting a new sheet, saving over the
// document's file, the caption that names the file and marks
// unsaved changes, and the recovery copy that a crash leaves behind.
#include <QTimer>
#include <limits>

#include "app/grid/qt_platform.h"
#include "app/window/main_window.h"
#include "exchange/document_file.h"
#include "exchange/file_chooser.h"
#include "exchange/file_system.h"
#include "exchange/import_text.h"
#include "exchange/worksheet_text.h"
#include "session/recovery_copy.h"
#include "session/recovery_store.h"
#include "worksheet/clear.h"
#include "worksheet/document.h"

namespace tabulo {

bool MainWindow::quit()
{
    if (!goOnWithoutLosingWork(AfterSave::Quit))
        return false;
    emit quitRequested();
    return true;
}

bool MainWindow::mayOpenAnotherFile(const std::string& namedFile)
{
    m_openAfterSave = namedFile;
    m_discarded = false;
    if (!goOnWithoutLosingWork(AfterSave::Open))
        return false;
    m_openAgreedAt = m_state.worksheet.revision();
    return true;
}

bool MainWindow::goOnWithoutLosingWork(AfterSave next)
{
    switch (AskAboutUnsavedChanges(m_state, *m_messages)) {
        case UnsavedChoice::GoOn:
            return true;
        case UnsavedChoice::Discard:
            m_discarded = true;
            return true;
        case UnsavedChoice::SaveFirst:
            m_afterSave = next;
            m_savedForAfterSave = false;
            SelectForWholeSave(m_state);
            refresh();
            if (showFileChooser)
                showFileChooser(FileMode::Save);
            return false;
        case UnsavedChoice::Stay:
            break;
    }
    return false;
}

void MainWindow::fileChooserWillRead()
{
    if (std::exchange(m_discarded, false) && m_openAgreedAt == m_state.worksheet.revision())
        EmptyDataCells(m_state.worksheet);
}

void MainWindow::newDocument()
{
    if (goOnWithoutLosingWork(AfterSave::New))
        NewDocument(m_state);
}

void MainWindow::saveDocumentFile()
{
    if (m_state.document.fileName.empty()) {
        if (showFileChooser)
            showFileChooser(FileMode::Save);
        return;
    }
    LocalFileBrowser browser;
    if (SaveDocumentFile(m_state, m_files, browser, *m_messages) == FileOutcome::Done)
        noteRecentFile();
}

void MainWindow::fileChooserCompleted(FileMode mode, const std::string& directory)
{
    // A block saved on its own: the file holds only part of the work.
    if (mode == FileMode::Save && !SaveWritesWholeWorksheet(m_state))
        return;
    // The chooser does not block the window: cells changed after the open
    // was agreed to are work the file now lies over, and it is unsaved.
    if (mode == FileMode::Open && m_seenRevision != m_openAgreedAt)
        return;
    // Opened over cells the file did not cover: the sheet is named after the
    // file but holds more than it.
    if (mode == FileMode::Open && !SheetHoldsOnlyLastImport(m_state)) {
        NameDocumentUnsaved(m_state, m_state.LastFileName, directory);
        noteRecentFile();
        return;
    }
    MarkDocumentSaved(m_state, m_state.LastFileName, directory);
    noteRecentFile();
    if (mode == FileMode::Save)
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
            QTimer::singleShot(0, this, [this, file = m_openAfterSave] {
                if (file.empty())
                    action(QStringLiteral("mnFile(0)"))->trigger();
                else
                    openNamedFile(file);
            });
            break;
        case AfterSave::New:
            QTimer::singleShot(0, this, [this] { action(QStringLiteral("mnNew"))->trigger(); });
            break;
        case AfterSave::Nothing:
            break;
    }
}

void MainWindow::updateDocument()
{
    // Runs after every event, keypad drawing steps included: a few
    // comparisons unless something changed.
    m_seenRevision = m_state.worksheet.revision();
    const bool unsaved = HasUnsavedChanges(m_state);
    if (unsaved != m_captionUnsaved || m_state.document.fileName != m_captionFileName) {
        m_captionUnsaved = unsaved;
        m_captionFileName = m_state.document.fileName;
        setWindowTitle(toQString(WindowCaption(m_state)));
    }
    if (m_recoveryTimer != nullptr && !m_recoveryTimer->isActive() &&
        (m_state.worksheet.revision() != m_copiedRevision || unsaved != m_copiedUnsaved))
        m_recoveryTimer->start();
}

void MainWindow::keepRecoveryCopies(RecoveryStore& store, std::chrono::milliseconds delay)
{
    m_recoveryWriter.reset();
    m_recovery = &store;
    m_files.keepOldContentWith(&store);
    // What the worksheet holds now is safe already: unchanged since start,
    // or restored from a copy that became this run's own.
    m_copiedRevision = m_state.worksheet.revision();
    m_copiedUnsaved = HasUnsavedChanges(m_state);
    m_recoveryChanges = RecoveryChanges();
    m_recoveryWriter = std::make_unique<RecoveryWriter>(store, [this](const RecoveryWriter::Outcome& outcome) {
        // The writer's thread may not touch the window; a window gone by
        // the time this arrives takes the call with it.
        QMetaObject::invokeMethod(
            this, [this, outcome] { recoveryCopyWritten(outcome); }, Qt::QueuedConnection);
    });
    if (m_recoveryTimer == nullptr) {
        m_recoveryTimer = new QTimer(this);
        m_recoveryTimer->setSingleShot(true);
        connect(m_recoveryTimer, &QTimer::timeout, this, [this] { writeRecoveryCopy(); });
    }
    // Not restarted by later changes, so steady typing cannot put the copy
    // off for longer than this.
    m_recoveryTimer->setInterval(delay);
}

void MainWindow::stopRecoveryCopies()
{
    if (m_recoveryTimer != nullptr)
        m_recoveryTimer->stop();
    m_recoveryWriter.reset();
}

void MainWindow::writeRecoveryCopy()
{
    if (!m_recoveryWriter)
        return;
    // Only the rows that changed are taken here; the writer's thread puts
    // the copy together, encodes it and waits for the disk.
    RecoveryChange change = m_recoveryChanges.take(m_state);
    m_copiedRevision = change.revision;
    m_copiedUnsaved = change.unsaved;
    m_recoveryWriter->post(std::move(change));
}

void MainWindow::recoveryCopyWritten(const RecoveryWriter::Outcome& outcome)
{
    if (!outcome.done) {
        // Tried again after the next change.
        m_copiedRevision = std::numeric_limits<std::uint64_t>::max();
        if (outcome.unsaved)
            m_recoveryTrouble.writeFailed(*m_recovery, *m_messages);
    }
    emit recoveryCopyFinished(outcome.done);
}

}  // namespace tabulo
