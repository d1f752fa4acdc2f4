#pragma once

#include <QWidget>
#include <functional>

#include "worksheet/layout.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace tabulo {

// formInput ("文字入力"): a modeless window beside the main one, holding
// Text1, Check1 "縦書き", OK (Command1(0)) and Cancel (Command1(1)). It only
// shows and reports; what the buttons do is given by whoever opens it.
// Closing it, by Cancel or by its title bar, deletes it.
class InputDialogWindow final : public QWidget {
    Q_OBJECT
public:
    InputDialogWindow(const PixelScale& scale, QWidget* parent);

    QLineEdit& text() { return *m_text; }
    QCheckBox& verticalWriting() { return *m_check; }

    // Check1 was clicked by the user (not set from the program).
    std::function<void(bool ticked)> onVerticalWritingClicked;
    // OK was pressed; the window closes itself afterwards.
    std::function<void()> onOk;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_text = nullptr;
    QCheckBox* m_check = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace tabulo
