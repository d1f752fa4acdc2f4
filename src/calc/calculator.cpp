#include "calc/calculator.h"

#include <algorithm>
#include <string>

#include "base/read_number.h"
#include "calc/number_picture.h"
#include "text/place_text.h"
#include "worksheet/key_codes.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

// The last selected row's selected cells joined into one text. The current
// cell walks along them, as reading them one by one would move it.
std::u32string operandFromCells(ProgramState& state)
{
    Worksheet& ws = state.worksheet;
    const CellRect& s = ws.selection();
    std::u32string operand;
    if (s.lastRow < 0 || s.lastRow >= ws.rowCount())
        return operand;
    const int first = std::max(s.firstColumn, 0);
    const int last = std::min(s.lastColumn, ws.columnCount() - 1);
    for (int c = first; c <= last; ++c) {
        ws.setCurrent(s.lastRow, c);
        operand += FigurePiece(ws.cellText());
    }
    return operand;
}

std::u32string operandText(ProgramState& state, CalcSource source)
{
    if (source == CalcSource::Button && !state.calc.OperandText.empty())
        return state.calc.OperandText;
    return operandFromCells(state);
}

// After a button used the box's text: the box is emptied for the next
// operand, and with Ctrl held the text is kept in the drop-down list first.
void settleOperandBox(ProgramState& state, CalcSource source)
{
    if (source != CalcSource::Button || state.calc.OperandText.empty())
        return;
    if (state.calc.OperandShift == kCtrlBit)
        state.calc.OperandList.push_back(state.calc.OperandText);
    state.calc.OperandText.clear();
    state.calc.OperandShift = 0;
}

}  // namespace

void ApplyOperator(ProgramState& state, CalcOperator op, CalcSource source)
{
    const double x = ReadLeadingNumber(operandText(state, source));
    switch (op) {
        case CalcOperator::Add:
            state.calc.CalcTotal += x;
            break;
        case CalcOperator::Subtract:
            state.calc.CalcTotal -= x;
            break;
        case CalcOperator::Multiply:
            state.calc.CalcTotal *= x;
            break;
        case CalcOperator::Divide:
            if (x != 0)
                state.calc.CalcTotal /= x;
            break;
    }
    state.calc.ResultText = FormatNumber(state.calc.CalcTotal, NumberPicture::Operator);
    settleOperandBox(state, source);
}

void EnterResult(ProgramState& state, CalcSource source)
{
    // The operand is not used; reading it from the cells still walks the
    // current cell along them, as the operators do.
    operandText(state, source);
    PlaceRightAligned(state, state.calc.ResultText);
    state.calc.CalcTotal = 0;
    settleOperandBox(state, source);
    state.calc.ResultText.clear();
}

void ClearTotal(CalcState& calc)
{
    calc.CalcTotal = 0;
    calc.ResultText = U"0";
}

void OperandKeyDown(CalcState& calc, std::int16_t shift)
{
    calc.OperandShift = shift;
}

namespace {

void runCalcCommand(ProgramState& state, int index, CalcSource source)
{
    if (index >= 0 && index <= 3)
        ApplyOperator(state, static_cast<CalcOperator>(index), source);
    else if (index == 4)
        EnterResult(state, source);
}

}  // namespace

void RunCalcButton(ProgramState& state, int index)
{
    runCalcCommand(state, index, CalcSource::Button);
}

void RunCalcMenu(ProgramState& state, int index)
{
    runCalcCommand(state, index, CalcSource::Menu);
}

}  // namespace tabulo
