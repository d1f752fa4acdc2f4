#pragma once

#include <functional>

#include "app/dialogs/design_dialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tabulo {

// formInput ("文字入力"), holding Text1, Check1 "縦書き", OK (Command1(0))
// and Cancel (Command1(1)). It only shows and reports; what the buttons do
// is given by whoever opens it.
class InputDialogWindow final : public DesignDialog {
    Q_OBJECT
public:
    InputDialogWindow(const PixelScale& scale, QWidget* parent);

    QLineEdit& text() { return *m_text; }
    QCheckBox& verticalWriting() { return *m_check; }

    // Check1 was clicked by the user (not set from the program).
    std::function<void(bool ticked)> onVerticalWritingClicked;
    // OK was pressed; the window closes itself afterwards.
    std::function<void()> onOk;

private:
    QLineEdit* m_text = nullptr;
    QCheckBox* m_check = nullptr;
};

}  // namespace tabulo
