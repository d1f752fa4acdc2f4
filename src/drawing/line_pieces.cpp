#include "drawing/line_pieces.h"

#include <stdexcept>

namespace tabulo {

std::u32string_view LinePieceText(int piece, int lineKind)
{
    if (piece < 0 || piece >= kLinePieceCount || lineKind < 0 || lineKind >= kLineKindCount)
        throw std::out_of_range("no such line piece or line kind");
    return kLinePieces[static_cast<std::size_t>(piece)].texts[static_cast<std::size_t>(lineKind)];
}

}  // namespace tabulo
