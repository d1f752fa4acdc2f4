/*
 * Finds the help page and opens it. HelpFileCandidates lists the places to look, in order.
 * OpenHelp passes the first of them that is an existing file to the opener it is given, and the
 * short overload gives it the desktop's opener. When no file opens, the user gets an error
 * message.
 */
#include "app/help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "worksheet/messages.h"
#include "worksheet/platform.h"

namespace tabulo {

// An empty start directory or application directory adds no candidates; with both empty the list
// is empty and OpenHelp goes straight to the message.
QStringList HelpFileCandidates(const std::string& startDirectory, const QString& applicationDirectory)
{
    const QString name = QString::fromLatin1(kHelpFileName);
    QStringList candidates;
    if (!startDirectory.empty())
        candidates << QDir(QString::fromStdString(startDirectory)).filePath(name);
    if (!applicationDirectory.isEmpty()) {
        const QDir installed(applicationDirectory);
        candidates << installed.filePath(name) << installed.filePath(QStringLiteral("../share/tabulo/") + name);
    }
    return candidates;
}

void OpenHelp(const std::string& startDirectory, const QString& applicationDirectory, MessageBox& messages,
              const std::function<bool(const QUrl&)>& openUrl)
{
    // Only the first existing file is tried: if the opener fails for it, the loop breaks instead
    // of trying the installed copies, and the user gets the message.
    for (const QString& candidate : HelpFileCandidates(startDirectory, applicationDirectory)) {
        const QFileInfo file(candidate);
        if (!file.isFile())
            continue;
        // The canonical path resolves the ".." of the share candidate and any symbolic links, so
        // the viewer gets a plain absolute file URL.
        if (openUrl(QUrl::fromLocalFile(file.canonicalFilePath())))
            return;
        break;
    }
    messages.show(msg::kHelpCannotOpen, msg::kTitleError, Buttons::Ok);
}

void OpenHelp(const std::string& startDirectory, MessageBox& messages)
{
    OpenHelp(startDirectory, QCoreApplication::applicationDirPath(), messages,
             [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

}  // namespace tabulo
