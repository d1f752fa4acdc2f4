#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace tabulo {

// One argument of the command line, and whether it names a file or
// directory that exists: such an argument is a path, even where Qt would
// take it as one of its own options (a file called "-reverse").
struct Argument {
    std::string text;  // the system's bytes
    bool existingPath = false;
};

// Holds argv apart for Qt: QApplication gets the program's name and every
// argument that is no existing path, and takes its own options out of
// them; programArguments() then gives what is left, with the paths, in the
// order the user wrote them.
class ArgumentSplit {
public:
    ArgumentSplit(int argc, char* argv[], const std::function<bool(const char*)>& pathExists);

    // For QApplication's constructor, which keeps both for its lifetime.
    int& qtArgc() { return m_qtArgc; }
    char** qtArgv() { return m_qt.data(); }

    std::vector<Argument> allArguments() const;
    std::vector<Argument> programArguments() const;

private:
    std::vector<char*> m_all;  // argv[1..]
    std::vector<bool> m_existing;
    std::vector<char*> m_qt;  // argv[0] and the arguments Qt may take, then nullptr
    int m_qtArgc = 0;
};

// The language the program speaks on the terminal (help, version, errors):
// Japanese where the locale's messages are Japanese, English otherwise. The
// window speaks Japanese whatever the locale.
enum class TerminalLanguage { Japanese, English };
// From LC_ALL, else LC_MESSAGES, else LANG, as the C library picks the
// messages' locale; `environment` looks a variable up (null when unset).
TerminalLanguage TerminalLanguageOf(const std::function<const char*(const char*)>& environment);
TerminalLanguage TerminalLanguageOfProcess();

// What the user asked for.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool resetSettings = false;
    // The path words joined by blanks, so a start directory with blanks
    // needs no quotes, as it always has.
    std::string path;
    // What is wrong with an option (one we do not know, a value given to
    // one that takes none), in the terminal's language; empty when nothing.
    QString error;
};

CommandLine ParseCommandLine(const std::vector<Argument>& arguments,
                             TerminalLanguage language = TerminalLanguage::Japanese);

// What --help prints, and what an error prints: the error, then where the
// help is. Both name the program `tabulo`, wherever it was started from.
QString CommandLineHelp(TerminalLanguage language);
QString CommandLineErrorText(const QString& error, TerminalLanguage language);
QString VersionLine();

}  // namespace tabulo
