#pragma once

#include <array>
#include <string_view>

#include "drawing/line_pieces.h"

namespace tabulo {

struct DrawingState;

// Captions of the mode and kind choices; index n of the option buttons and
// index n of the menu items are the same choice.
inline constexpr std::array<std::u32string_view, kDrawModeCount> kModeOptionCaptions{U"線", U"枠", U"特殊枠", U"無し"};
inline constexpr std::array<std::u32string_view, kDrawModeCount> kModeMenuCaptions{U"線 (&L)", U"枠 (&F)",
                                                                                   U"特殊枠 (&S)", U"設定無し (&Z)"};
inline constexpr std::array<std::u32string_view, kLineKindCount> kKindOptionCaptions{U"細線", U"太線", U"+-線"};
inline constexpr std::array<std::u32string_view, kLineKindCount> kKindMenuCaptions{U"細線 (&T)", U"太線 (&B)",
                                                                                   U"+ｰ線 (&P)"};

// A piece can be chosen from its option button or from its menu item. Both
// put the same text into the input box, but only the option button stays
// selected afterwards: the menu never marks a piece, and choosing from the
// menu leaves whichever option button was on.
enum class PieceChosenFrom { OptionButton, Menu };

// Option1(n) clicked, or mnFrameSet(n) chosen: the input box gets the
// piece's text in the current line kind. An index outside 0..12 changes
// nothing.
void ChoosePiece(DrawingState& drawing, int piece, PieceChosenFrom from);

// What the window has to do besides repainting after a mode choice.
enum class FocusRequest { None, InputBox };

// Option2(m) clicked, or mnSen(m) chosen. The frame mode empties the input
// box; the special frame asks for the keyboard focus in the input box,
// where the user types the frame's own character. An index outside 0..3
// changes nothing.
FocusRequest ChooseMode(DrawingState& drawing, int mode);

// Option3(k) clicked, or mnLSelect(k) chosen. The input box keeps the text
// of the kind that was current when its piece was chosen. An index outside
// 0..2 changes nothing.
void ChooseKind(DrawingState& drawing, int kind);

// Everything the drawing choices show on the window, derived from the
// state so the option buttons and the menu can never disagree. The piece
// menu items (mnFrameSet) are never checked and have no entry here.
struct DrawingControls {
    std::array<bool, kLinePieceCount> option1{};   // Option1(n) selected
    std::array<bool, kDrawModeCount> option2{};    // Option2(m) selected
    std::array<bool, kDrawModeCount> mnSen{};      // mnSen(m) checked
    std::array<bool, kLineKindCount> option3{};    // Option3(k) selected
    std::array<bool, kLineKindCount> mnLSelect{};  // mnLSelect(k) checked
    bool mnMouse = false;                          // checked while MouseMode is on
    bool command1Enabled = false;                  // "罫線確定" only while MouseMode is off
};

DrawingControls DrawingControlsOf(const DrawingState& drawing);

}  // namespace tabulo
