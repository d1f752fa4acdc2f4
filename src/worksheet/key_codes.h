#pragma once

namespace tabulo {

// Windows virtual-key codes: the worksheet reports its keys in them on every
// platform, and keyboard drawing reads them back from LastKeyCode.
namespace vk {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Menu = 18;  // Alt
inline constexpr int Pause = 19;
inline constexpr int Capital = 20;
inline constexpr int Kana = 21;
inline constexpr int Kanji = 25;
inline constexpr int Escape = 27;
inline constexpr int Convert = 28;
inline constexpr int NonConvert = 29;
inline constexpr int Space = 32;
inline constexpr int Prior = 33;  // Page Up
inline constexpr int Next = 34;   // Page Down
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Print = 42;
inline constexpr int Snapshot = 44;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Help = 47;
inline constexpr int Key0 = 48;  // digits 48..57
inline constexpr int KeyA = 65;  // letters 65..90
inline constexpr int LeftWin = 91;
inline constexpr int Apps = 93;
inline constexpr int Numpad0 = 96;  // keypad digits 96..105: Numpad0 + n
inline constexpr int Multiply = 106;
inline constexpr int Add = 107;
inline constexpr int Subtract = 109;
inline constexpr int Decimal = 110;
inline constexpr int Divide = 111;
inline constexpr int F1 = 112;  // F1..F24 are 112..135
inline constexpr int NumLock = 144;
inline constexpr int ScrollLock = 145;
inline constexpr int Oem1 = 186;     // ; (: on Japanese keyboards)
inline constexpr int OemPlus = 187;  // = (; on Japanese keyboards)
inline constexpr int OemComma = 188;
inline constexpr int OemMinus = 189;
inline constexpr int OemPeriod = 190;
inline constexpr int Oem2 = 191;        // /
inline constexpr int Oem3 = 192;        // ` (@ on Japanese keyboards)
inline constexpr int Oem4 = 219;        // [
inline constexpr int Oem5 = 220;        // backslash, yen
inline constexpr int Oem6 = 221;        // ]
inline constexpr int Oem7 = 222;        // ' (^ on Japanese keyboards)
inline constexpr int Oem102 = 226;      // the backslash beside the right Shift
inline constexpr int ProcessKey = 229;  // a key the input method takes
inline constexpr int OemAttn = 240;     // 英数
inline constexpr int OemCopy = 242;     // ひらがな/カタカナ
inline constexpr int OemAuto = 243;     // 半角/全角
inline constexpr int OemEnlw = 244;     // 半角/全角
}  // namespace vk

// The modifier state of a key or mouse event: a bit set.
inline constexpr int kShiftBit = 1;
inline constexpr int kCtrlBit = 2;
inline constexpr int kAltBit = 4;

}  // namespace tabulo
