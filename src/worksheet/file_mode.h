#pragma once

namespace tabulo {

// What the file chooser's OK does: the values are the indices of the file
// menu items that set it (mnFile(0) opens, mnFile(1) saves).
enum class FileMode : int {
    Open = 0,
    Save = 1,
    NothingPending = 2,
};

}  // namespace tabulo
