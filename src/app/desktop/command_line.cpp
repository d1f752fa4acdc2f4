#include "app/desktop/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdlib>
#include <string_view>

namespace tabulo {

namespace {

// The parser only tells our options apart; what is printed is our own, in
// one language: Qt's help would mix its English headings with our texts and
// name the program by its full path.
const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")}, QString());
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")}, QString());
const QCommandLineOption kResetSettings(QStringLiteral("reset-settings"), QString());

void describe(QCommandLineParser& parser)
{
    // "-reverse" is one unknown option, not -r -e -v ... (which would ask
    // for the version).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(kHelp);
    parser.addOption(kVersion);
    parser.addOption(kResetSettings);
}

// The option's name as the parser knows it: no dashes, no value.
QString optionName(const QString& word)
{
    QString name = word;
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    return name.section(QLatin1Char('='), 0, 0);
}

// The word the parser stumbled over, told in `language`.
QString describeError(const QCommandLineParser& parser, const QStringList& words, TerminalLanguage language)
{
    const bool japanese = language == TerminalLanguage::Japanese;
    const QStringList unknown = parser.unknownOptionNames();
    for (const QString& word : words)
        if (unknown.contains(optionName(word)))
            return (japanese ? QStringLiteral("知らないオプションです: %1") : QStringLiteral("unknown option: %1"))
                .arg(word);
    for (const QString& word : words)
        if (word.contains(QLatin1Char('=')))
            return (japanese ? QStringLiteral("このオプションは値を取りません: %1")
                             : QStringLiteral("this option takes no value: %1"))
                .arg(word);
    return japanese ? QStringLiteral("オプションが正しくありません") : QStringLiteral("the options are not right");
}

}  // namespace

TerminalLanguage TerminalLanguageOf(const std::function<const char*(const char*)>& environment)
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(variable);
        if (value && *value)
            return std::string_view(value).substr(0, 2) == "ja" ? TerminalLanguage::Japanese
                                                                : TerminalLanguage::English;
    }
    return TerminalLanguage::English;
}

TerminalLanguage TerminalLanguageOfProcess()
{
    return TerminalLanguageOf([](const char* name) { return std::getenv(name); });
}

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

CommandLine ParseCommandLine(const std::vector<Argument>& arguments, TerminalLanguage language)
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
        line.error = describeError(parser, options.mid(1), language);
    line.help = parser.isSet(kHelp);
    line.version = parser.isSet(kVersion);
    line.resetSettings = parser.isSet(kResetSettings);
    return line;
}

QString CommandLineHelp(TerminalLanguage language)
{
    if (language == TerminalLanguage::Japanese)
        return QStringLiteral(
            "使い方: tabulo [オプション] [ディレクトリ | ファイル]\n"
            "罫線で表や図を描くエディタ\n"
            "\n"
            "オプション:\n"
            "  -h, --help          この説明を表示して終了します。\n"
            "  -v, --version       版を表示して終了します。\n"
            "  --reset-settings    覚えている設定を使わず、初めの状態で起動します。\n"
            "\n"
            "引数:\n"
            "  ディレクトリ        そこで起動します。\n"
            "  ファイル            開きます。まだないファイルは、その名前の空のシートになり、\n"
            "                      上書き保存で作られます。\n");
    return QStringLiteral(
        "Usage: tabulo [options] [directory | file]\n"
        "An editor for tables and diagrams drawn with ruled lines\n"
        "\n"
        "Options:\n"
        "  -h, --help          Show this help and exit.\n"
        "  -v, --version       Show the version and exit.\n"
        "  --reset-settings    Start without the remembered settings.\n"
        "\n"
        "Arguments:\n"
        "  directory           Start in this directory.\n"
        "  file                Open this file. A file that does not exist yet becomes\n"
        "                      an empty sheet of that name, created when it is saved.\n");
}

QString CommandLineErrorText(const QString& error, TerminalLanguage language)
{
    if (language == TerminalLanguage::Japanese)
        return QStringLiteral("tabulo: %1\n使い方は tabulo --help で表示されます。\n").arg(error);
    return QStringLiteral("tabulo: %1\nRun tabulo --help for how to use it.\n").arg(error);
}

QString VersionLine()
{
    return QStringLiteral("Tabulo " TABULO_VERSION);
}

}  // namespace tabulo
