#pragma once

namespace tabulo {

// How ruled lines are drawn. The values are the indices of the line-kind
// option buttons and menu items.
enum class LineKind : int {
    Thin = 0,
    Thick = 1,
    PlusMinus = 2,
};
inline constexpr int kLineKindCount = 3;

// What confirming does with the selection. The values are the indices of
// the mode option buttons and menu items.
enum class DrawMode : int {
    Line = 0,
    Frame = 1,
    SpecialFrame = 2,
    NoSetting = 3,
};
inline constexpr int kDrawModeCount = 4;

// The option-button and menu index of a choice, and its place in the
// tables indexed by it.
constexpr int IndexOf(LineKind kind)
{
    return static_cast<int>(kind);
}
constexpr int IndexOf(DrawMode mode)
{
    return static_cast<int>(mode);
}

}  // namespace tabulo
