#pragma once

class QColor;
class QWidget;

namespace tabulo {

// The program's own colours hold on any desktop theme. Where the design
// gives a control its ground, the ink that goes on that ground comes with
// it, black as on the desktop the program was drawn for; a dark theme
// would otherwise write its light text on our yellow, cyan or white.
// Controls whose colours the design leaves to the desktop take both the
// ground and the ink from it, which match. Every window and control with a
// colour of its own gets it here.

// The ground behind a window, frame, label or option button, and the ink
// of the captions on it.
void PaintSurface(QWidget& widget, const QColor& ground);

// The ground of a text box under its text, and the ink of what is typed.
void PaintTextBox(QWidget& box, const QColor& ground);

}  // namespace tabulo
