#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "worksheet/cell_grid.h"

namespace tabulo {

class CurrentDirectory;
struct FileState;
struct ProgramState;
class Worksheet;

// What the program writes down now and then so that a crash or a kill loses
// no work: every cell at the worksheet's size, and the file it belongs to.
struct RecoveryCopy {
    CellGrid cells;           // header row and column included
    std::u32string fileName;  // DocumentState::fileName
    std::string directory;    // DocumentState::directory, bytes

    bool operator==(const RecoveryCopy&) const = default;
};

RecoveryCopy TakeRecoveryCopy(const Worksheet& worksheet, const FileState& file);

// Brings the work back: the size (the buffers follow, as after the size
// dialog), every cell, and the file it belongs to, which the chooser offers
// again in its directory when that still exists. The worksheet counts as
// unsaved afterwards, whatever it holds, and deep undo's history starts
// from it.
void RestoreRecoveryCopy(ProgramState& state, const RecoveryCopy& copy, CurrentDirectory& directory);

// The copy as a file: UTF-8 lines, one per non-empty cell, every character
// that would not survive as a plain UTF-8 character on a line (line ends,
// other control characters, the backslash, surrogates, values beyond
// Unicode) written as an escape, and a last line that counts the cells and
// sums the bytes, so that a copy cut short or altered is recognised.
std::string EncodeRecoveryCopy(const RecoveryCopy& copy);
// Nothing unless the bytes are a whole, undamaged copy of a worksheet size
// the program can have, with no cell longer than kLongestCellText and no
// name or directory longer than a path. The checksum is no seal against
// anyone, so characters no cell may hold come back as the stand-in "〓",
// and a file name with control characters is dropped.
std::optional<RecoveryCopy> DecodeRecoveryCopy(std::string_view bytes);

}  // namespace tabulo
