#pragma once

namespace tabulo {

// How opening reads the characters of a file: found out from its bytes, or
// as the user says when the guess is wrong. The values are stable: the
// choice is kept between runs by its number.
enum class OpenEncoding : int {
    Detect = 0,  // "自動判別": code page 932, UTF-8 or marked UTF-16, from the bytes
    Cp932 = 1,   // "Shift_JIS", code page 932
    Utf8 = 2,    // "UTF-8", with or without its byte-order mark
    Utf16 = 3,   // "UTF-16": as its byte-order mark says, else little-endian
};

}  // namespace tabulo
