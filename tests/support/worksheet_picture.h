#pragma once

#include <string>
#include <vector>

#include "exchange/text_decoding.h"
#include "exchange/worksheet_text.h"
#include "worksheet/rect.h"
#include "worksheet/worksheet.h"

namespace tabulo::testing {

// The rows of a rectangle as the exported text writes them (an empty cell as
// two blanks), in UTF-8, so that a drawing is compared, and shown when it
// differs, the way the user reads it.
inline std::vector<std::string> WorksheetPicture(const Worksheet& ws, const CellRect& rect)
{
    std::vector<std::string> rows;
    for (int r = rect.firstRow; r <= rect.lastRow; ++r)
        rows.push_back(ToUtf8(BuildRowText(ws, rect, r)));
    return rows;
}

}  // namespace tabulo::testing
