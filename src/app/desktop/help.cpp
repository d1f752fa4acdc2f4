/*
 * Lists the places where the help page may lie, the start directory first and then the installed
 * locations, and returns the canonical path of the first that is a readable regular file.
 */
#include "app/desktop/help.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tabulo {

QStringList HelpFileCandidates(const std::string& startDirectory, const QString& applicationDirectory)
{
    const QString name = QString::fromLatin1(kHelpFileName);
    QStringList candidates;
    // A directory name need not be UTF-8: decode it as the file system does.
    if (!startDirectory.empty())
        candidates << QDir(QFile::decodeName(QByteArray::fromStdString(startDirectory))).filePath(name);
    // With both inputs empty the list is empty and FindHelpPage returns an empty string.
    if (!applicationDirectory.isEmpty()) {
        const QDir installed(applicationDirectory);
        // With a program in /usr/bin the second entry reads /usr/bin/../share/tabulo/tabulo.html;
        // the canonical path returned later resolves the "..".
        candidates << installed.filePath(name) << installed.filePath(QStringLiteral("../share/tabulo/") + name);
    }
    return candidates;
}

QString FindHelpPage(const std::string& startDirectory, const QString& applicationDirectory)
{
    for (const QString& candidate : HelpFileCandidates(startDirectory, applicationDirectory)) {
        const QFileInfo file(candidate);
        if (file.isFile() && file.isReadable())
            return file.canonicalFilePath();
    }
    return {};
}

}  // namespace tabulo
