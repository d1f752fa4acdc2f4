/*
 * Looks up one piece's text in kLinePieces, the table indexed first by piece and then by line
 * kind.
 */
#include "drawing/line_pieces.h"

#include <stdexcept>

namespace tabulo {

std::u32string_view LinePieceText(int piece, LineKind lineKind)
{
    const int kind = IndexOf(lineKind);
    // Both indices are checked first, so a bad one throws.
    if (piece < 0 || piece >= kLinePieceCount || kind < 0 || kind >= kLineKindCount)
        throw std::out_of_range("no such line piece or line kind");
    return kLinePieces[static_cast<std::size_t>(piece)].texts[static_cast<std::size_t>(kind)];
}

}  // namespace tabulo
