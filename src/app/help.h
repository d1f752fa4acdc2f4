#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <string>

namespace tabulo {

class MessageBox;

// The program's own help page, in Japanese, shipped beside the program.
inline constexpr const char* kHelpFileName = "tabulo.html";

// Where open help looks, in order: the start directory, then where the
// program is installed (beside the binary, or its share/tabulo directory).
QStringList HelpFileCandidates(const std::string& startDirectory, const QString& applicationDirectory);

// Opens the first help page that exists in the desktop's viewer; the user is
// told when there is none or nothing could show it. The viewer is started
// without a shell.
void OpenHelp(const std::string& startDirectory, const QString& applicationDirectory, MessageBox& messages,
              const std::function<bool(const QUrl&)>& openUrl);

// The same with the desktop's own viewer.
void OpenHelp(const std::string& startDirectory, MessageBox& messages);

}  // namespace tabulo
