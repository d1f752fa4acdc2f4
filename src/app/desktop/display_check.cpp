#include "app/desktop/display_check.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tabulo {

namespace {

// The context's strings are Qt's static texts; they outlive the hold.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler g_previous = nullptr;

std::vector<HeldMessage>& held()
{
    static std::vector<HeldMessage> messages;
    return messages;
}

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplayMessage, stderr);
        // A display was named and still could not be used: Qt's own words
        // say which one and why.
        if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            for (const HeldMessage& message : held())
                std::fprintf(stderr, "%s\n", qPrintable(message.text));
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
        std::fflush(stderr);
        // Qt would abort next, with a core dump; nothing of ours is running
        // yet that needs its destructors.
        std::_Exit(1);
    }
    held().push_back({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

DisplayCheck::DisplayCheck()
{
    g_previous = qInstallMessageHandler(holdOrEnd);
}

DisplayCheck::~DisplayCheck()
{
    qInstallMessageHandler(g_previous);
    for (const HeldMessage& message : held()) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        qt_message_output(message.type, context, message.text);
    }
    held().clear();
}

}  // namespace tabulo
