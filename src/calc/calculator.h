#pragma once

#include <cstdint>

namespace tabulo {

struct CalcState;
struct ProgramState;

enum class CalcOperator { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };

// Where a calculator command came from. The buttons take an operand typed
// into the operand box (Combo1) before the cells and then settle the box;
// the menu items and their F-keys always read the cells and leave the box
// alone.
enum class CalcSource { Button, Menu };

// "+", "-", "x", "÷" (Command6(0..3)) and mnKeisan(0..3) (F5..F8): combines
// CalcTotal with the operand and shows the new value in the result box.
// The operand from cells is the last selected row's selected cells joined,
// a cell's thousands separator dropped; the current cell walks along them
// and stays on the last. A division by 0 leaves CalcTotal as it was.
// Writes no cell and shows no message.
void ApplyOperator(ProgramState& state, CalcOperator op, CalcSource source);

// "=" (Command6(4)) and mnKeisan(4) (F9): writes the result box's text
// right-aligned into the last selected row, ending at the last selected
// column, as one undoable overwrite; an empty (or blank) box writes nothing
// and leaves the edit record and the undo command as they were. Then
// CalcTotal is 0 and the result box empty. The operand is read as the
// operators read it, only for the current cell's walk. An exception from
// the placement (std::bad_alloc) goes to the caller with what was written.
void EnterResult(ProgramState& state, CalcSource source);

// "AC" (Command7) and mnAllClear (F3): CalcTotal 0, the result box "0".
void ClearTotal(CalcState& calc);

// Every key pressed in the operand box: remembers its modifier bits
// (1 Shift, 2 Ctrl, 4 Alt). With Ctrl alone the next button that uses the
// box's text also appends it to the box's list.
void OperandKeyDown(CalcState& calc, std::int16_t shift);

// The two control arrays by index: 0..3 the operators, 4 the entry; any
// other index does nothing.
void RunCalcButton(ProgramState& state, int index);  // Command6(index)
void RunCalcMenu(ProgramState& state, int index);    // mnKeisan(index)

}  // namespace tabulo
