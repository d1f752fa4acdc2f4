#pragma once

#include <string>

namespace tabulo {

class CurrentDirectory;
class MessageBox;
struct ProgramState;

// Column widths, row heights, header labels every 5, VisibleColumns, for
// the worksheet at its present size.
void SetUpWorksheet(ProgramState& state);

// Resizes the worksheet and both buffers together.
void ResizeAllGrids(ProgramState& state, int rows, int columns);

// Gives the worksheet and both buffers a new size (header row and column
// included) and sets the sheet up for it: what start-up, the size dialog and
// a restored recovery copy do alike.
void SetWorksheetSize(ProgramState& state, int rows, int columns);

// The whole start-up sequence. `argument` is the command line's text: when
// it names a directory, that becomes the current directory and the start
// directory; when it cannot be entered the user is told and the program
// stays where it is.
void StartUp(ProgramState& state, const std::string& argument, CurrentDirectory& directory, MessageBox& messages);

// The command line's text after the program's name: the arguments joined by
// blanks, so that a start directory with blanks needs no quotes. The bytes
// stay as the system gave them, for a directory name need not be UTF-8.
std::string CommandLineText(int argc, const char* const argv[]);

}  // namespace tabulo
