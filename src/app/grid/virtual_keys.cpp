/*
 * Turns Qt key codes, modifiers and mouse buttons into the virtual-key codes and bit values the
 * worksheet's routing uses. VirtualKeyCode tries several steps in order. First come the keypad
 * codes when Qt marks the key as from the keypad, then the letter and digit ranges, then the
 * function keys. Two symbols are handled alone, and last comes a sorted table searched by Qt key.
 * Each step returns at its first match, so an earlier step decides any key a later one could also
 * map.
 */
#include "app/grid/virtual_keys.h"

#include <QKeyEvent>
#include <algorithm>
#include <array>
#include <utility>

#include "worksheet/key_codes.h"

namespace tabulo {

namespace {

// Keys whose codes do not follow from a range. Symbols are placed on the keys
// of a US layout; a shifted symbol gives the code of the key it is typed on,
// as the key's code does not depend on Shift.
constexpr std::array<std::pair<int, int>, 70> kKeyTable = [] {
    std::array<std::pair<int, int>, 70> table{{
        {Qt::Key_Backspace, vk::Back},
        {Qt::Key_Tab, vk::Tab},
        {Qt::Key_Backtab, vk::Tab},
        {Qt::Key_Return, vk::Return},
        {Qt::Key_Enter, vk::Return},
        {Qt::Key_Shift, vk::Shift},
        {Qt::Key_Control, vk::Control},
        {Qt::Key_Alt, vk::Menu},
        {Qt::Key_AltGr, vk::Menu},
        {Qt::Key_Pause, vk::Pause},
        {Qt::Key_CapsLock, vk::Capital},
        {Qt::Key_Kanji, vk::Kanji},
        {Qt::Key_Escape, vk::Escape},
        {Qt::Key_Henkan, vk::Convert},
        {Qt::Key_Muhenkan, vk::NonConvert},
        {Qt::Key_Space, vk::Space},
        {Qt::Key_PageUp, vk::Prior},
        {Qt::Key_PageDown, vk::Next},
        {Qt::Key_End, vk::End},
        {Qt::Key_Home, vk::Home},
        {Qt::Key_Left, vk::Left},
        {Qt::Key_Up, vk::Up},
        {Qt::Key_Right, vk::Right},
        {Qt::Key_Down, vk::Down},
        {Qt::Key_Print, vk::Snapshot},
        {Qt::Key_Insert, vk::Insert},
        {Qt::Key_Delete, vk::Delete},
        {Qt::Key_Help, vk::Help},
        {Qt::Key_Meta, vk::LeftWin},
        {Qt::Key_Menu, vk::Apps},
        {Qt::Key_NumLock, vk::NumLock},
        {Qt::Key_ScrollLock, vk::ScrollLock},
        {Qt::Key_Exclam, vk::Key0 + 1},
        {Qt::Key_At, vk::Key0 + 2},
        {Qt::Key_NumberSign, vk::Key0 + 3},
        {Qt::Key_Dollar, vk::Key0 + 4},
        {Qt::Key_Percent, vk::Key0 + 5},
        {Qt::Key_AsciiCircum, vk::Key0 + 6},
        {Qt::Key_Ampersand, vk::Key0 + 7},
        {Qt::Key_ParenLeft, vk::Key0 + 9},
        {Qt::Key_ParenRight, vk::Key0},
        {Qt::Key_Semicolon, vk::Oem1},
        {Qt::Key_Colon, vk::Oem1},
        {Qt::Key_Equal, vk::OemPlus},
        {Qt::Key_Comma, vk::OemComma},
        {Qt::Key_Less, vk::OemComma},
        {Qt::Key_Minus, vk::OemMinus},
        {Qt::Key_Underscore, vk::OemMinus},
        {Qt::Key_Period, vk::OemPeriod},
        {Qt::Key_Greater, vk::OemPeriod},
        {Qt::Key_Slash, vk::Oem2},
        {Qt::Key_Question, vk::Oem2},
        {Qt::Key_QuoteLeft, vk::Oem3},
        {Qt::Key_AsciiTilde, vk::Oem3},
        {Qt::Key_BracketLeft, vk::Oem4},
        {Qt::Key_BraceLeft, vk::Oem4},
        {Qt::Key_Backslash, vk::Oem5},
        {Qt::Key_Bar, vk::Oem5},
        {Qt::Key_yen, vk::Oem5},
        {Qt::Key_BracketRight, vk::Oem6},
        {Qt::Key_BraceRight, vk::Oem6},
        {Qt::Key_Apostrophe, vk::Oem7},
        {Qt::Key_QuoteDbl, vk::Oem7},
        {Qt::Key_Eisu_toggle, vk::OemAttn},
        {Qt::Key_Eisu_Shift, vk::OemAttn},
        {Qt::Key_Hiragana_Katakana, vk::OemCopy},
        {Qt::Key_Hiragana, vk::OemCopy},
        {Qt::Key_Katakana, vk::OemCopy},
        {Qt::Key_Hankaku, vk::OemAuto},
        {Qt::Key_Zenkaku_Hankaku, vk::OemEnlw},
    }};
    // The table is sorted at compile time by Qt key, which the binary search in VirtualKeyCode
    // depends on; entries may be written in any order.
    std::sort(table.begin(), table.end());
    return table;
}();

// The keypad's own codes, while Num Lock is on; with it off the keypad sends
// the arrow and page keys, which the main table covers.
int keypadCode(int qtKey)
{
    // Keypad digits map onto consecutive keypad codes: Qt::Key_7 from the keypad gives vk::Numpad0
    // + 7.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return vk::Numpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
        case Qt::Key_Asterisk:
            return vk::Multiply;
        case Qt::Key_Plus:
            return vk::Add;
        case Qt::Key_Minus:
            return vk::Subtract;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return vk::Decimal;
        case Qt::Key_Slash:
            return vk::Divide;
        case Qt::Key_Clear:
            return 12;  // keypad 5 without Num Lock
        default:
            return -1;
    }
}

}  // namespace

