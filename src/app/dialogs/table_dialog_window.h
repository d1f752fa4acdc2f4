#pragma once

#include "app/dialogs/design_dialog.h"

namespace tabulo {

class MainWindow;

// formTable: the rows and their height, the columns and their width of a
// ruled table that OK draws at the worksheet's top-left corner.
class TableDialogWindow : public DesignDialog {
    Q_OBJECT
public:
    explicit TableDialogWindow(MainWindow& window);

private:
    void ok();

    MainWindow& m_window;
    QLineEdit* m_fields[4] = {};
};

}  // namespace tabulo
