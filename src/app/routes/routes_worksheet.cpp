#include <memory>

#include "app/dialogs/size_dialog_window.h"
#include "app/routes/routes.h"
#include "app/window/main_window.h"
#include "worksheet/clear.h"

namespace tabulo {

// The worksheet size dialog (mnWSSChange), one at a time beside the
// worksheet, and the clear (mnWSClear).
void connectWorksheetRoutes(MainWindow& w)
{
    auto dialog = std::make_shared<SingleDialog<SizeDialogWindow>>();
    w.onAction(QStringLiteral("mnWSSChange"),
               [&w, dialog] { dialog->openOr([&w] { return new SizeDialogWindow(w); }).bringToFront(); });
    w.onAction(QStringLiteral("mnWSClear"),
               [&w] { ClearWorksheet(w.state().worksheet, w.state().Options, w.messages()); });
}

}  // namespace tabulo
