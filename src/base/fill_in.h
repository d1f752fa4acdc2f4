#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace tabulo {

// A message text with each "{name}" place filled with its value. A value
// that holds a place's name itself (a file called "{path}") is left as it
// is: the search goes on after what was put in.
inline std::u32string FillIn(std::u32string_view pattern,
                             std::initializer_list<std::pair<std::u32string_view, std::u32string_view>> values)
{
    std::u32string text(pattern);
    for (const auto& [name, value] : values) {
        std::u32string place(1, U'{');
        place.append(name);
        place.push_back(U'}');
        for (std::size_t at = text.find(place); at != std::u32string::npos; at = text.find(place, at + value.size()))
            text.replace(at, place.size(), value);
    }
    return text;
}

}  // namespace tabulo
