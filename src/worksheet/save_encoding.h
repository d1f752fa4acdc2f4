#pragma once

namespace tabulo {

// How a save writes the characters of a file; every choice ends each line
// in a carriage return and a line feed. The values are stable: the choice
// is kept between runs by its number.
enum class SaveEncoding : int {
    Cp932 = 0,    // "Shift_JIS", code page 932: the documented format
    Utf8 = 1,     // "UTF-8" without a byte-order mark
    Utf8Bom = 2,  // "UTF-8 (BOM)": EF BB BF before the text
};

}  // namespace tabulo
