#pragma once

namespace tabulo {

// Choices beyond the program's documented behaviour, each a check mark in
// the View/Settings menu. Every one is off at start, and off means the
// program behaves exactly as it always has.
struct Options {
    // A box piece drawn over another becomes the piece with both pieces'
    // arms, where code page 932 has one.
    bool joinLines = false;
    // Undo goes back step by step through the whole run, and redo exists.
    bool deepUndo = false;

    bool operator==(const Options&) const = default;
};

}  // namespace tabulo
