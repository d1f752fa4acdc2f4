#include <QPointer>
#include <memory>

#include "app/main_window.h"
#include "app/routes.h"
#include "app/table_dialog_window.h"

namespace tabulo {

// The table dialog (mnTable): one at a time, beside the worksheet.
void connectTableRoutes(MainWindow& w)
{
    auto dialog = std::make_shared<QPointer<TableDialogWindow>>();
    w.onAction(QStringLiteral("mnTable"), [&w, dialog] {
        if (!*dialog)
            *dialog = new TableDialogWindow(w);
        (*dialog)->bringToFront();
    });
}

}  // namespace tabulo
