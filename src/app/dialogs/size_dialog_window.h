#pragma once

#include "app/dialogs/design_dialog.h"

namespace tabulo {

class MainWindow;

// formWSChange: the worksheet's new row and column counts.
class SizeDialogWindow : public DesignDialog {
    Q_OBJECT
public:
    explicit SizeDialogWindow(MainWindow& window);

private:
    void ok();

    MainWindow& m_window;
    QLineEdit* m_rows = nullptr;
    QLineEdit* m_columns = nullptr;
};

}  // namespace tabulo
