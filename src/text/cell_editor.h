#pragma once

#include <optional>
#include <string>

#include "worksheet/pixel_scale.h"

namespace tabulo {

class MessageBox;
struct ProgramState;
class Worksheet;

// The in-cell editor Text3: a borderless one-line box laid over the current
// cell. The window owns one beside the program state, keeps `text` in step
// with the box while the user types, and after each call below shows,
// hides, moves and fills the box from these fields.
struct CellEditor {
    bool visible = false;
    // Top-left corner in twips within the main window.
    double left = 0;
    double top = 0;
    std::u32string text;
};

// How far the editor moves right per column a placed text spans. The step
// is the same in the reduced view.
inline constexpr double kCellEditorStepPerColumn = 251;

// Where the editor's top-left corner goes to stand over the current cell,
// in twips within the main window. Rows and columns scrolled out above or
// left of the view count nothing.
struct EditorPosition {
    double left = 0;
    double top = 0;
    bool operator==(const EditorPosition&) const = default;
};
std::optional<EditorPosition> CellEditorPosition(const Worksheet& worksheet, const PixelScale& scale);

// A key on the worksheet that goes to text entry: shows the editor over the
// current cell, empty. When its place cannot be worked out the user is told
// and the editor stays as it was. Returns whether the editor was opened (the
// window then gives it the focus).
bool OpenCellEditor(const Worksheet& worksheet, CellEditor& editor, const PixelScale& scale, MessageBox& messages);

// The editor got the focus: whatever it held before is gone.
void OnCellEditorFocus(CellEditor& editor);

// The editor lost the focus: hidden, and a text not yet placed is lost.
void OnCellEditorFocusLost(CellEditor& editor);

// A key went down in the editor. Enter (13) with text, whatever the
// modifiers, places the text and readies the editor for the next piece;
// returns true then, and the window swallows the key. Every other key is the
// box's own editing (false). A failure is shown as a message; what was
// placed before it stays, and the text stays in the editor.
bool OnCellEditorKeyDown(ProgramState& state, CellEditor& editor, int keyCode, MessageBox& messages);

}  // namespace tabulo
