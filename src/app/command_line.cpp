#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace tabulo {

namespace {

const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("この説明を表示して終了します。"));
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")},
                                  QStringLiteral("版を表示して終了します。"));
const QCommandLineOption kResetSettings(QStringLiteral("reset-settings"),
                                        QStringLiteral("覚えている設定を使わず、初めの状態で起動します。"));

void describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("罫線で表や図を描くエディタ"));
    // "-reverse" is one unknown option, not -r -e -v ... (which would ask
    // for the version).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(kHelp);
    parser.addOption(kVersion);
    parser.addOption(kResetSettings);
    parser.addPositionalArgument(QStringLiteral("path"), QStringLiteral("起動するディレクトリ、または開くファイル。"),
                                 QStringLiteral("[ディレクトリ | ファイル]"));
}

}  // namespace

ArgumentSplit::ArgumentSplit(int argc, char* argv[], const std::function<bool(const char*)>& pathExists)
{
    m_qt.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        m_all.push_back(argv[i]);
        m_existing.push_back(pathExists(argv[i]));
        if (!m_existing.back())
            m_qt.push_back(argv[i]);
    }
    m_qtArgc = static_cast<int>(m_qt.size());
    m_qt.push_back(nullptr);
}

std::vector<Argument> ArgumentSplit::allArguments() const
{
    std::vector<Argument> arguments;
    for (std::size_t i = 0; i < m_all.size(); ++i)
        arguments.push_back({m_all[i], m_existing[i]});
    return arguments;
}

std::vector<Argument> ArgumentSplit::programArguments() const
{
    // Qt moves what it leaves to the front of its array; the pointers are
    // still argv's own, which tells which of the user's arguments they are.
    const auto left = [this](const char* argument) {
        for (int i = 1; i < m_qtArgc; ++i)
            if (m_qt[static_cast<std::size_t>(i)] == argument)
                return true;
        return false;
    };
    std::vector<Argument> arguments;
    for (std::size_t i = 0; i < m_all.size(); ++i)
        if (m_existing[i] || left(m_all[i]))
            arguments.push_back({m_all[i], m_existing[i]});
    return arguments;
}

CommandLine ParseCommandLine(const std::vector<Argument>& arguments)
{
    // Our options take no values, so every word that is not an option is
    // part of the path; paths keep their bytes, which need not be UTF-8.
    QStringList options{QStringLiteral("tabulo")};
    CommandLine line;
    bool onlyPaths = false;
    for (const Argument& argument : arguments) {
        const std::string& text = argument.text;
        if (!onlyPaths && !argument.existingPath && text == "--") {
            onlyPaths = true;
            continue;
        }
        if (!onlyPaths && !argument.existingPath && text.size() > 1 && text.front() == '-') {
            options << QString::fromLocal8Bit(text);
            continue;
        }
        if (!line.path.empty())
            line.path.push_back(' ');
        line.path += text;
    }
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(options))
        line.error = parser.errorText();
    line.help = parser.isSet(kHelp);
    line.version = parser.isSet(kVersion);
    line.resetSettings = parser.isSet(kResetSettings);
    return line;
}

QString CommandLineHelp()
{
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText();
}

QString VersionLine()
{
    return QStringLiteral("Tabulo " TABULO_VERSION);
}

}  // namespace tabulo
