// The main window's files from outside the chooser: a file named on the
// command line or dropped on the window, and the window's place from an
// earlier run.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <optional>

#include "app/window/main_window.h"
#include "base/fill_in.h"
#include "exchange/file_chooser.h"
#include "exchange/file_name.h"
#include "exchange/file_system.h"
#include "exchange/recent_files.h"
#include "exchange/text_file.h"
#include "worksheet/document.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/window_layout.h"

namespace tabulo {

namespace {

// The first local file of a drag, as the system's bytes; empty when the drag
// brings none (text, a web address, a directory).
std::string droppedFile(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isFile())
            return QFile::encodeName(path).toStdString();
    }
    return {};
}

}  // namespace

void MainWindow::openNamedFile(const std::string& path)
{
    if (!mayOpenAnotherFile(path))
        return;
    operate([this, &path] {
        fileChooserWillRead();
        ProcessDirectory directory;
        const NamedFileOpening opening = OpenNamedFile(m_state, path, m_files, directory, *m_messages);
        if (opening.outcome == FileOutcome::Done)
            fileChooserCompleted(FileMode::Open, opening.folder);
    });
}

void MainWindow::openRecentFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        operate([this, &path] {
            const std::u32string name = ShownFileName(std::filesystem::path(path).filename().string());
            m_messages->show(FillIn(msg::kRecentFileGone, {{U"name", name}}), msg::kTitleError, Buttons::Ok);
            ForgetRecentFile(m_state.file.RecentFiles, path);
        });
        return;
    }
    openNamedFile(path);
}

void MainWindow::noteRecentFile()
{
    LocalFileBrowser browser;
    if (const std::optional<std::string> path = DocumentFilePath(m_state.file.document, browser, HomeDirectory()))
        NoteRecentFile(m_state.file.RecentFiles, *path);
}

bool MainWindow::restorePlace(const QByteArray& geometry)
{
    if (geometry.isEmpty())
        return false;
    const QPoint startPlace = pos();
    const QSize startSize = size();
    // A window shrunk to a sliver or left on a screen that is gone would be
    // saved that way again at quit and never come back: such a place is
    // forgotten for the start's.
    if (!restoreGeometry(geometry) || !placeShowsTheWindow()) {
        setWindowState(Qt::WindowNoState);
        move(startPlace);
        resize(startSize);
        return false;
    }
    // The size is the window's own already: the first show must not take the
    // frame off it again.
    m_sizedOuterFrame = true;
    return true;
}

bool MainWindow::placeShowsTheWindow() const
{
    const QRect place = geometry();
    const int innerHeight = place.height() - menuBar()->sizeHint().height();
    if (!ShowsTheWholeWindow(m_scale.toTwipsX(place.width()), m_scale.toTwipsY(innerHeight)))
        return false;
    // More than half of it on the screens that are there now.
    qint64 shown = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect part = place.intersected(screen->availableGeometry());
        if (!part.isEmpty())
            shown += qint64(part.width()) * part.height();
    }
    return 2 * shown > qint64(place.width()) * place.height();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFile(event->mimeData()).empty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    std::string file = droppedFile(event->mimeData());
    if (file.empty())
        return;
    event->acceptProposedAction();
    // The drag's source waits until the drop returns: questions and
    // messages come after that.
    QTimer::singleShot(0, this, [this, file = std::move(file)] { openNamedFile(file); });
}

}  // namespace tabulo
