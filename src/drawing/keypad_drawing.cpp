#include "drawing/keypad_drawing.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "drawing/joined_pieces.h"
#include "drawing/line_pieces.h"
#include "drawing/line_writer.h"
#include "worksheet/key_codes.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

struct KeypadKey {
    int keyCode;
    int piece;  // its default text, from the piece table
    int columnStep;
    int rowStep;
};

// Keypad 5 and 0 are left out: they draw nothing. The arrow and page keys
// draw like the keypad keys they share a key with when Num Lock is off, so
// a keyboard without a keypad draws too; that keypad itself sends them then.
constexpr std::array<KeypadKey, 16> kKeypadKeys{{
    {vk::Numpad0 + 1, 11, -1, +1},  // 1: down and left, "／"
    {vk::Numpad0 + 2, 1, 0, +1},    // 2: down, "│"
    {vk::Numpad0 + 3, 12, +1, +1},  // 3: down and right, "＼"
    {vk::Numpad0 + 4, 0, -1, 0},    // 4: left, "─"
    {vk::Numpad0 + 6, 0, +1, 0},    // 6: right, "─"
    {vk::Numpad0 + 7, 12, -1, -1},  // 7: up and left, "＼"
    {vk::Numpad0 + 8, 1, 0, -1},    // 8: up, "│"
    {vk::Numpad0 + 9, 11, +1, -1},  // 9: up and right, "／"
    {vk::End, 11, -1, +1},          // as 1
    {vk::Down, 1, 0, +1},           // as 2
    {vk::Next, 12, +1, +1},         // as 3 (Page Down)
    {vk::Left, 0, -1, 0},           // as 4
    {vk::Right, 0, +1, 0},          // as 6
    {vk::Home, 12, -1, -1},         // as 7
    {vk::Up, 1, 0, -1},             // as 8
    {vk::Prior, 11, +1, -1},        // as 9 (Page Up)
}};

const KeypadKey* findKey(int keyCode)
{
    const auto* const it = std::find_if(kKeypadKeys.begin(), kKeypadKeys.end(),
                                        [keyCode](const KeypadKey& key) { return key.keyCode == keyCode; });
    return it == kKeypadKeys.end() ? nullptr : &*it;
}

// The arm of a straight key's line pointing the way it steps, or back
// (`sign` -1); none for a diagonal.
ArmSet armTowards(const KeypadKey& key, int sign = 1)
{
    const int column = key.columnStep * sign;
    const int row = key.rowStep * sign;
    if (row == 0)
        return column > 0 ? kArmRight : kArmLeft;
    if (column == 0)
        return row > 0 ? kArmDown : kArmUp;
    return 0;
}

// One step along one axis, made only while it stays on data cells (1 to
// count - 1). A position on the header may step onto the data cells.
int stepWithinData(int position, int step, int count)
{
    if (step < 0 && position > 1)
        return position - 1;
    if (step > 0 && position < count - 1)
        return position + 1;
    return position;
}

}  // namespace

std::optional<KeypadStroke> DrawByKeyboard(ProgramState& state)
{
    const int modifiers = state.LastShift;
    if (modifiers != kAltBit && modifiers != (kCtrlBit | kAltBit))
        return std::nullopt;
    const KeypadKey* key = findKey(state.LastKeyCode);
    if (key == nullptr)
        return std::nullopt;

    // The keypad has no plus-minus lines: that kind draws the thin ones.
    const LineKind kind = state.drawing.LineKind == LineKind::Thick ? LineKind::Thick : LineKind::Thin;
    std::u32string text =
        state.drawing.InputText.empty() ? std::u32string(LinePieceText(key->piece, kind)) : state.drawing.InputText;
    if (modifiers == (kCtrlBit | kAltBit))
        text.clear();

    Worksheet& ws = state.worksheet;
    KeypadStroke stroke{ws.currentRow(), ws.currentColumn(), 0, 0};
    // A straight line along the key's direction draws a stroke: the cell
    // it leaves gets the arm towards the next cell, and the cell it arrives
    // at the arm back, when that cell holds a line to join. The current
    // cell after the last step is thus the stroke's last cell, and a stroke
    // that is carried on from there gives that cell its arm onwards.
    const ArmSet onwards = armTowards(*key);
    const bool strokeOfLine = state.Options.joinLines && onwards != 0 && (StraightLineArms(text) & onwards) != 0;
    if (strokeOfLine)
        ws.setCellText(JoinedStrokePart(ws.cellText(), text, onwards).value_or(text));
    else
        ws.setCellText(DrawnText(state, ws.cellText(), text));

    stroke.nextColumn = stepWithinData(stroke.column, key->columnStep, ws.columnCount());
    stroke.nextRow = stepWithinData(stroke.row, key->rowStep, ws.rowCount());
    ws.setCurrent(stroke.nextRow, stroke.nextColumn);
    const bool moved = stroke.nextRow != stroke.row || stroke.nextColumn != stroke.column;
    if (strokeOfLine && moved) {
        if (auto joined = JoinedStrokePart(ws.cellText(), text, armTowards(*key, -1)))
            ws.setCellText(std::move(*joined));
    }
    return stroke;
}

CellRect TouchedCells(const std::optional<KeypadStroke>& stroke)
{
    if (!stroke)
        return {1, 0, 1, 0};
    return {std::min(stroke->row, stroke->nextRow), std::max(stroke->row, stroke->nextRow),
            std::min(stroke->column, stroke->nextColumn), std::max(stroke->column, stroke->nextColumn)};
}

}  // namespace tabulo
