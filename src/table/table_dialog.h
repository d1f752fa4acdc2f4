#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabulo {

class MessageBox;
struct ProgramState;

// The texts of the table dialog's four fields as the user typed them.
struct TableFields {
    std::u32string_view rows;     // Text1(0)
    std::u32string_view height;   // Text1(1)
    std::u32string_view columns;  // Text1(2)
    std::u32string_view width;    // Text1(3)
};

// On a change of the rows field: the text for the largest height label
// (Label4(1)), the largest height with which that many rows still fit below
// the header, or nothing when the label is to stay as it is (the field
// reads 0, or the quotient is not a finite number).
std::optional<std::u32string> TableMaximumHeight(std::u32string_view rowsField, const ProgramState& state);
// The same for the columns field and the largest width label (Label4(3)).
std::optional<std::u32string> TableMaximumWidth(std::u32string_view columnsField, const ProgramState& state);

// The dialog's OK. Checks the fields and builds the table; true when the
// table stands and the dialog is to close. Otherwise it has shown
// "設定が間違っています" and changed nothing, and the dialog stays open.
// Besides the two products, it refuses counts that are not positive whole
// numbers and tables that would reach beyond the worksheet.
bool TableOk(ProgramState& state, const TableFields& fields, MessageBox& messages);

}  // namespace tabulo
