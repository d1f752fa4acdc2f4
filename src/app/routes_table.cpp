#include <memory>

#include "app/main_window.h"
#include "app/routes.h"
#include "app/table_dialog_window.h"

namespace tabulo {

// The table dialog (mnTable): one at a time, beside the worksheet.
void connectTableRoutes(MainWindow& w)
{
    auto dialog = std::make_shared<SingleDialog<TableDialogWindow>>();
    w.onAction(QStringLiteral("mnTable"),
               [&w, dialog] { dialog->openOr([&w] { return new TableDialogWindow(w); }).bringToFront(); });
}

}  // namespace tabulo
