#include <QAction>
#include <QLineEdit>
#include <QString>

#include "app/grid/qt_platform.h"
#include "app/routes/routes.h"
#include "app/window/main_window.h"
#include "drawing/confirm.h"
#include "drawing/drawing_choices.h"
#include "drawing/keypad_drawing.h"
#include "drawing/line_pieces.h"

namespace tabulo {

namespace {

void chooseMode(MainWindow& w, int mode)
{
    if (ChooseMode(w.state().drawing, mode) == FocusRequest::InputBox) {
        if (auto* text1 = w.control<QLineEdit>(QStringLiteral("Text1")))
            text1->setFocus(Qt::OtherFocusReason);
    }
}

// A Shift+release asks for the character-input dialog, which is the text
// part's: it opens through the same command as its menu item, so the two
// ways can never show different dialogs.
void openCharacterInput(MainWindow& w)
{
    w.action(QStringLiteral("mnChara"))->trigger();
}

}  // namespace

// Line pieces, drawing modes and line kinds (Option1..3, mnFrameSet, mnSen, mnLSelect), confirming (Command1,
// mnKakutei, mouse release, mnMouse) and keypad drawing.
void connectDrawingRoutes(MainWindow& w)
{
    for (int n = 0; n < kLinePieceCount; ++n) {
        w.onClicked(IndexedName("Option1", n),
                    [&w, n] { ChoosePiece(w.state().drawing, n, PieceChosenFrom::OptionButton); });
        w.onAction(IndexedName("mnFrameSet", n), [&w, n] { ChoosePiece(w.state().drawing, n, PieceChosenFrom::Menu); });
    }
    for (int m = 0; m < kDrawModeCount; ++m) {
        w.onClicked(IndexedName("Option2", m), [&w, m] { chooseMode(w, m); });
        w.onAction(IndexedName("mnSen", m), [&w, m] { chooseMode(w, m); });
    }
    for (int k = 0; k < kLineKindCount; ++k) {
        w.onClicked(IndexedName("Option3", k), [&w, k] { ChooseKind(w.state().drawing, k); });
        w.onAction(IndexedName("mnLSelect", k), [&w, k] { ChooseKind(w.state().drawing, k); });
    }

    w.onClicked(QStringLiteral("Command1"), [&w] { Confirm(w.state()); });
    w.onAction(QStringLiteral("mnKakutei"), [&w] { Confirm(w.state()); });
    w.onAction(QStringLiteral("mnMouse"), [&w] { ToggleMouseMode(w.state().drawing); });

    w.hooks.mouseUp = [&w](int, int shift) {
        if (OnWorksheetMouseRelease(w.state(), shift) == MouseReleaseResult::OpenCharacterInput)
            openCharacterInput(w);
    };

    w.hooks.keyboardDrawing = [&w] {
        // A stroke has made its step: an arrow or page key that drew must
        // not move the current cell a second time.
        const std::optional<KeypadStroke> stroke = DrawByKeyboard(w.state());
        return KeyOutcome{stroke.has_value(), TouchedCells(stroke)};
    };
}

}  // namespace tabulo
