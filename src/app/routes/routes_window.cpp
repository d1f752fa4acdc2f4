/*
 * Binds the window's menu actions, by design name, to handlers that act on the program state or on
 * the window itself. Every handler captures the window by reference, so the window must outlive
 * these bindings.
 */
#include <memory>

#include "app/dialogs/help_window.h"
#include "app/routes/routes.h"
#include "app/window/main_window.h"
#include "editing/history.h"
#include "worksheet/grid_lines.h"
#include "worksheet/version_box.h"
#include "worksheet/zoom.h"

namespace tabulo {

// The window's own commands: help, version, quit, zoom, grid lines and the
// options.
void connectWindowRoutes(MainWindow& w)
{
    // The holder is shared, so the copy kept inside the lambda keeps it alive. It holds at most
    // one help window.
    auto help = std::make_shared<SingleDialog<HelpWindow>>();
    w.onAction(QStringLiteral("mnHelpOpen"), [&w, help] { OpenHelp(w, *help); });
    w.onAction(QStringLiteral("mnVersion"), [&w] { ShowVersion(w.messages()); });
    w.onAction(QStringLiteral("mnQuit"), [&w] { w.quit(); });
    w.onAction(QStringLiteral("mnKakushuku"), [&w] { Zoom(w.state()); });
    w.onAction(QStringLiteral("mnGridLine"), [&w] { ToggleGridLines(w.state().worksheet); });
    w.onAction(QStringLiteral("mnJoinLines"), [&w] { w.state().Options.joinLines = !w.state().Options.joinLines; });
    w.onAction(QStringLiteral("mnDeepUndo"), [&w] { SetDeepUndo(w.state(), !w.state().Options.deepUndo); });
}

}  // namespace tabulo
