#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabulo {

// To the system a file or directory name is bytes. Archives made on Windows
// leave code page 932 names on Linux disks beside the UTF-8 names of today's
// desktops, so a name is shown decoded but always reached through its bytes.

// How a name is shown: as UTF-8 when its bytes are UTF-8, else as code page
// 932 when they are that, else in whichever of the two leaves fewer bytes
// unread (UTF-8 on a tie), each unread byte written "\xNN". Control
// characters are written the same way, so that every name stays one line.
std::u32string ShownFileName(std::string_view bytes);

// Every byte outside printable ASCII, and the backslash, written "\xNN": a
// form that tells any two names apart.
std::u32string EscapedFileName(std::string_view bytes);

// A name of a directory listing: its bytes and how it is shown.
struct ListedName {
    std::string bytes;
    std::u32string shown;

    bool operator==(const ListedName&) const = default;
};

// The names of one directory, in their order, as a list shows them: no two
// look alike, for a name is chosen by what it shows. Of a code page 932
// "表示.txt" beside a UTF-8 "表示.txt" the UTF-8 one, whose bytes are what it
// shows, keeps its look and the other is shown escaped; names that would
// still look alike are all shown escaped.
std::vector<ListedName> ListNames(const std::vector<std::string>& names);

// The listed name shown as `shown`, or null.
const ListedName* FindShownName(const std::vector<ListedName>& names, std::u32string_view shown);

}  // namespace tabulo
