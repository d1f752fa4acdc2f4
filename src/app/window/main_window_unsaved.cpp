// The main window's care for unsaved work: the question before quitting,
// closing, opening another file or starting a new sheet, saving over the
// document's file, the caption that names the file and marks
// unsaved changes, and the recovery copy that a crash leaves behind.
#include <QTimer>

#include "app/grid/qt_platform.h"
#include "app/window/main_window.h"
#include "exchange/document_file.h"
#include "exchange/file_chooser.h"
#include "exchange/file_system.h"
#include "session/recovery_copy.h"
#include "session/recovery_store.h"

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
    return carryOn(m_unsavedWork.beforeOpen(m_state, *m_messages, namedFile));
}

bool MainWindow::goOnWithoutLosingWork(AfterSave next)
{
    return carryOn(m_unsavedWork.before(m_state, *m_messages, next));
}

bool MainWindow::carryOn(UnsavedWork::Step step)
{
    if (step != UnsavedWork::Step::ShowSaveChooser)
        return step == UnsavedWork::Step::GoOn;
    refresh();
    if (showFileChooser)
        showFileChooser(FileMode::Save);
    return false;
}

void MainWindow::fileChooserWillRead()
{
    m_unsavedWork.beforeRead(m_state);
}

void MainWindow::newDocument()
{
    if (goOnWithoutLosingWork(AfterSave::New))
        NewDocument(m_state);
}

void MainWindow::saveDocumentFile()
{
    if (m_state.file.document.fileName.empty()) {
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
    if (m_unsavedWork.chooserCompleted(m_state, mode, directory))
        noteRecentFile();
}

void MainWindow::fileChooserClosed()
{
    const UnsavedWork::Continuation then = m_unsavedWork.chooserClosed();
    switch (then.next) {
        case AfterSave::Quit:
            // Asks again only if the worksheet changed after the save.
            quit();
            break;
        case AfterSave::Open:
            // The closing chooser goes away once this event is over; the
            // open gets a chooser of its own after that.
            QTimer::singleShot(0, this, [this, file = then.file] {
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
    m_unsavedWork.eventEnded(m_state);
    if (const auto caption = m_captionWatch.changed(m_state))
        setWindowTitle(toQString(*caption));
    if (m_recoveryTimer != nullptr && !m_recoveryTimer->isActive() && m_recoverySchedule.due(m_state))
        m_recoveryTimer->start();
}

void MainWindow::keepRecoveryCopies(RecoveryStore& store, std::chrono::milliseconds delay)
{
    m_recoveryWriter.reset();
    m_recovery = &store;
    m_files.keepOldContentWith(&store);
    m_recoverySchedule.restart(m_state);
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
    m_recoveryWriter->post(m_recoverySchedule.take(m_state));
}

void MainWindow::recoveryCopyWritten(const RecoveryWriter::Outcome& outcome)
{
    if (!outcome.done) {
        m_recoverySchedule.failed();
        if (outcome.unsaved)
            m_recoveryTrouble.writeFailed(*m_recovery, *m_messages);
    }
    emit recoveryCopyFinished(outcome.done);
}

}  // namespace tabulo
