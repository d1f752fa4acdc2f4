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

// What the command line's path asks for. A file is opened once the window
// is up, and its folder is the start directory, as if the user had gone
// there in the file chooser; a file that does not exist yet in a folder
// that does is a new sheet under that name, as editors start one; anything
// else is a start directory for StartUp (which tells the user when it
// cannot be entered).
struct StartTarget {
    std::string directory;
    std::string file;  // absolute, so it stays valid after the directory change
    bool newFile = false;
};
StartTarget ReadStartArgument(const std::string& argument);

}  // namespace tabulo
