#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace tabulo {

// The program's own help page, in Japanese, shipped beside the program with
// the pictures it shows.
inline constexpr const char* kHelpFileName = "tabulo.html";

// Where open help looks, in order: the start directory, then where the
// program is installed (beside the binary, or its share/tabulo directory).
// The start directory is in the system's bytes.
QStringList HelpFileCandidates(const std::string& startDirectory, const QString& applicationDirectory);

// The first of the candidates that is a readable file, as an absolute path;
// empty when there is none.
QString FindHelpPage(const std::string& startDirectory, const QString& applicationDirectory);

}  // namespace tabulo
