#pragma once

namespace tabulo {

// While one of these lives, Qt's messages are held back; a fatal one (Qt
// ends the program when it cannot reach a display, and before that it
// explains at length) becomes one line of ours and exit status 1. When it
// ends without that, the held messages go out as Qt would have written them.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;
};

// The line a start without a usable display prints.
inline constexpr const char* kNoDisplayMessage =
    "tabulo: 画面 (ディスプレイ) に接続できません。デスクトップの中で起動するか、"
    "DISPLAY または WAYLAND_DISPLAY を確かめてください。\n";

}  // namespace tabulo
