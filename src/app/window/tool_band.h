#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "worksheet/pixel_scale.h"
#include "worksheet/window_layout.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tabulo {

struct ProgramState;

// The band of tool controls under the worksheet: the input box, the three
// frames of option buttons, the command buttons, the calculator's boxes and
// the hidden zoom button. Every control carries its design name.
class ToolBand {
public:
    // Creates the controls as children of the window's inner area.
    ToolBand(QWidget& inner, const PixelScale& scale);

    // A control of the band by design name, option buttons included.
    QWidget* control(const QString& name) const { return m_controls.value(name); }

    // Moves the controls to the places of a layout.
    void place(const WindowLayout& layout, const PixelScale& scale);

    // Shows the state: the boxes' texts, the selected option buttons, the
    // enabled state of "罫線確定" and the zoom button's caption.
    void update(const ProgramState& state);

    // Takes what the user typed into the boxes back into the state.
    void connectTexts(ProgramState& state);

private:
    void add(QWidget* control);

    QHash<QString, QWidget*> m_controls;
    // What every refresh touches, found once rather than by name each time.
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QComboBox* m_combo1 = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command5 = nullptr;
    std::vector<QRadioButton*> m_pieces;  // Option1, by index
    std::vector<QRadioButton*> m_modes;   // Option2
    std::vector<QRadioButton*> m_kinds;   // Option3
};

}  // namespace tabulo
