#include <QApplication>
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/desktop/application.h"
#include "app/desktop/command_line.h"
#include "app/desktop/display_check.h"

namespace {

bool pathExists(const char* argument)
{
    std::error_code error;
    return std::filesystem::exists(argument, error);
}

void print(const QString& text, std::FILE* stream)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

int main(int argc, char* argv[])
{
    // Past a file-size limit a write must fail (and offer a retry), not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    tabulo::ArgumentSplit arguments(argc, argv, pathExists);

    // Help and version need no display; an option of Qt's beside them is
    // no error here.
    const tabulo::TerminalLanguage language = tabulo::TerminalLanguageOfProcess();
    const tabulo::CommandLine early = tabulo::ParseCommandLine(arguments.allArguments(), language);
    if (early.help || early.version) {
        const QCoreApplication core(arguments.qtArgc(), arguments.qtArgv());
        print(early.help ? tabulo::CommandLineHelp(language) : tabulo::VersionLine() + QLatin1Char('\n'), stdout);
        return 0;
    }

    std::unique_ptr<QApplication> application;
    {
        const tabulo::DisplayCheck displayCheck;
        application = std::make_unique<QApplication>(arguments.qtArgc(), arguments.qtArgv());
    }
    // Qt has taken its own options out; the rest is ours, as bytes (a
    // directory name need not be UTF-8).
    const tabulo::CommandLine line = tabulo::ParseCommandLine(arguments.programArguments(), language);
    if (!line.error.isEmpty()) {
        print(tabulo::CommandLineErrorText(line.error, language), stderr);
        return 1;
    }
    return tabulo::RunTabulo(*application, {line.path, line.resetSettings});
}