int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Only keys keypadCode knows stop here; any other keypad key falls through to the general
    // mapping. So a minus from the keypad gives vk::Subtract, and one from the main keys
    // vk::OemMinus.
    if (modifiers & Qt::KeypadModifier) {
        const int code = keypadCode(qtKey);
        if (code >= 0)
            return code;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;  // Qt uses the ASCII codes, as the virtual keys do
    // Function keys map by offset: Qt::Key_F5 gives vk::F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vk::F1 + (qtKey - Qt::Key_F1);
    // Off the keypad, an asterisk gives the code of the 8 key, on which the US layout types it,
    // and a plus the same code as the equals sign.
    if (qtKey == Qt::Key_Asterisk)
        return vk::Key0 + 8;
    if (qtKey == Qt::Key_Plus)
        return vk::OemPlus;
    // Binary search for the first pair not below {qtKey, 0}; a hit needs its Qt key to match
    // exactly.
    const auto* const it = std::lower_bound(kKeyTable.begin(), kKeyTable.end(), std::pair<int, int>{qtKey, 0});
    if (it != kKeyTable.end() && it->first == qtKey)
        return it->second;
    return 0;
}

int VirtualKeyCode(const QKeyEvent& event)
{
    return VirtualKeyCode(event.key(), event.modifiers());
}

int ModifierBits(Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    // Only Shift, Ctrl and Alt count; Meta and the keypad flag add no bit.
    if (modifiers & Qt::ShiftModifier)
        bits |= kShiftBit;
    if (modifiers & Qt::ControlModifier)
        bits |= kCtrlBit;
    if (modifiers & Qt::AltModifier)
        bits |= kAltBit;
    return bits;
}

int MouseButtonBits(Qt::MouseButton button)
{
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

}  // namespace tabulo
